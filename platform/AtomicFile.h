#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zeph {

// Replaces the file at path by one that holds exactly data: a temporary file
// in the same folder (unnamed where the system has them) is written and
// flushed to disk, then renamed over the target, keeping the old file's access
// rights without set-user-ID and set-group-ID, and its owner and group where
// allowed. A symbolic link is followed and its target replaced, but only a
// link of this user or of the folder's owner (see OutputPath.h); a FIFO or a
// character device is written directly, unless another user's in a folder
// others can write. A file this user may not write is not replaced (EACCES),
// nor a folder, a block device or a socket. Returns 0, or the system's error
// number; on failure the old file is untouched and no temporary file is left
// behind.
int ReplaceFile(const std::string& path, std::string_view data);

// Reads a whole file in binary mode. Returns 0, or the system's error number.
int ReadWholeFile(const std::string& path, std::string& data);
// Reads at most the first maxBytes bytes of a file in binary mode.
int ReadFileStart(const std::string& path, std::size_t maxBytes, std::string& data);

}  // namespace zeph
