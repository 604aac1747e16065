/*
 * Drives LinkSession through its whole life against simulated USB keyboards, a simulated port
 * driver and a fake clock. A session goes from Detect, with an optional Confirm, to Open, Begin,
 * repeated Tick calls and End; Release then gives the keyboard's lock back. Each test builds a
 * SessionSystem, whose sessions share one lock folder and so compete for keyboards as separate
 * programs do. The larger tests are tables of cases that set up the simulators, run a session and
 * compare its results with what the simulators counted.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "link/LinkSession.h"
#include "tests/link/SimPortDriver.h"
#include "tests/link/SimUsbKeyboards.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestOsVersions.h"
#include "texts/SharedTexts.h"
#include "texts/TextFormat.h"

namespace zeph {
namespace {

constexpr const char* kUsbPath = "/dev/hidraw3";

// Neighbouring bytes differ and the values wrap at 256 (byte 50 is 253, byte 51 is 2), so data
// that lands at a shifted offset does not compare equal.
ImageBytes Pattern() {
  ImageBytes image{};
  for (std::size_t i = 0; i < image.size(); ++i)
    image[i] = static_cast<std::uint8_t>(i * 5 + 3);
  return image;
}

// A simulated system with its keyboards, locks in a folder of its own, and
// sessions on it.
struct SessionSystem {
  // Sessions of one system get the same lock folder, which is what lets one find the other Busy;
  // two systems have separate folders and do not disturb each other. The tests declare the system
  // before its sessions, so the sessions are destroyed first.
  LinkSession NewSession(OsVersionQuery version = &test::NtVersion) {
    LinkSettings settings{test::kTestVendorId, test::kTestProductId, "/unused", ""};
    settings.lockFolder = locks.Path().string();
    return LinkSession(usb.hid, driver.connector, clock, settings, version);
  }
  // The tests call this only after adding a keyboard at kUsbPath.
  sim::KeyboardSim& UsbKeyboard() { return usb.Keyboard(kUsbPath); }
  // Counts handles of the simulated USB system only; the driver's channel is not included.
  int OpenHandles() const { return usb.system.OpenHandles(); }

  test::TempFolder locks;
  test::SimUsbKeyboards usb;
  test::SimPortDriver driver;
  test::FakeClock clock;
};

// Runs ticks until the transfer no longer runs; returns the last tick and counts them.
LinkResult RunToEnd(LinkSession& session, int& ticks) {
  LinkResult tick;
  // The limit keeps a transfer that does not end from hanging the test: the last tick is then
  // still Running and the callers' outcome checks fail. The tick that ends the transfer is counted
  // too, so 64 good packages take 64 ticks.
  for (ticks = 0; ticks < 1000;) {
    ++ticks;
    tick = session.Tick();
    if (!tick.Running())
      break;
  }
  return tick;
}

// Each case arranges a system in which several answers may compete, and names the one Detect has
// to give, with the link kind and the reason text.
TEST(LinkSession, DetectionAnswersTheWeightiestReason) {
  struct Case {
    const char* what;
    std::function<void(SessionSystem&)> arrange;
    std::string device;
    OsVersionQuery version;
    LinkOutcome outcome;
    LinkKind kind;
    std::string reason;  // "*": any non-empty text
  };
  const auto usbKeyboard = [](SessionSystem& s) { s.usb.Add(kUsbPath); };
  // The status is captured by value because the returned function runs after this call has ended.
  // In the cases below 0 leads to Ready, 1 to KeyboardSilent and 2 to DriverUnreachable.
  const auto driverStatus = [](int status) {
    return [status](SessionSystem& s) { s.driver.SetStatus(status); };
  };
  const Case cases[] = {
      {"USB first", usbKeyboard, "", &test::NtVersion, LinkOutcome::Ready, LinkKind::Usb, ""},
      {"then the port driver", driverStatus(0), "", &test::NtVersion, LinkOutcome::Ready,
       LinkKind::Driver, ""},
      {"a driver without a keyboard", driverStatus(1), "", &test::NtVersion,
       LinkOutcome::KeyboardSilent, LinkKind::None, ""},
      {"no driver", driverStatus(2), "", &test::NtVersion, LinkOutcome::DriverUnreachable,
       LinkKind::None, ""},
      {"a named device that is not there: the driver is not asked", driverStatus(0), "/dev/hidraw9",
       &test::NtVersion, LinkOutcome::NoKeyboard, LinkKind::None, ""},
      {"a keyboard this user may not open outweighs the driver",
       [](SessionSystem& s) {
         // Status 2 alone would give DriverUnreachable, so this case shows that the refused node
         // is reported instead, with its path as the reason.
         s.usb.Add("/dev/hidraw7").role = sim::SimRole::Denied;
         s.driver.SetStatus(2);
       },
       "", &test::NtVersion, LinkOutcome::PermissionDenied, LinkKind::None, "/dev/hidraw7"},
      {"another program holds the keyboard", [](SessionSystem&) {}, "", &test::NtVersion,
       LinkOutcome::Busy, LinkKind::None, "*"},
      {"the system's version cannot be asked", driverStatus(0), "", &test::FailedVersion,
       LinkOutcome::SystemUnknown, LinkKind::None, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SessionSystem system;
    c.arrange(system);
    LinkSession other = system.NewSession();
    // The other session detects first and lives to the end of the case, so it still holds the lock
    // when the session under test looks.
    if (c.outcome == LinkOutcome::Busy) {
      ASSERT_TRUE(other.Detect().Ok());
    }
    LinkSession session = system.NewSession(c.version);
    session.SetDevice(c.device);

    const LinkResult found = session.Detect();
    EXPECT_EQ(found.outcome, c.outcome);
    EXPECT_EQ(session.Kind(), c.kind);
    if (c.reason == "*") {
      EXPECT_FALSE(found.reason.empty());
    } else {
      EXPECT_EQ(found.reason, c.reason);
    }
    // The driver would have answered with status 0 here; no status call shows that naming a device
    // keeps the search away from it.
    if (!c.device.empty()) {
      EXPECT_EQ(system.driver.keyboard.StatusCalls(), 0);
    }
  }
}

// Each transfer from Begin to End against the simulated keyboard: the budget
// decides when it gives up, and a write is closed by the driver's end-of-write
// call whenever a driver detection found the NT family.
TEST(LinkSession, TransfersEndAsTheirBudgetsSay) {
  // count is the number of packages that went through, and ticks adds the failed tries. A read
  // unplugged after package 9 has packages 0 to 9 done and five failures: count 10, ticks 15. The
  // write counts only 0 to 8, then fails four times on package 9: count 9, ticks 13.
  struct Case {
    const char* what;
    bool usb;
    bool driverDetectedFirst;
    TransferDirection direction;
    std::function<void(sim::SimFaults&)> faults;
    LinkOutcome outcome;
    int count;
    int ticks;
    int endWrites;
  };
  const auto none = [](sim::SimFaults&) {};
  const auto unplugAfter9 = [](sim::SimFaults& f) { f.unplugAfterPackage = 9; };
  const auto Write = TransferDirection::Write;
  const auto Read = TransferDirection::Read;
  const Case cases[] = {
      {"USB write", true, false, Write, none, LinkOutcome::Completed, 64, 64, 0},
      {"USB read", true, false, Read, none, LinkOutcome::Completed, 64, 64, 0},
      {"USB read unplugged: five more tries", true, false, Read, unplugAfter9, LinkOutcome::GaveUp,
       10, 15, 0},
      // Package 9 goes out but its poll is not answered: it is written again, then three tries.
      {"USB write unplugged: three more tries", true, false, Write, unplugAfter9,
       LinkOutcome::GaveUp, 9, 13, 0},
      {"USB write after a driver detection", true, true, Write, none, LinkOutcome::Completed, 64,
       64, 1},
      {"driver write", false, false, Write, none, LinkOutcome::Completed, 64, 64, 1},
      {"driver read", false, false, Read, none, LinkOutcome::Completed, 64, 64, 0},
      {"driver write: five failures in all give up", false, false, Write,
       [](sim::SimFaults& f) {
         // These number the attempts from 1, not the packages. A driver write has one budget for
         // the whole transfer, so the fifth failure, at attempt 40, ends it with 35 packages
         // written.
         f.failDriverWrite = {2, 10, 20, 30, 40};
       },
       LinkOutcome::GaveUp, 35, 40, 1},
      {"driver read: the budget comes back after a good package", false, false, Read,
       [](sim::SimFaults& f) {
         // The same five failures do not end a read, since good packages between them restore the
         // budget: 64 packages and 5 failures make 69 ticks.
         f.failDriverRead = {2, 10, 20, 30, 40};
       },
       LinkOutcome::Completed, 64, 69, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SessionSystem system;
    LinkSession session = system.NewSession();
    // This detection has to come before the USB keyboard is added, because USB is preferred and
    // the driver would not be the one found. The second Detect then moves the same session to USB.
    if (c.driverDetectedFirst) {
      ASSERT_EQ(session.Detect().outcome, LinkOutcome::Ready);
    }
    if (c.usb)
      system.usb.Add(kUsbPath);
    sim::KeyboardSim& keyboard = c.usb ? system.UsbKeyboard() : system.driver.keyboard;
    // The memory starts out different from the bytes to be written, so a completed write has to
    // change it and a completed read has to leave it alone.
    keyboard.Memory() = Pattern();
    c.faults(keyboard.Faults());
    ASSERT_TRUE(session.Detect().Ok());
    ASSERT_EQ(session.Kind(), c.usb ? LinkKind::Usb : LinkKind::Driver);
    ASSERT_TRUE(session.Confirm().Ok());
    ASSERT_TRUE(session.Open().Ok());
    // Detection asks for the driver's status as well; the baseline leaves those calls out, so that
    // only the ones made during the transfer are counted.
    const int statusCallsBefore = system.driver.keyboard.StatusCalls();

    ImageBytes written{};
    written.fill(0x5A);
    session.Begin(c.direction, written);
    int ticks = 0;
    const LinkResult last = RunToEnd(session, ticks);
    EXPECT_EQ(last.outcome, c.outcome);
    EXPECT_EQ(last.count, c.count);
    EXPECT_EQ(ticks, c.ticks);
    // End repeats the outcome and count of the last tick. The end-of-write calls are checked after
    // it, and a driver write that gave up is expected to be closed just like a completed one.
    const LinkResult end = session.End();
    EXPECT_EQ(end.outcome, c.outcome);
    EXPECT_EQ(end.count, c.count);
    EXPECT_EQ(system.driver.keyboard.EndWriteCalls(), c.endWrites);
    EXPECT_EQ(system.OpenHandles(), 0);
    if (c.outcome == LinkOutcome::Completed) {
      // The conditional yields a temporary, whose life the const reference extends to the end of
      // the block.
      const ImageBytes& expected = c.direction == Write ? written : Pattern();
      EXPECT_EQ(keyboard.Memory(), expected);
      EXPECT_EQ(session.Image(), expected);
    }
    // Once a driver detection found the NT family, each written USB package
    // is followed by a status query too.
    if (c.usb && c.driverDetectedFirst) {
      EXPECT_EQ(system.driver.keyboard.StatusCalls() - statusCallsBefore, 64);
    }
  }
}

// Ends a session before Begin, in the middle of a write and after a complete one. In each case the
// handles must be closed, the count must stay readable and later ticks must do nothing.
TEST(LinkSession, StopsAtEachStage) {
  enum class Stage { Opened, Running, Completed };
  struct Case {
    const char* what;
    bool usb;
    Stage stage;
    bool abandon;
    // Not compared when abandon is set, because Abandon gives no result.
    LinkOutcome outcome;
    int count;
    int endWrites;
  };
  const Case cases[] = {
      {"USB opened, never begun", true, Stage::Opened, false, LinkOutcome::Ready, 0, 0},
      {"USB write stopped", true, Stage::Running, false, LinkOutcome::Stopped, 3, 0},
      {"driver write stopped: the write is closed", false, Stage::Running, false,
       LinkOutcome::Stopped, 3, 1},
      {"driver write abandoned: the write stays open", false, Stage::Running, true,
       LinkOutcome::Stopped, 3, 0},
      {"driver write ended twice: closed once", false, Stage::Completed, false,
       LinkOutcome::Completed, 64, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SessionSystem system;
    if (c.usb)
      system.usb.Add(kUsbPath);
    LinkSession session = system.NewSession();
    ASSERT_TRUE(session.Detect().Ok());
    ASSERT_TRUE(session.Open().Ok());
    if (c.stage != Stage::Opened) {
      session.Begin(TransferDirection::Write, Pattern());
      // Each tick writes one package, so 3 ticks leave the write running with count 3, and 64
      // complete it.
      for (int tick = 0; tick < (c.stage == Stage::Running ? 3 : 64); ++tick)
        session.Tick();
    }
    // The End further down is then the second one: it has to give the same result without another
    // end-of-write call.
    if (c.stage == Stage::Completed)
      session.End();
    LinkResult end;
    if (c.abandon)
      session.Abandon();
    else
      end = session.End();
    EXPECT_FALSE(session.Running());
    if (!c.abandon) {
      EXPECT_EQ(end.outcome, c.outcome);
    }
    EXPECT_EQ(session.Count(), c.count);
    EXPECT_EQ(system.OpenHandles(), 0);
    EXPECT_EQ(system.driver.keyboard.EndWriteCalls(), c.endWrites);
    // Nothing more reaches the keyboard after the end.
    const int written = (c.usb ? system.UsbKeyboard() : system.driver.keyboard).PackagesWritten();
    EXPECT_FALSE(session.Tick().Running());
    EXPECT_EQ((c.usb ? system.UsbKeyboard() : system.driver.keyboard).PackagesWritten(), written);
  }
}

TEST(LinkSession, TheLockIsHeldFromTheDetectionUntilRelease) {
  for (const bool usb : {true, false}) {
    SCOPED_TRACE(usb ? "USB" : "driver");
    SessionSystem system;
    if (usb) {
      system.usb.Add(kUsbPath);
      // With the driver unreachable, the USB keyboard is the only one either session can find.
      system.driver.SetStatus(2);
    }
    LinkSession first = system.NewSession();
    LinkSession second = system.NewSession();
    ASSERT_TRUE(first.Detect().Ok());
    const LinkResult refused = second.Detect();
    EXPECT_EQ(refused.outcome, LinkOutcome::Busy);
    EXPECT_FALSE(refused.reason.empty());

    // A transfer keeps it; only Release lets it go.
    ASSERT_TRUE(first.Open().Ok());
    first.Begin(TransferDirection::Read, {});
    int ticks = 0;
    ASSERT_EQ(RunToEnd(first, ticks).outcome, LinkOutcome::Completed);
    first.End();
    // End closes the transfer but not the claim on the keyboard, so the second session is still
    // refused until Release.
    EXPECT_EQ(second.Detect().outcome, LinkOutcome::Busy);
    first.Release();
    EXPECT_TRUE(second.Detect().Ok());
  }
}

// A driver device another program holds opens for nobody else.
class HeldDriver final : public DriverConnector {
 public:
  // A null channel alone does not tell a missing driver from a busy one; HeldElsewhere makes that
  // difference.
  std::unique_ptr<DriverChannel> Open() override { return nullptr; }
  bool HeldElsewhere() const override { return true; }
};

TEST(LinkSession, ADriverHeldByAnotherProgramIsInUseNotMissing) {
  SessionSystem system;
  HeldDriver held;
  LinkSettings settings{test::kTestVendorId, test::kTestProductId, "/unused", ""};
  // Built by hand because NewSession would pass the simulated connector. No other session exists
  // here, so Busy can only come from the connector's answer.
  LinkSession session(system.usb.hid, held, system.clock, settings, &test::NtVersion);
  const LinkResult found = session.Detect();
  EXPECT_EQ(found.outcome, LinkOutcome::Busy);
  EXPECT_EQ(found.reason, FormatText(kDriverInUseMessage));
}

TEST(LinkSession, AKeyboardGoneBeforeItIsConfirmedIsNotThere) {
  SessionSystem system;
  system.usb.Add(kUsbPath);
  system.driver.SetStatus(2);
  LinkSession session = system.NewSession();
  ASSERT_TRUE(session.Detect().Ok());
  // Unplugs the keyboard between detection and confirmation. Confirm has to look again rather than
  // rely on what Detect found, and the port name falls back to "No".
  system.usb.system.Devices().clear();
  EXPECT_EQ(session.Confirm().outcome, LinkOutcome::NoKeyboard);
  EXPECT_EQ(session.PortName(), "No");
}

}  // namespace
}  // namespace zeph
