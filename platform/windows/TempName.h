#pragma once

#include <string>

namespace zeph {

// A name beside base that no other writer picks at the same time: base, this
// process's number and random digits. A leftover of a killed run under any
// name never blocks a later one.
std::wstring TempNameFor(const std::wstring& base);

}  // namespace zeph
