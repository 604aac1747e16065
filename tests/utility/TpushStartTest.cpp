/*
 * Checks how a tpush session starts: which checks it makes, in which order, what a failure shows,
 * and which keyboard is chosen. The table-driven test breaks one stage in a fresh system per row,
 * with Arrange supplying just the inputs of the earlier stages, and then expects one message, a
 * fixed exit code and nothing left running. The two fixture tests cover a successful start, where
 * USB is preferred and the port driver is the fallback.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/utility/TpushFixture.h"
#include "texts/SharedTexts.h"
#include "texts/TpushTexts.h"
#include "utility/TemplateList.h"

namespace zeph {
namespace {

// The checks in their order; every stage after the broken one is broken
// too (no inputs, no keyboard, no driver), so the first failing check must be
// the one that speaks.
enum Stage { kVersion, kList, kName, kTemplate, kKeyboard };

// One row of the table: breakIt makes the stage named by broken fail, and message and code are
// what the session must then give. The message is only a view, so the text behind it has to
// outlive the table.
struct StartCase {
  const char* what;
  Stage broken;
  void (*breakIt)(test::TpushSystem& f);
  std::string_view message;
  TpushExitCode code;
};

using TpushStart = test::TpushFixture;

// Builds the system up to the broken stage. For kTemplate, for example, kTemplate > kList writes
// Template.txt, while kTemplate > kTemplate is false and shop1.dat stays absent, so a case without
// a template file needs just an empty breakIt.
void Arrange(test::TpushSystem& system, const StartCase& c) {
  system.driverKeyboard->Faults().driverStatus = kDriverUnreachable;
  if (c.broken > kList)
    system.folder.Write("Template.txt", "Name=shop1.dat\r\n");
  if (c.broken > kTemplate)
    system.folder.Write("shop1.dat", system.TemplateBytes(kImageSize));
  // This comes last so that a case can replace what was set above, such as a good Template.txt or
  // the driver's status.
  c.breakIt(system);
}

// This has to stay above kStartCases: the table keeps a view of the string, and objects like these
// in one file are initialised from top to bottom.
const std::string kDeniedMessage =
    "A PX series keyboard is connected at /dev/hidraw7, but this user may not open it.\n"
    "Install the udev rule 70-zeph-keyboard.rules (it comes with the package),\n"
    "then unplug and plug the keyboard.";

const StartCase kStartCases[] = {
    {"version query fails", kVersion,
     [](test::TpushSystem& f) { f.queryVersion = &test::FailedVersion; },
     kWrongWindowsVersionMessage, kTpushWrongSystem},
    {"NT 5.0", kVersion, [](test::TpushSystem& f) { f.queryVersion = &test::Windows2000; },
     kWrongWindowsVersionMessage, kTpushWrongSystem},
    {"no Template.txt", kList, [](test::TpushSystem&) {}, kNoTemplateListMessage,
     kTpushNoTemplateList},
    {"Template.txt linked to an endless device", kList,
     [](test::TpushSystem& f) {
       std::filesystem::create_symlink("/dev/zero", f.folder.Path() / "Template.txt");
     },
     kNoTemplateListMessage, kTpushNoTemplateList},
    {"first line longer than a file name", kName,
     [](test::TpushSystem& f) {
       // The five characters of "Name=" come on top of kMaxTemplateListLine, so the line is over
       // the limit.
       f.folder.Write("Template.txt", "Name=" + std::string(kMaxTemplateListLine, 'a') + "\n");
     },
     kWrongTemplateNameMessage, kTpushWrongTemplateName},
    {"empty Template.txt", kName, [](test::TpushSystem& f) { f.folder.Write("Template.txt", ""); },
     kWrongTemplateNameMessage, kTpushWrongTemplateName},
    {"first line of five characters", kName,
     [](test::TpushSystem& f) { f.folder.Write("Template.txt", "Name=\r\nName=shop1.dat\r\n"); },
     kWrongTemplateNameMessage, kTpushWrongTemplateName},
    {"no template file", kTemplate, [](test::TpushSystem&) {}, kCantOpenTemplateMessage,
     kTpushCantOpenTemplate},
    {"template file of 2047 bytes", kTemplate,
     [](test::TpushSystem& f) { f.folder.Write("shop1.dat", f.TemplateBytes(kImageSize - 1)); },
     kCantReadTemplateMessage, kTpushCantReadTemplate},
    {"driver answers that no keyboard answers", kKeyboard,
     [](test::TpushSystem& f) { f.driverKeyboard->Faults().driverStatus = kNoKeyboardAnswering; },
     kNoProgrammableKeyboardMessage, kTpushNoKeyboard},
    {"no keyboard on USB and no driver", kKeyboard, [](test::TpushSystem&) {},
     kCantAccessKeyboardMessage, kTpushDriverUnreachable},
    {"USB device that does not answer", kKeyboard,
     [](test::TpushSystem& f) {
       f.devices.push_back({"/dev/hidraw2",
                            f.settings.vendorId,
                            f.settings.productId,
                            "PX0480U",
                            "",
                            sim::SimRole::Silent,
                            nullptr,
                            {},
                            0});
     },
     kCantAccessKeyboardMessage, kTpushDriverUnreachable},
    {"keyboard this user may not open, no driver", kKeyboard,
     [](test::TpushSystem& f) { f.AddDeniedDevice("/dev/hidraw7"); }, kDeniedMessage,
     kTpushPermissionDenied},
    {"keyboard this user may not open, driver without keyboard", kKeyboard,
     [](test::TpushSystem& f) {
       // The denied device outranks the driver's answer: the user is told about the access rights
       // and not that there is no programmable keyboard.
       f.AddDeniedDevice("/dev/hidraw7");
       f.driverKeyboard->Faults().driverStatus = kNoKeyboardAnswering;
     },
     kDeniedMessage, kTpushPermissionDenied},
    {"version query inside the driver open fails", kKeyboard,
     [](test::TpushSystem& f) { f.driverQueryVersion = &test::FailedVersion; },
     kSystemInformationMessage, kTpushWrongSystem},
};

TEST(TpushStartChecks, FirstFailingCheckShowsItsMessageAndEnds) {
  for (const StartCase& c : kStartCases) {
    SCOPED_TRACE(c.what);
    test::TpushSystem f;
    Arrange(f, c);
    EXPECT_FALSE(f.Session().Start());
    EXPECT_TRUE(f.Session().Ended());
    EXPECT_EQ(f.Session().ExitCode(), c.code);
    ASSERT_EQ(f.shown.size(), 1u);
    EXPECT_EQ(f.shown[0].text, c.message);
    // This was recorded at the moment the message was shown, so devices opened by the lookup must
    // be closed before it.
    EXPECT_EQ(f.shown[0].openHidHandles, 0);
    EXPECT_TRUE(f.timers.running.empty());
    // Nothing after the end: neither a tick nor a close changes it.
    f.Session().Tick();
    f.Session().Cancel();
    EXPECT_EQ(f.Session().ExitCode(), c.code);
    EXPECT_EQ(f.shown.size(), 1u);
    EXPECT_EQ(f.driverKeyboard->PackagesWritten(), 0);
  }
}

TEST_F(TpushStart, UsbIsUsedWhenTheDriverHasAKeyboardToo) {
  WriteInputs();
  AddUsbKeyboard();
  ASSERT_TRUE(Session().Start());
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(Session().TemplateFileName(), "SHOP1.DAT");
  EXPECT_EQ(Session().PortName(), "USB");
  EXPECT_EQ(Session().TimerId(), kUsbWriteTimerId);
  EXPECT_EQ(Session().IntervalMs(), 280);
  // One package goes out per tick, so the 64 packages take about 64 * 280 ms = 17.9 s here, and
  // 12.8 s at the driver's 200 ms.
  EXPECT_EQ(timers.running, (std::map<int, int>{{1, 280}}));
  EXPECT_EQ(Session().Progress(), 0);
  EXPECT_EQ(driver.Opens(), 0);
  // The device stays open for the whole write.
  EXPECT_EQ(hid->OpenHandles(), 1);
}

TEST_F(TpushStart, DriverIsUsedWhenUsbFindsNoKeyboard) {
  WriteInputs();
  // A device of the family whose product string is not the keyboard's.
  devices.push_back({"/dev/hidraw1",
                     settings.vendorId,
                     settings.productId,
                     "PX0480",
                     "",
                     sim::SimRole::Keyboard,
                     usbKeyboard,
                     {},
                     0});
  // The ids match and the device has the role of a working keyboard, so the product string alone
  // keeps it from being chosen.
  ASSERT_TRUE(Session().Start());
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(Session().PortName(), "PS2");
  EXPECT_EQ(Session().TimerId(), kDriverWriteTimerId);
  EXPECT_EQ(Session().IntervalMs(), 200);
  EXPECT_EQ(timers.running, (std::map<int, int>{{2, 200}}));
  EXPECT_EQ(hid->OpenHandles(), 0);
}

}  // namespace
}  // namespace zeph
