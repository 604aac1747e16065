// push --backup-dir against the simulated keyboards: every push keeps its own
// backup, named after the keyboard it read and the time, and a task run again
// after a failed push never loses the keyboard's original template.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <string>

#include "clilink/CliLinkFixture.h"

namespace zeph {
namespace {

using namespace std::chrono_literals;
using test::ChildProcess;
using test::kNoKeyboard;

class BackupDir : public test::CliLinkTest {
 protected:
  BackupDir() {
    oldImage = WriteTemplate("old.tpl", 1);
    newImage = WriteTemplate("new.tpl", 0);
    std::filesystem::create_directory(folder.Path() / "backups");
  }

  // The backups folder's files and what each holds.
  std::map<std::string, std::string> Backups() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / "backups")) {
      const std::string name = entry.path().filename().string();
      files[name] = folder.Read("backups/" + name);
    }
    return files;
  }

  // The name a backup of the keyboard gets at a time.
  static std::string NameAt(const std::string& keyboard, std::time_t time) {
    std::tm utc{};
    gmtime_r(&time, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    return keyboard + "-" + stamp + ".tpl";
  }

  std::string oldImage;
  std::string newImage;
};

// The keyboard the push found is the second of two, whose serial number
// holds bytes that are no file name's; the first push leaves the keyboard
// with a package it dropped, and the task is run again.
TEST_F(BackupDir, ARunAgainKeepsTheBackupOfTheOriginalTemplate) {
  const std::string sim =
      "memory=a.bin\n"
      "serial=KB-A\n"
      "keyboard=KB/7:x* b.bin\n"
      "device=/dev/hidraw-sim0 0d3d 0480 keyboard PX0480U\n"
      "device=/dev/hidraw-sim1 0d3d 0480 keyboard:KB/7:x* PX0480U\n";
  folder.Write("sim.conf", sim + "drop_write_package=3\n");
  folder.Write("b.bin", oldImage);
  const std::vector<std::string> push = {"push",         "new.tpl", "--device", "/dev/hidraw-sim1",
                                         "--backup-dir", "backups"};
  Result r = Cli(push);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  const std::string left = folder.Read("b.bin");
  ASSERT_NE(left, newImage) << "package 3 was dropped";
  auto backups = Backups();
  ASSERT_EQ(backups.size(), 1u);
  const std::string first = backups.begin()->first;
  EXPECT_TRUE(std::regex_match(first, std::regex(R"(KB_7_x_-\d{8}T\d{6}Z\.tpl)"))) << first;
  EXPECT_EQ(backups.begin()->second, oldImage);
  EXPECT_EQ(r.errors,
            "zeph-cli: the keyboard's former template is saved in <backups/" + first + ">\n");
  EXPECT_FALSE(Has("a.bin")) << "the other keyboard is left alone";

  // Every name the second backup could get in the next two minutes is taken:
  // it takes one of its own beside them.
  const std::time_t now = std::time(nullptr);
  for (std::time_t t = now; t < now + 120; ++t) {
    if (NameAt("KB_7_x_", t) != first)
      folder.Write("backups/" + NameAt("KB_7_x_", t), "taken");
  }
  folder.Write("sim.conf", sim);
  r = Cli(push);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_EQ(folder.Read("b.bin"), newImage);
  backups = Backups();
  EXPECT_EQ(backups[first], oldImage) << "the original template stays";
  int fresh = 0;
  for (const auto& [name, bytes] : backups) {
    if (name == first)
      continue;
    if (std::regex_match(name, std::regex(R"(KB_7_x_-\d{8}T\d{6}Z-2\.tpl)"))) {
      ++fresh;
      EXPECT_EQ(bytes, left) << name;
      EXPECT_TRUE(backups.count(name.substr(0, name.size() - 6) + ".tpl")) << name;
      EXPECT_NE(r.errors.find(name), std::string::npos) << r.errors;
    } else {
      EXPECT_EQ(bytes, "taken") << name << " was overwritten";
    }
  }
  EXPECT_EQ(fresh, 1);
}

// A keyboard without a serial number is named after its device: the hidraw
// node on USB, "driver" behind the port driver.
TEST_F(BackupDir, WithoutASerialNumberTheBackupIsNamedAfterTheDevice) {
  for (const bool driver : {false, true}) {
    SCOPED_TRACE(driver ? "driver" : "USB");
    std::filesystem::remove_all(folder.Path() / "backups");
    std::filesystem::create_directory(folder.Path() / "backups");
    folder.Write("mem.bin", oldImage);
    WriteSim(driver ? kNoKeyboard : "");
    std::unique_ptr<ChildProcess> service;
    if (driver)
      service = StartService();
    const Result r = Cli({"push", "new.tpl", "--backup-dir=backups"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    if (service) {
      EXPECT_EQ(service->Stop(10s), 0);
    }
    EXPECT_EQ(folder.Read("mem.bin"), newImage);
    const auto backups = Backups();
    ASSERT_EQ(backups.size(), 1u);
    const std::string pattern =
        driver ? R"(driver-\d{8}T\d{6}Z\.tpl)" : R"(hidraw-sim0-\d{8}T\d{6}Z\.tpl)";
    EXPECT_TRUE(std::regex_match(backups.begin()->first, std::regex(pattern)))
        << backups.begin()->first;
    EXPECT_EQ(backups.begin()->second, oldImage);
  }
}

}  // namespace
}  // namespace zeph
