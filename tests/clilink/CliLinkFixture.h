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

#include "document/TemplateDocument.h"
#include "support/AsNobody.h"
#include "support/ChildProcess.h"
#include "support/RecordingSink.h"
#include "support/TempFolder.h"

namespace zeph::test {

// A device the lookup sees but that is not a keyboard of the family.
constexpr const char* kNoKeyboard = "device=/dev/hidraw-sim9 1234 5678 keyboard Other device\n";

// The keyboard locks go to locks/ and doctor looks for the udev rule in rules/,
// both in the test's own folder.
class CliLinkTest : public ::testing::Test {
 protected:
  CliLinkTest() {
    std::filesystem::create_directories(folder.Path() / "config" / "zeph");
    std::filesystem::create_directories(folder.Path() / "locks");
    std::filesystem::create_directories(folder.Path() / "rules");
    folder.Write("config/zeph/link.conf",
                 "DriverSocket=" + Socket() + "\nLockFolder=" + (folder / "locks") + "\n");
  }

  std::string Socket() const { return folder / "pkdev.sock"; }

  // A template file whose keys hold varied texts, shifted by variant so that
  // two variants differ in every key.
  std::string WriteTemplate(const std::string& name, int variant = 0) {
    const std::vector<std::string> texts = {"abc", "[F1][A]", "[Caps]Hi[CR]", "", "[Delay9]x"};
    return SaveTemplate(name, [&](int k) { return texts[(k + variant) % texts.size()]; });
  }

  // A template file whose key texts start with mark, so two marks differ everywhere.
  std::string WriteMarkedTemplate(const std::string& name, const std::string& mark) {
    return SaveTemplate(name, [&](int k) { return mark + std::to_string(k % 10); });
  }

  void WriteSim(const std::string& lines) { folder.Write("sim.conf", "memory=mem.bin\n" + lines); }

  // Starts the port driver service on the simulator file sim.conf, or on a
  // configuration of its own; waits until it listens.
  std::unique_ptr<ChildProcess> StartService() { return StartServiceOn("sim.conf"); }
  std::unique_ptr<ChildProcess> StartService(const std::string& config) {
    folder.Write("service.conf", config);
    return StartServiceOn("service.conf");
  }

  // Starts zeph-cli as a shell would, with the simulator preloaded; name
  // keeps the output of programs that run at once apart.
  std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& arguments,
                                      const std::string& name = "cli",
                                      std::vector<std::string> variables = {}) {
    std::vector<std::string> argv = {ZEPH_CLI_PATH};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    if (asNobody)
      argv = AsNobody(argv);
    return std::make_unique<ChildProcess>(
        ProgramStart{argv, WithSimulator(std::move(variables)), folder.Path().string(),
                     folder / (name + ".out"), folder / (name + ".err")});
  }

  struct Result {
    std::optional<int> exitCode;
    std::string errors;
    std::string output;
  };

  Result Cli(const std::vector<std::string>& arguments, std::vector<std::string> variables = {}) {
    using namespace std::chrono_literals;
    const auto code = Start(arguments, "cli", std::move(variables))->Wait(180s);
    return {code, folder.Read("cli.err"), folder.Read("cli.out")};
  }

  // Runs a command line with /bin/sh in the folder, as a script would; $Z is
  // zeph-cli, with the simulator preloaded.
  Result Sh(const std::string& script) {
    using namespace std::chrono_literals;
    ChildProcess shell(ProgramStart{{"/bin/sh", "-c", script},
                                    WithSimulator({std::string("Z=") + ZEPH_CLI_PATH}),
                                    folder.Path().string(),
                                    folder / "cli.out",
                                    folder / "cli.err"});
    const auto code = shell.Wait(180s);
    return {code, folder.Read("cli.err"), folder.Read("cli.out")};
  }

  bool Has(const std::string& name) const { return std::filesystem::exists(folder.Path() / name); }

  TempFolder folder;
  // zeph-cli runs as the user nobody (root only); its output files are still
  // opened as root.
  bool asNobody = false;

 private:
  template <typename KeyText>
  std::string SaveTemplate(const std::string& name, KeyText keyText) {
    TemplateDocument doc(2013, "");
    doc.ResetTemplate();
    for (int k = 0; k < kKeyCount; ++k)
      doc.SetKeyText(k, keyText(k));
    RecordingSink messages;
    EXPECT_EQ(doc.Save(folder / name, messages), DocumentStatus::Ok);
    return folder.Read(name);
  }

  std::vector<std::string> WithSimulator(std::vector<std::string> variables) const {
    variables.push_back(std::string("LD_PRELOAD=") + ZEPH_HIDSIM_PATH);
    variables.push_back("ZEPH_KBSIM=" + (folder / "sim.conf"));
    variables.push_back("XDG_CONFIG_HOME=" + (folder / "config"));
    variables.push_back("ZEPH_UDEV_RULES_PATH=" + (folder / "rules"));
    return variables;
  }

  std::unique_ptr<ChildProcess> StartServiceOn(const std::string& config) {
    // The "ready" of a service started before must not count for this one.
    std::filesystem::remove(folder.Path() / "service.out");
    using namespace std::chrono_literals;
    auto service = std::make_unique<ChildProcess>(
        ProgramStart{{ZEPH_KBSIM_PATH, "--socket", Socket(), folder / config},
                     {},
                     folder.Path().string(),
                     folder / "service.out",
                     folder / "service.err"});
    EXPECT_TRUE(WaitForText(folder / "service.out", "ready", 10s));
    return service;
  }
};

// The keyboard starts with old.tpl in its memory; new.tpl differs in every key.
class OldTemplateInKeyboard : public CliLinkTest {
 protected:
  OldTemplateInKeyboard() {
    oldImage = WriteTemplate("old.tpl", 1);
    newImage = WriteTemplate("new.tpl", 0);
    folder.Write("mem.bin", oldImage);
  }

  std::string oldImage;
  std::string newImage;
};

}  // namespace zeph::test
