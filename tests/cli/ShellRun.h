#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "support/ChildProcess.h"
#include "support/TempFolder.h"

namespace zeph::test {

struct ShellResult {
  std::optional<int> exitCode;  // nothing when the command did not end in time
  std::string out;
  std::string err;
};

// Runs a command line with /bin/sh in the folder, as a script would; $Z is
// the built zeph-cli.
inline ShellResult RunShell(const TempFolder& folder, const std::string& script) {
  ChildProcess shell(ProgramStart{{"/bin/sh", "-c", script},
                                  {std::string("Z=") + ZEPH_CLI_PATH},
                                  folder.Path().string(),
                                  folder / "sh.out",
                                  folder / "sh.err"});
  const auto code = shell.Wait(std::chrono::seconds(60));
  return {code, folder.Read("sh.out"), folder.Read("sh.err")};
}

}  // namespace zeph::test
