#pragma once

#include <string>
#include <string_view>

namespace zeph {

// The project's texts and paths are UTF-8; the system's calls take UTF-16.
// Bytes that are no UTF-8 become the replacement character.
std::wstring Widen(std::string_view text);
std::string Narrow(std::wstring_view text);

}  // namespace zeph
