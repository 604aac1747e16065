#include "platform/ProgramArguments.h"

#include <windows.h>
// The system's other headers build on windows.h.
#include <shellapi.h>

#include <memory>

#include "platform/windows/WideText.h"

namespace zeph {
namespace {

struct LocalFreer {
  void operator()(LPWSTR* block) const { ::LocalFree(block); }
};

}  // namespace

// main()'s arguments are in the ANSI code page, which cannot hold every name;
// the UTF-16 command line can.
std::vector<std::string> ProgramArguments(int argc, char** argv) {
  int count = 0;
  const std::unique_ptr<LPWSTR, LocalFreer> wide(::CommandLineToArgvW(::GetCommandLineW(), &count));
  if (!wide || count != argc)
    return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> arguments;
  arguments.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    arguments.push_back(Narrow(wide.get()[i]));
  return arguments;
}

}  // namespace zeph
