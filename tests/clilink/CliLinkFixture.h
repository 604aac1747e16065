#pragma once

// zeph-cli against the simulated keyboard: the hidapi shim preloaded on the
// USB link and the port driver service on its socket, with the real intervals.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/RecordingSink.h"
#include "support/TempFolder.h"
#include "template/document/TemplateDocument.h"

namespace zeph::test {

// A device the lookup sees but that is not a keyboard of the family.
constexpr const char* kNoKeyboard = "device=/dev/hidraw-sim9 1234 5678 keyboard Other device\n";

class CliLinkTest : public ::testing::Test {
 protected:
  CliLinkTest() {
    std::filesystem::create_directories(folder.Path() / "config" / "zeph");
    folder.Write("config/zeph/link.conf", "DriverSocket=" + Socket() + "\n");
  }

  std::string Socket() const { return folder / "pkdev.sock"; }

  // A template file whose keys hold varied texts, shifted by variant so that
  // two variants differ in every key.
  std::string WriteTemplate(const std::string& name, int variant = 0) {
    TemplateDocument doc(2013, "");
    doc.ResetTemplate();
    const std::vector<std::string> texts = {"abc", "[F1][A]", "[Caps]Hi[CR]", "", "[Delay9]x"};
    for (int k = 0; k < kKeyCount; ++k)
      doc.Texts()[k] = texts[(k + variant) % texts.size()];
    RecordingSink messages;
    EXPECT_EQ(doc.Save(folder / name, messages), DocumentStatus::Ok);
    return folder.Read(name);
  }

  void WriteSim(const std::string& lines) { folder.Write("sim.conf", "memory=mem.bin\n" + lines); }

  // Starts the port driver service on the simulator file; waits until it listens.
  std::unique_ptr<ChildProcess> StartService() {
    using namespace std::chrono_literals;
    auto service = std::make_unique<ChildProcess>(
        ProgramStart{{ZEPH_KBSIM_PATH, "--socket", Socket(), folder / "sim.conf"},
                     {},
                     folder.Path().string(),
                     folder / "service.out",
                     folder / "service.err"});
    EXPECT_TRUE(WaitForText(folder / "service.out", "ready", 10s));
    return service;
  }

  struct Result {
    std::optional<int> exitCode;
    std::string errors;
    std::string output;
  };

  Result Cli(const std::vector<std::string>& arguments) {
    using namespace std::chrono_literals;
    std::vector<std::string> argv = {ZEPH_CLI_PATH};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    ChildProcess cli(ProgramStart{
        argv,
        {std::string("LD_PRELOAD=") + ZEPH_HIDSIM_PATH, "ZEPH_KBSIM=" + (folder / "sim.conf"),
         "XDG_CONFIG_HOME=" + (folder / "config")},
        folder.Path().string(),
        folder / "cli.out",
        folder / "cli.err"});
    const auto code = cli.Wait(180s);
    return {code, folder.Read("cli.err"), folder.Read("cli.out")};
  }

  TempFolder folder;
};

}  // namespace zeph::test
