/*
 * Runs the built tpush as a real process and judges it by its exit code, its standard error and
 * the memory files of the simulated keyboards. A test first writes the inputs, then describes the
 * USB devices and starts the driver service if it needs one, and only then runs tpush. TpushScene
 * supplies the display, the folder and the key presses that close the windows. The driver service
 * has to be stopped before driver.bin is read, because it writes that file when it ends.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/tpush/TpushScene.h"

namespace zeph {
namespace {

// Exit codes as the README documents them.
constexpr int kWritten = 0;
constexpr int kNoTemplateList = 3;
constexpr int kDriverUnreachable = 8;
constexpr int kWriteFailed = 10;
constexpr int kCancelled = 11;

// The order follows the fields of TpushPrograms: the program itself, the preloaded HID shim, the
// driver service.
const test::TpushPrograms kPrograms{ZEPH_TPUSH_PATH, ZEPH_HIDSIM_PATH, ZEPH_KBSIM_PATH};

std::string TemplateBytes() {
  std::string bytes(2048, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<char>((i * 5 + i / 32 + 1) & 0xFF);
  return bytes;
}

class TpushEndToEnd : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so no test goes on without a
  // display.
  void SetUp() override { ASSERT_TRUE(scene.DisplayReady()) << "Xvfb did not start"; }

  test::TpushScene scene{kPrograms};
};

// The whole write with real intervals, one run per link.
TEST_F(TpushEndToEnd, UsbWriteStoresTheTemplateFileInTheKeyboard) {
  scene.WriteInputs(TemplateBytes());
  scene.SetUsb(scene.UsbKeyboard());
  ASSERT_TRUE(scene.StartDriver());  // present, but USB comes first
  const test::TpushOutcome outcome = scene.Run();
  EXPECT_EQ(outcome.exitCode, kWritten) << outcome.errors;
  EXPECT_EQ(scene.Read("keyboard.bin"), TemplateBytes());
  EXPECT_EQ(scene.StopDriver(), 0);
  // The empty memory file shows that the template did not also go over the driver link.
  EXPECT_EQ(scene.Read("driver.bin"), "");
}

TEST_F(TpushEndToEnd, DriverWriteStoresTheTemplateFileInTheKeyboard) {
  scene.WriteInputs(TemplateBytes());
  scene.SetUsb(test::TpushScene::NoUsbKeyboard());
  ASSERT_TRUE(scene.StartDriver());
  const test::TpushOutcome outcome = scene.Run();
  EXPECT_EQ(outcome.exitCode, kWritten) << outcome.errors;
  EXPECT_EQ(scene.StopDriver(), 0);
  EXPECT_EQ(scene.Read("driver.bin"), TemplateBytes());
}

// The list and the template file as a folder copied from a system that
// ignores case and trailing blanks of names may hold them.
TEST_F(TpushEndToEnd, ListFoundWhateverItsCaseAndNameWithTrailingBlanks) {
  // Written by hand instead of with WriteInputs, which uses the exact names. Here the list is
  // called template.txt and names "Shop1.dat" with two blanks behind it, while the file is
  // shop1.dat.
  scene.folder.Write("work/template.txt", "Name=Shop1.dat  \r\n");
  scene.folder.Write("work/shop1.dat", TemplateBytes());
  scene.SetUsb(test::TpushScene::NoUsbKeyboard());
  ASSERT_TRUE(scene.StartDriver());
  const test::TpushOutcome outcome = scene.Run();
  EXPECT_EQ(outcome.exitCode, kWritten) << outcome.errors;
  EXPECT_EQ(scene.StopDriver(), 0);
  EXPECT_EQ(scene.Read("driver.bin"), TemplateBytes());
}

TEST(TpushEndToEndFaults, FaultDuringTheWriteShowsTheCountAndFails) {
  struct Case {
    const char* what;
    bool usb;
    std::string faults;
    std::string message;
  };
  const Case cases[] = {
      {"USB keyboard unplugged after package 2", true, "unplug_after_package=2\n",
       "Error in writing data, Count=2\n unplug/plug keyboard and try it again please\n"},
      {"driver fails package 3 five times", false, "fail_driver_write=4,5,6,7,8\n",
       "Error in writing data, Count=3\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A scene of its own for each case, so no memory file, error text or running service carries
    // over to the next one.
    test::TpushScene scene(kPrograms);
    ASSERT_TRUE(scene.DisplayReady());
    scene.WriteInputs(TemplateBytes());
    scene.SetUsb(c.usb ? scene.UsbKeyboard(c.faults) : test::TpushScene::NoUsbKeyboard());
    // The faults go to the link under test only. In the USB case a driver without faults is
    // running, and the write must still fail instead of moving over to it.
    ASSERT_TRUE(scene.StartDriver(c.usb ? "" : c.faults));
    // With a message given, Run waits for it on standard error and then presses Return in its box;
    // tpush could not end by itself while the box is open.
    const test::TpushOutcome outcome = scene.Run(c.message);
    EXPECT_EQ(outcome.exitCode, kWriteFailed) << outcome.errors;
    EXPECT_NE(outcome.errors.find(c.message), std::string::npos) << outcome.errors;
  }
}

// A driver service that stops answering mid-write (kill -STOP): each call
// without an answer in 2 s fails and spends the failure budget, so the write
// ends with its count instead of waiting for ever.
TEST_F(TpushEndToEnd, FrozenDriverServiceEndsTheWriteWithTheCount) {
  scene.WriteInputs(TemplateBytes());
  scene.SetUsb(test::TpushScene::NoUsbKeyboard());
  ASSERT_TRUE(scene.StartDriver());
  const test::TpushOutcome outcome = scene.Run("Error in writing data, Count=", [&] {
    // Once tpush is connected: its detection and a few packages.
    scene.WaitForDriverClient();
    // Leaves time for some packages to arrive but not for the whole write. Frozen too early, the
    // count would be 0, which is ruled out below; too late, the write would already have
    // succeeded.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    scene.FreezeDriver();
  });
  EXPECT_EQ(outcome.exitCode, kWriteFailed) << outcome.errors;
  EXPECT_NE(outcome.errors.find("Error in writing data, Count="), std::string::npos)
      << outcome.errors;
  EXPECT_EQ(outcome.errors.find("Count=0"), std::string::npos) << "frozen mid-write";
  // StopDriver first lets the frozen service continue, as a stopped process could not act on a
  // request to end and write its memory file.
  EXPECT_EQ(scene.StopDriver(), 0);
}

TEST(TpushEndToEndStartup, StartupProblemShowsItsMessageAndEnds) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing; what they need
    // reaches them through the scene.
    void (*arrange)(test::TpushScene& scene);
    std::string message;
    int exitCode;
  };
  const Case cases[] = {
      {"no Template.txt", [](test::TpushScene&) {}, "No file <Template.txt> found !\n",
       kNoTemplateList},
      {"Template.txt linked to an endless device",
       [](test::TpushScene& scene) {
         // The link can be opened, but reading it never ends. tpush has to give up on it and
         // report the same as for a list that is not there.
         std::filesystem::create_symlink("/dev/zero", scene.folder.Path() / "work/Template.txt");
       },
       "No file <Template.txt> found !\n", kNoTemplateList},
      {"no keyboard and no driver",
       [](test::TpushScene& scene) { scene.WriteInputs(TemplateBytes()); },
       "Can't access programmable keyboard!\nPlease to check the driver setup!\n\n"
       "Try to write again please!\n",
       kDriverUnreachable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TpushScene scene(kPrograms);
    ASSERT_TRUE(scene.DisplayReady());
    // Runs after the scene's constructor has created the work folder, which the link and the input
    // files need, and before tpush starts.
    c.arrange(scene);
    scene.SetUsb(test::TpushScene::NoUsbKeyboard());
    // No case starts the driver service, so with the foreign USB device neither link leads to a
    // keyboard.
    const test::TpushOutcome outcome = scene.Run(c.message);
    EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.errors;
    EXPECT_NE(outcome.errors.find(c.message), std::string::npos) << outcome.errors;
  }
}

TEST_F(TpushEndToEnd, EscapeClosesTheDialogAndCancelsTheWrite) {
  scene.WriteInputs(TemplateBytes());
  scene.SetUsb(test::TpushScene::NoUsbKeyboard());
  ASSERT_TRUE(scene.StartDriver());
  const test::TpushOutcome outcome = scene.RunAndClose();
  EXPECT_EQ(outcome.exitCode, kCancelled) << outcome.errors;
  // Without this the memory file would not be written yet, and the comparison below would hold
  // even after a complete write.
  EXPECT_EQ(scene.StopDriver(), 0);
  // Some packages may have moved before the close, but not the whole template.
  EXPECT_NE(scene.Read("driver.bin"), TemplateBytes());
}

}  // namespace
}  // namespace zeph
