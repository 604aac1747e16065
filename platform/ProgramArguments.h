#pragma once

#include <string>
#include <vector>

namespace zeph {

// The program's command line as UTF-8 texts, the program's own name first.
// Where the system hands main() its arguments in a narrower code page, they
// are taken from the system's own full-width command line instead, so a file
// name in any script arrives whole.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace zeph
