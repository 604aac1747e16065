#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// windows.h makes ReplaceFile a macro for a function of its own; a file that
// includes it first still calls this one.
#ifdef ReplaceFile
#undef ReplaceFile
#endif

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

// Writes a complete new file at path as ReplaceFile does (following the same
// links), but never in the place of anything: EEXIST when the name is taken
// (a file, a folder, a node, one of this process's descriptors), even by one
// made while the new file was being written. For a file that must never
// replace another, such as a backup.
int CreateNewFile(const std::string& path, std::string_view data);

// Whether ReplaceFile, or CreateNewFile, could write path now, found without
// writing anything: 0, or the system's error number the write would end with
// (a missing folder or one this user may not write, a file this user may not
// write, a folder in the file's place, what the rule on links and nodes
// refuses; for CreateNewFile EEXIST when the name is taken). A program finds
// so, before a long read, that what it read would have nowhere to go.
int CheckReplaceFile(const std::string& path);
int CheckCreateNewFile(const std::string& path);
// 0 when CreateNewFile could make a file in folder now, or the error number.
int CheckNewFileIn(const std::string& folder);

// Reads a whole file in binary mode. Returns 0, or the system's error number.
int ReadWholeFile(const std::string& path, std::string& data);
// Reads at most the first maxBytes bytes of a file in binary mode.
int ReadFileStart(const std::string& path, std::size_t maxBytes, std::string& data);

}  // namespace zeph
