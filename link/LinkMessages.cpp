#include "link/LinkMessages.h"

#include <cstdio>

namespace zeph {
namespace {

template <typename Value>
std::string Fill(const char* pattern, Value value) {
  const int size = std::snprintf(nullptr, 0, pattern, value);
  if (size < 0)
    return pattern;
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(text.data(), text.size(), pattern, value);
  text.resize(static_cast<std::size_t>(size));
  return text;
}

}  // namespace

const char* DriverStartMessage(int status, bool write) {
  if (status == 1)
    return write ? kWriteNoKeyboardMessage : kReadNoKeyboardMessage;
  return write ? kWriteDriverUnreachableMessage : kReadDriverUnreachableMessage;
}

std::string FillMessage(const char* pattern, int value) {
  return Fill(pattern, value);
}

std::string FillMessage(const char* pattern, const std::string& value) {
  return Fill(pattern, value.c_str());
}

}  // namespace zeph
