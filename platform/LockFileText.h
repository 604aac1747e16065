#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zeph {

// What a lock file holds while a process holds its lock: that process's
// number on a line of its own, so that another program can name the holder.

// The text for a process number.
std::string LockFileText(unsigned long processNumber);

// The process number in a lock file's start, or empty when it holds none.
std::string LockFileHolderIn(std::string_view text);

// How much of a lock file's start to read for the number.
constexpr std::size_t kLockFileTextMax = 31;

}  // namespace zeph
