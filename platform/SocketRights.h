#pragma once

#include <sys/un.h>

#include <optional>
#include <string>

namespace zeph {

// The group a name or a number stands for; nothing when the system knows no
// such group name or the number is not one.
std::optional<unsigned> FindGroup(const std::string& nameOrNumber);

// Binds a Unix-domain socket whose file gets these access rights from the
// start (none: as the file creation mask gives); false with errno set.
bool BindSocket(int fd, const sockaddr_un& address, std::optional<unsigned> mode);

// Gives the file at path, never a link's target, to this group; false with
// errno set.
bool GiveToGroup(const std::string& path, unsigned group);

}  // namespace zeph
