/*
 * Runs writes of a template into simulated keyboards, ticking the session until it ends, and
 * checks the bytes that arrive, the retries and what is left behind. Faults are mostly injected by
 * call number, which makes the failing package predictable. Over USB a good package sets the
 * number of allowed failures anew, whereas the driver path has one budget for the entire write and
 * also sends an end-of-write call. Cancelling stops after the packages already sent, without a
 * message.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/utility/TpushFixture.h"

namespace zeph {
namespace {

using TpushWrite = test::TpushFixture;

// Only the USB error carries this advice; the driver's message ends after the count.
const std::string kUsbError = "\n unplug/plug keyboard and try it again please";

TEST_F(TpushWrite, UsbWriteLeavesTheFileInTheKeyboard) {
  WriteInputs();
  AddUsbKeyboard();
  ASSERT_TRUE(Session().Start());
  RunToEnd();
  EXPECT_EQ(Session().ExitCode(), kTpushWritten);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(Memory(*usbKeyboard), folder.Read("shop1.dat"));
  // Progress counts packages of 32 bytes: 2048 / 32 = 64.
  EXPECT_EQ(Session().Progress(), 64);
  EXPECT_TRUE(timers.running.empty());
  EXPECT_EQ(hid->OpenHandles(), 0);
  EXPECT_EQ(driverKeyboard->PackagesWritten(), 0);
}

TEST_F(TpushWrite, DriverWriteSendsTheFirst2048BytesAndEndsTheWrite) {
  WriteInputs(2 * kImageSize);
  ASSERT_TRUE(Session().Start());
  RunToEnd();
  EXPECT_EQ(Session().ExitCode(), kTpushWritten);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(Memory(*driverKeyboard), folder.Read("shop1.dat").substr(0, kImageSize));
  EXPECT_EQ(driverKeyboard->EndWriteCalls(), 1);
  EXPECT_TRUE(timers.running.empty());
}

// Set-feature call 1 is the lookup's read of package 0; a write of package n
// starts with call 2 + 10 n, and a failed attempt ends after its first call.
std::set<int> FailedCommandReports(int package, int times) {
  // Package 5 with 3 failures gives {52, 53, 54}: call 1 is the lookup, calls 2 to 51 carry
  // packages 0 to 4, and each failed attempt uses up one call, so the retry is the next number.
  std::set<int> calls;
  for (int i = 0; i < times; ++i)
    calls.insert(2 + 10 * package + i);
  return calls;
}

TEST(TpushBudget, UsbBudgetIsFiveAtTheStartAndThreeAfterAGoodPackage) {
  struct Case {
    int package;
    int failures;
    bool givesUp;
  };
  // The write ends at the fifth failure on package 0 but at the third on package 5 or 63, where
  // the good packages before it have set the allowance to three.
  const Case cases[] = {
      {0, 4, false}, {0, 5, true}, {5, 2, false}, {5, 3, true}, {63, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "package " << c.package << ", " << c.failures);
    test::TpushSystem system;
    system.WriteInputs();
    system.usbKeyboard->Faults().failSetFeature = FailedCommandReports(c.package, c.failures);
    system.AddUsbKeyboard();
    ASSERT_TRUE(system.Session().Start());
    system.RunToEnd();
    if (!c.givesUp) {
      EXPECT_EQ(system.Session().ExitCode(), kTpushWritten);
      EXPECT_TRUE(system.shown.empty());
      EXPECT_EQ(system.Memory(*system.usbKeyboard), system.folder.Read("shop1.dat"));
      continue;
    }
    EXPECT_EQ(system.Session().ExitCode(), kTpushWriteFailed);
    EXPECT_EQ(system.Session().Progress(), c.package);
    ASSERT_EQ(system.shown.size(), 1u);
    const test::ShownMessage& message = system.shown[0];
    EXPECT_EQ(message.text,
              "Error in writing data, Count=" + std::to_string(c.package) + kUsbError);
    EXPECT_FALSE(message.timerRunning);
    EXPECT_EQ(message.openHidHandles, 0);
    EXPECT_EQ(system.usbKeyboard->PackagesWritten(), c.package);
  }
}

TEST_F(TpushWrite, UsbPollThatKeepsFailingEndsWithTheWriteError) {
  WriteInputs();
  usbKeyboard->Faults().pollFails = true;
  AddUsbKeyboard();
  // The lookup succeeds even though polls fail, so the fault first shows in the write, and no
  // package gets through.
  ASSERT_TRUE(Session().Start());
  RunToEnd();
  EXPECT_EQ(Session().ExitCode(), kTpushWriteFailed);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Error in writing data, Count=0" + kUsbError);
  EXPECT_EQ(shown[0].openHidHandles, 0);
}

TEST(TpushBudget, DriverBudgetOfFiveServesTheWholeWrite) {
  struct Case {
    std::set<int> failedWriteCalls;  // counted from 1 over the whole write
    int count;                       // -1: the write completes
  };
  // Retries count as calls too, so package n goes out in call n + 1 + the failures so far. In the
  // second case package 2 fails in calls 3 to 6 and passes in 7, which puts package 63 in call 68;
  // in the third the fifth failure, call 41, hits package 41 - 1 - 4 = 36.
  const Case cases[] = {
      // Four failures anywhere are survived.
      {{1, 20, 40, 60}, -1},
      // Four failures on package 2, good packages up to 62, the fifth at 63.
      {{3, 4, 5, 6, 68}, 63},
      // Five failures spread out: no good package restores the budget.
      {{1, 11, 21, 31, 41}, 36},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "count " << c.count);
    test::TpushSystem system;
    system.WriteInputs();
    system.driverKeyboard->Faults().failDriverWrite = c.failedWriteCalls;
    ASSERT_TRUE(system.Session().Start());
    system.RunToEnd();
    if (c.count < 0) {
      EXPECT_EQ(system.Session().ExitCode(), kTpushWritten);
      EXPECT_EQ(system.Memory(*system.driverKeyboard), system.folder.Read("shop1.dat"));
      EXPECT_EQ(system.driverKeyboard->EndWriteCalls(), 1);
      continue;
    }
    EXPECT_EQ(system.Session().ExitCode(), kTpushWriteFailed);
    ASSERT_EQ(system.shown.size(), 1u);
    EXPECT_EQ(system.shown[0].text, "Error in writing data, Count=" + std::to_string(c.count));
    EXPECT_FALSE(system.shown[0].timerRunning);
    // The end of the write follows the message, and is sent all the same.
    EXPECT_EQ(system.shown[0].endWritesBefore, 0);
    EXPECT_EQ(system.driverKeyboard->EndWriteCalls(), 1);
  }
}

TEST(TpushCancel, ClosingTheDialogStopsTheWriteWithoutEndingIt) {
  for (const bool usb : {true, false}) {
    SCOPED_TRACE(usb ? "USB" : "driver");
    test::TpushSystem system;
    system.WriteInputs();
    if (usb)
      system.AddUsbKeyboard();
    sim::KeyboardSim& keyboard = usb ? *system.usbKeyboard : *system.driverKeyboard;
    ASSERT_TRUE(system.Session().Start());
    for (int tick = 0; tick < 3; ++tick)
      system.Session().Tick();
    system.Session().Cancel();
    EXPECT_TRUE(system.Session().Ended());
    EXPECT_EQ(system.Session().ExitCode(), kTpushCancelled);
    EXPECT_EQ(system.Session().Progress(), 3);
    EXPECT_TRUE(system.timers.running.empty());
    EXPECT_TRUE(system.shown.empty());
    EXPECT_EQ(system.hid->OpenHandles(), 0);
    system.Session().Tick();
    EXPECT_EQ(keyboard.PackagesWritten(), 3);
    // The end-of-write call belongs to completed and failed driver writes; a cancelled one must
    // not send it.
    EXPECT_EQ(system.driverKeyboard->EndWriteCalls(), 0);
  }
}

}  // namespace
}  // namespace zeph
