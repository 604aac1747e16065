// One keyboard with two HID interfaces, as zeph-cli sees it through the
// simulator: both nodes lead to the one memory, so they share one lock.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "clilink/CliLinkFixture.h"
#include "platform/UniqueFd.h"

namespace zeph {
namespace {

using namespace std::chrono_literals;

// Both interfaces belong to the first keyboard: one memory, one serial number.
constexpr const char* kTwoInterfaces =
    "memory=a.bin\n"
    "serial=KB-A\n"
    "device=/dev/hidraw-sim0 0d3d 0480 keyboard PX0480U Simulated\n"
    "device=/dev/hidraw-sim1 0d3d 0480 keyboard PX0480U Simulated\n";

class InterfaceLock : public test::CliLinkTest {
 protected:
  InterfaceLock() { folder.Write("sim.conf", kTwoInterfaces); }

  // The lock files of USB keyboards: list and doctor lock the port driver's
  // keyboard too.
  std::vector<std::filesystem::path> LockFiles() const {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / "locks")) {
      if (entry.path().filename().string().rfind("zeph-driver", 0) != 0)
        files.push_back(entry.path());
    }
    return files;
  }

  // Waits until a lock file names process pid as its holder.
  bool WaitUntilHolding(pid_t pid) {
    const std::string named = std::to_string(pid) + "\n";
    for (int i = 0; i < 200; ++i) {
      for (const auto& file : LockFiles()) {
        if (folder.Read("locks/" + file.filename().string()) == named)
          return true;
      }
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }
};

TEST_F(InterfaceLock, APushThroughTheOtherInterfaceIsRefusedWhileOneRuns) {
  const std::string first = WriteMarkedTemplate("first.tpl", "one");
  const std::string second = WriteMarkedTemplate("second.tpl", "two");
  // Named by its other node, and found by the detection, which would pass
  // over the node in use and take the next one.
  const std::vector<std::vector<std::string>> choices = {{"--device", "/dev/hidraw-sim1"}, {}};
  for (const auto& choice : choices) {
    SCOPED_TRACE(choice.empty() ? "detection" : choice[1]);
    auto a = Start({"push", folder / "first.tpl", "--device", "/dev/hidraw-sim0"}, "a");
    ASSERT_TRUE(WaitUntilHolding(a->Pid())) << folder.Read("a.err");
    std::vector<std::string> pushSecond = {"push", folder / "second.tpl"};
    pushSecond.insert(pushSecond.end(), choice.begin(), choice.end());
    auto b = Start(pushSecond, "b");
    const auto secondCode = b->Wait(120s);
    EXPECT_EQ(a->Wait(120s), 0) << folder.Read("a.err");
    EXPECT_EQ(secondCode, 17) << folder.Read("b.err");
    EXPECT_NE(folder.Read("b.err").find(
                  "The keyboard /dev/hidraw-sim1 is in use by another program (process " +
                  std::to_string(a->Pid()) + "); try again when it has finished."),
              std::string::npos)
        << folder.Read("b.err");
    EXPECT_TRUE(folder.Read("a.bin") == first) << "the first push's template, unmixed";
    // Afterwards the keyboard is free again, through either node.
    const Result again = Cli({"push", folder / "second.tpl", "--device", "/dev/hidraw-sim1"});
    ASSERT_EQ(again.exitCode, 0) << again.errors;
    EXPECT_EQ(folder.Read("a.bin"), second);
    std::filesystem::remove(folder.Path() / "a.bin");
  }
}

// list and doctor ask each node under the keyboard's one lock, and name the
// program that holds it on both nodes' lines.
TEST_F(InterfaceLock, ListAndDoctorNameTheHolderOnBothNodes) {
  const Result free = Cli({"list"});
  ASSERT_EQ(free.exitCode, 0) << free.errors;
  const auto files = LockFiles();
  ASSERT_EQ(files.size(), 1u) << "one lock file for the keyboard's two nodes";

  const UniqueFd held(::open(files[0].c_str(), O_RDWR | O_CLOEXEC));
  ASSERT_TRUE(held.IsOpen());
  const std::string pid = std::to_string(::getpid());
  ASSERT_EQ(::pwrite(held.Get(), (pid + "\n").data(), pid.size() + 1, 0),
            static_cast<ssize_t>(pid.size() + 1));
  ASSERT_EQ(::flock(held.Get(), LOCK_EX | LOCK_NB), 0);

  const Result listed = Cli({"list"});
  EXPECT_EQ(listed.exitCode, 17) << listed.output;
  const Result doctor = Cli({"doctor"});
  EXPECT_EQ(doctor.exitCode, 17) << doctor.output;
  for (const char* node : {"/dev/hidraw-sim0", "/dev/hidraw-sim1"}) {
    SCOPED_TRACE(node);
    const std::string inUse = "The keyboard " + std::string(node) +
                              " is in use by another program (process " + pid +
                              "); try again when it has finished.";
    EXPECT_NE(listed.output.find("busy: " + inUse), std::string::npos) << listed.output;
    EXPECT_NE(doctor.output.find(inUse + " -- fix: wait for the other program (process " + pid +
                                 ") to finish\n"),
              std::string::npos)
        << doctor.output;
  }
}

}  // namespace
}  // namespace zeph
