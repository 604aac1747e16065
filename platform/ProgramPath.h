#pragma once

#include <string>

namespace zeph {

// The full path of the running program's file, links resolved; empty when the
// system does not tell.
std::string ProgramPath();

}  // namespace zeph
