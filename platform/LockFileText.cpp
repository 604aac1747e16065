/*
 * Turns a process number into lock file text and back.
 */
#include "platform/LockFileText.h"

namespace zeph {

std::string LockFileText(unsigned long processNumber) {
  return std::to_string(processNumber) + "\n";
}

std::string LockFileHolderIn(std::string_view text) {
  // Only trailing blanks are dropped: "42 \n" gives "42", while " 42" gives an empty result.
  while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
    text.remove_suffix(1);
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
    return {};
  return std::string(text);
}

}  // namespace zeph
