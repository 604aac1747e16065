#pragma once

#include <optional>
#include <string>

namespace zeph {

// The user this program acts as (its effective user).
unsigned EffectiveUser();

// The user the service at the other end of a connected Unix-domain socket
// runs as (as it was when the service began to listen); nothing when the
// system does not tell.
std::optional<unsigned> PeerUser(int fd);

// What is at a socket's path and whether others could have put it there: the
// facts, without following a link at the path itself.
struct SocketPlace {
  std::string folder;         // the folder that holds the path
  bool folderOpen = false;    // every user may write the folder
  bool folderSticky = false;  // only a file's owner may remove or rename it there
  bool found = false;         // something is at the path
  bool isSocket = false;      // it is a socket (not a link to one)
  unsigned owner = 0;         // the user it belongs to
};

// folderOpen and found stay false when the folder or the path cannot be
// examined: then the path cannot be connected to either.
SocketPlace ExamineSocketPlace(const std::string& path);

}  // namespace zeph
