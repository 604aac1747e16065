/*
 * Turns an output path into one without links by walking it name by name and refusing links owned
 * by neither this user nor the owner of the folder that holds them. Names still to be walked wait
 * in a queue, and a link puts its target's names at the front. Paths that come under /proc/ are
 * handed back unresolved and marked as descriptors. Errors are errno values, with 0 for success.
 */
#include "platform/OutputPath.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <deque>

namespace zeph {
namespace {

// The kernel's own bound on links followed for one name.
constexpr int kMaxLinks = 40;

// The system's links to a process's own descriptors live here; they do not
// name a path and only the system can follow them.
constexpr const char* kProcessFolder = "/proc/";

// Empty parts are dropped: "/a//b/" gives a and b.
std::deque<std::string> Components(const std::string& path) {
  std::deque<std::string> parts;
  std::string::size_type start = 0;
  while (start <= path.size()) {
    const auto slash = path.find('/', start);
    const auto end = slash == std::string::npos ? path.size() : slash;
    if (end > start)
      parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::string Parent(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

std::string Join(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

bool TrustedLink(const struct stat& link, const std::string& folder) {
  if (link.st_uid == ::geteuid())
    return true;
  struct stat holder {};
  return ::stat(folder.c_str(), &holder) == 0 && holder.st_uid == link.st_uid;
}

int WorkingFolder(std::string& folder) {
  std::string buffer(PATH_MAX, '\0');
  if (::getcwd(buffer.data(), buffer.size()) == nullptr)
    return errno;
  // Copying by c_str stops at the terminator, so the buffer's trailing zero bytes stay out of the
  // path.
  folder = buffer.c_str();
  return 0;
}

}  // namespace

int ResolveOutputPath(const std::string& path, OutputPath& out) {
  out = {};
  if (path.empty())
    return ENOENT;
  std::string resolved = "/";
  if (path[0] != '/') {
    if (const int error = WorkingFolder(resolved))
      return error;
  }
  std::deque<std::string> pending = Components(path);
  int links = 0;
  while (!pending.empty()) {
    const std::string name = pending.front();
    pending.pop_front();
    if (name == ".")
      continue;
    if (name == "..") {
      // resolved holds no links, so its parent is the folder above.
      resolved = Parent(resolved);
      continue;
    }
    const std::string candidate = Join(resolved, name);
    // The prefix ends in a slash, so /proc itself is walked as a folder and the name after it
    // matches.
    if (candidate.rfind(kProcessFolder, 0) == 0) {
      // /proc/self and /proc/self/fd/1 are the system's own; the rest of the
      // name is left to it.
      out.path = candidate;
      for (const std::string& rest : pending)
        out.path = Join(out.path, rest);
      out.ownDescriptor = true;
      return 0;
    }
    struct stat entry {};
    if (::lstat(candidate.c_str(), &entry) != 0) {
      // Only the last name may be missing; a missing folder on the way is an error.
      if (errno == ENOENT && pending.empty()) {
        resolved = candidate;  // a new file
        break;
      }
      return errno;
    }
    if (S_ISLNK(entry.st_mode)) {
      // Counted over the whole walk, so links that lead to each other end in ELOOP.
      if (++links > kMaxLinks)
        return ELOOP;
      if (!TrustedLink(entry, resolved))
        return EACCES;
      std::string target(PATH_MAX, '\0');
      const ssize_t length = ::readlink(candidate.c_str(), target.data(), target.size());
      if (length < 0)
        return errno;
      target.resize(static_cast<std::size_t>(length));
      std::deque<std::string> further = Components(target);
      // A relative target starts from the link's folder, which resolved still holds. For /a/l/x
      // with l pointing to ../b, pending becomes .., b, x and the result is /b/x.
      pending.insert(pending.begin(), further.begin(), further.end());
      if (!target.empty() && target[0] == '/')
        resolved = "/";
      continue;
    }
    // Since .. is worked out on the text, /f/../g would otherwise pass through a plain file f.
    if (!pending.empty() && !S_ISDIR(entry.st_mode))
      return ENOTDIR;
    resolved = candidate;
  }
  out.path = resolved;
  return 0;
}

// A folder that cannot be examined counts as shared.
bool IsForeignNodeInSharedFolder(unsigned ownerUid, const std::string& folder) {
  if (ownerUid == ::geteuid())
    return false;
  struct stat holder {};
  if (::stat(folder.c_str(), &holder) != 0)
    return true;
  return (holder.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

}  // namespace zeph
