/*
 * Chooses between the silent-keyboard and unreachable-driver texts, each worded separately for
 * reading and writing.
 */
#include "link/LinkMessages.h"

#include "texts/SharedTexts.h"

namespace zeph {

std::string_view DriverStartMessage(int status, bool write) {
  if (status == 1)
    return write ? kWriteNoKeyboardMessage : kReadNoKeyboardMessage;
  return write ? kWriteDriverUnreachableMessage : kReadDriverUnreachableMessage;
}

}  // namespace zeph
