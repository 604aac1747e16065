/*
 * Asks the kernel who is at the other end of a Unix socket, and what stands at a socket's path and
 * in its folder.
 */
#include "platform/SocketPeer.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zeph {

unsigned EffectiveUser() {
  return ::geteuid();
}

std::optional<unsigned> PeerUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof peer)
    return std::nullopt;
  return peer.uid;
}

SocketPlace ExamineSocketPlace(const std::string& path) {
  SocketPlace place;
  const std::string::size_type slash = path.rfind('/');
  // "sock" gives ".", "/sock" gives "/", and "/run/a/sock" gives "/run/a".
  place.folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  struct stat folder {};
  if (::stat(place.folder.c_str(), &folder) == 0 && S_ISDIR(folder.st_mode)) {
    place.folderOpen = (folder.st_mode & S_IWOTH) != 0;
    place.folderSticky = (folder.st_mode & S_ISVTX) != 0;
  }
  struct stat file {};
  // lstat looks at the name itself, so a symbolic link to a socket is found but does not count as
  // a socket.
  if (::lstat(path.c_str(), &file) == 0) {
    place.found = true;
    place.isSocket = S_ISSOCK(file.st_mode);
    place.owner = file.st_uid;
  }
  return place;
}

}  // namespace zeph
