#pragma once

#include <string>

namespace zeph {

// Where a write to path lands, with every symbolic link on the way followed
// only when it is trusted: a link that belongs to this user, or to the owner
// of the folder that holds it. Another user's link in a shared folder such as
// /tmp is refused (EACCES), so nobody can send a write of this program, which
// may run as root, to a file of their choosing. This is the rule the kernel
// applies in sticky folders, applied here in every folder and whatever the
// kernel's own setting.
struct OutputPath {
  std::string path;  // absolute, free of links; may not exist yet
  // The path ends in one of the system's links to this process's own open
  // descriptors (/dev/stdout, /dev/fd/1): the system follows it.
  bool ownDescriptor = false;
};

// Returns 0, or the system's error number.
int ResolveOutputPath(const std::string& path, OutputPath& out);

// A FIFO or a device of another user in a folder that others can write may be
// a trap laid for this program: a write there could hang, or be read by that
// user. folder is the folder that holds the node.
bool IsForeignNodeInSharedFolder(unsigned ownerUid, const std::string& folder);

}  // namespace zeph
