/*
 * Turns a group's name or number into its id, and gives a Unix socket's file its rights and group;
 * the file must exist, so BindSocket comes before GiveToGroup.
 */
#include "platform/SocketRights.h"

#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace zeph {
namespace {

std::optional<unsigned> GroupNumber(const std::string& text) {
  // Nine digits at most fit in 32 bits, so stoul cannot throw and the cast loses nothing. Longer
  // digit strings are looked up as names.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return static_cast<unsigned>(std::stoul(text));
}

}  // namespace

std::optional<unsigned> FindGroup(const std::string& nameOrNumber) {
  if (const std::optional<unsigned> number = GroupNumber(nameOrNumber))
    return number;
  if (nameOrNumber.empty())
    return std::nullopt;
  std::vector<char> buffer(4096);
  for (;;) {
    group entry{};
    group* found = nullptr;
    const int error =
        ::getgrnam_r(nameOrNumber.c_str(), &entry, buffer.data(), buffer.size(), &found);
    // The entry did not fit: the buffer doubles from 4096 bytes up to 1 MiB, where the lookup
    // gives up.
    if (error == ERANGE && buffer.size() < (1u << 20)) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    if (error != 0 || found == nullptr)
      return std::nullopt;
    return static_cast<unsigned>(found->gr_gid);
  }
}

// Mode 0660 gives the mask 0117. The mask belongs to the whole process, so files made by other
// threads meanwhile get it too.
bool BindSocket(int fd, const sockaddr_un& address, std::optional<unsigned> mode) {
  // The mask in force while bind makes the file gives it exactly these rights,
  // so it is never reachable by more users than meant.
  const mode_t previous = mode ? ::umask(~static_cast<mode_t>(*mode) & 0777) : 0;
  const int result = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
  const int error = errno;
  if (mode)
    ::umask(previous);
  errno = error;
  return result == 0;
}

bool GiveToGroup(const std::string& path, unsigned group) {
  // An owner of -1 leaves the owner as it is.
  return ::lchown(path.c_str(), static_cast<uid_t>(-1), static_cast<gid_t>(group)) == 0;
}

}  // namespace zeph
