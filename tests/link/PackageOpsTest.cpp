/*
 * Runs the USB and driver package operations against simulated keyboards and checks the order of
 * calls, the outcome and what reaches the keyboard's memory. Recorders sit between the operations
 * and the simulation. Sleeps land in the same event list as the HID calls, so one comparison fixes
 * the order of both. A CKBIO is opened before package operations use it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "link/TransferSession.h"
#include "tests/link/SimPortDriver.h"
#include "tests/link/SimUsbKeyboards.h"
#include "tests/support/EventClock.h"
#include "tests/support/TestOsVersions.h"

namespace zeph {
namespace {

// Member order matters: events comes first because keyboards and clock are built on it, and usb in
// turn is built from keyboards.hid and clock.
class UsbWriteSteps : public ::testing::Test {
 protected:
  UsbWriteSteps() {
    usb.SetLookup(0, kProductPrefix, test::kTestVendorId, test::kTestProductId);
    EXPECT_TRUE(usb.GetDeviceFullPath());
    EXPECT_TRUE(usb.OpenHIDDevice());
    // Finding and opening the device may already have logged calls; dropping them lets a test
    // index its own sends from 0. The keyboard's own call counters are not reset here.
    events.clear();
    calls.sent.clear();
  }
  int StatusQueries() const {
    int queries = 0;
    for (const DriverBuffer& input : port.connector.calls.inputs)
      queries += input[kDriverCommandOffset] == kDriverStatus ? 1 : 0;
    return queries;
  }

  std::vector<std::string> events;
  test::SimUsbKeyboards keyboards{&events};
  sim::KeyboardSim& keyboard = *keyboards.Add("kb").keyboard;
  test::HidCalls& calls = keyboards.hid.Calls("kb");
  test::EventClock clock{events};
  CUSBport usb{keyboards.hid, clock};
  test::SimPortDriver port;
  std::uint8_t package[kPackageSize] = {1, 2, 3};
};

TEST_F(UsbWriteSteps, WrittenPackageIsFollowedByTheWaitTheChecksAndThePoll) {
  UsbPackageOps ops(usb, clock);
  EXPECT_EQ(ops.Write(4, package), PackageOutcome::Moved);
  // The wait must come after the last send, and the poll after the checks. One report goes out
  // ahead of the data, which is why the first data report is sent[1].
  std::vector<std::string> expected(10, "send");
  expected.insert(expected.end(), {"sleep 250", "manufacturer", "product", "attributes", "get"});
  EXPECT_EQ(events, expected);
  EXPECT_EQ(calls.sent[1], EncodeWriteReports(package)[0]);
  // At 32 bytes a package, package 4 occupies bytes 128 to 159.
  EXPECT_TRUE(
      std::equal(package, package + kPackageSize, keyboard.Memory().begin() + 4 * kPackageSize));
}

TEST_F(UsbWriteSteps, OutcomesAndTheStatusQueryAfterAMovedPackage) {
  struct Case {
    const char* what;
    std::set<int> failSend;
    std::set<int> failGet;
    OsVersionQuery platform;  // null: no driver given
    PackageOutcome outcome;
    int statusQueries;
  };
  const Case cases[] = {
      {"moved, no driver", {}, {}, nullptr, PackageOutcome::Moved, 0},
      {"moved, NT driver", {}, {}, &test::NtVersion, PackageOutcome::Moved, 1},
      {"moved, 9x driver", {}, {}, &test::Win9xVersion, PackageOutcome::Moved, 0},
      {"poll failed", {}, {1}, &test::NtVersion, PackageOutcome::Repeat, 0},
      {"report failed", {3}, {}, &test::NtVersion, PackageOutcome::Failed, 0},
  };
  for (const Case& c : cases) {
    calls.sent.clear();
    // Fault numbers count from the keyboard's first call, and earlier cases have used some up:
    // after 10 sends, {3} becomes {13}.
    keyboard.Faults().failSetFeature = test::CallsAfter(keyboard.SetFeatureCalls(), c.failSend);
    keyboard.Faults().failGetFeature = test::CallsAfter(keyboard.GetFeatureCalls(), c.failGet);
    port.connector.calls.inputs.clear();
    // Declared before ops so that it outlives the raw pointer ops receives; it stays null in the
    // case without a driver.
    std::unique_ptr<CKBIO> driver;
    if (c.platform != nullptr) {
      driver = std::make_unique<CKBIO>(port.connector, c.platform);
      driver->OpenDriver();
    }
    UsbPackageOps ops(usb, clock, driver.get());
    EXPECT_EQ(ops.Write(0, package), c.outcome) << c.what;
    EXPECT_EQ(StatusQueries(), c.statusQueries) << c.what;
  }
}

TEST(DriverPackageSteps, PackagesMoveOnlyOnNt) {
  test::SimPortDriver port;
  // A reference, so the checks below see the record grow with each call.
  const std::vector<DriverBuffer>& inputs = port.connector.calls.inputs;
  std::uint8_t package[kPackageSize] = {9, 8, 7};

  CKBIO win9x(port.connector, &test::Win9xVersion);
  ASSERT_TRUE(win9x.OpenDriver());
  DriverPackageOps on9x(win9x);
  EXPECT_EQ(on9x.Write(0, package), PackageOutcome::Failed);
  EXPECT_EQ(on9x.Read(0, package), PackageOutcome::Failed);
  EXPECT_TRUE(inputs.empty());

  CKBIO nt(port.connector, &test::NtVersion);
  ASSERT_TRUE(nt.OpenDriver());
  DriverPackageOps onNt(nt);
  EXPECT_EQ(onNt.Write(5, package), PackageOutcome::Moved);
  ASSERT_EQ(inputs.size(), 2u);
  EXPECT_EQ(inputs[0][kDriverCommandOffset], kDriverWritePackage);
  // The package's third byte is at index 2 of the buffer, so the data starts at index 0.
  EXPECT_EQ(inputs[0][2], 7);
  EXPECT_EQ(inputs[1][kDriverCommandOffset], kDriverStatus);
  EXPECT_EQ(port.keyboard.Memory()[5 * kPackageSize + 2], 7);

  port.SetStatus(1);  // no keyboard behind the driver: calls go through, nothing moves
  EXPECT_EQ(onNt.Write(5, package), PackageOutcome::Failed);
  EXPECT_EQ(inputs.size(), 3u);  // no status after a refused package
  EXPECT_EQ(onNt.Read(5, package), PackageOutcome::Failed);
  // A failed read leaves the caller's buffer as it was.
  EXPECT_EQ(package[0], 9);
}

}  // namespace
}  // namespace zeph
