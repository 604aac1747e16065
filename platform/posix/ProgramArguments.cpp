#include "platform/ProgramArguments.h"

namespace zeph {

// The arguments are the bytes the caller gave: file names are bytes here.
std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

}  // namespace zeph
