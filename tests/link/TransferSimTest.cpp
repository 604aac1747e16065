/*
 * Runs package transfers tick by tick against a simulated keyboard and then compares its memory,
 * its call counters and the recorded sleeps with the expected ones. One KeyboardSim sits behind
 * both the HID backend and the driver connector, so either route ends in memory a test can
 * inspect. A test picks the ops for its route, hands them with an image to a TransferSession and
 * ticks until the session finishes. The USB route needs the device looked up and opened first,
 * while the driver route relies on the fixture's constructor having called OpenDriver.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>

#include "link/HidReport.h"
#include "link/TransferSession.h"
#include "sim/KeyboardSim.h"
#include "sim/SimDriver.h"
#include "sim/SimHidBackend.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestOsVersions.h"

namespace zeph {
namespace {

constexpr std::uint16_t kVendor = 0x0D3D;
constexpr std::uint16_t kProduct = 0x0480;

// The same seed gives the same image on each run, so a failure can be repeated. The tests use
// different seeds, and random bytes make a swapped or skipped package show up where a constant
// fill would hide it.
ImageBytes RandomImage(unsigned seed) {
  std::mt19937 random(seed);
  ImageBytes image{};
  for (auto& b : image)
    b = static_cast<std::uint8_t>(random());
  return image;
}

// One simulated keyboard reachable over USB and through the port driver.
class SimulatedKeyboard : public ::testing::Test {
 protected:
  // The version query is a parameter so that a derived fixture can run the same setup as another
  // Windows family. It reaches CKBIO before OpenDriver is called in the body.
  explicit SimulatedKeyboard(OsVersionQuery platform = &test::NtVersion)
      : driver(driverConnector, platform) {
    usb.SetLookup(0, kProductPrefix, kVendor, kProduct);
    driver.OpenDriver();
  }

  // The lookup has to come first, as it finds the path that is then opened; if it fails, the open
  // is not attempted.
  bool OpenUsb() { return usb.GetDeviceFullPath() && usb.OpenHIDDevice(); }

  // Returns the result of the last tick. The cap of 1000 ticks keeps a session that never finishes
  // from hanging the test, and a session already finished on entry yields the initial Failed.
  TickResult Run(TransferSession& session) {
    TickResult last = TickResult::Failed;
    for (int ticks = 0; !session.Finished() && ticks < 1000; ++ticks)
      last = session.Tick();
    return last;
  }
  // Counts sleeps of exactly this length, so waits of different lengths can be checked apart from
  // each other.
  int Sleeps(int milliseconds) const {
    return static_cast<int>(std::count(clock.sleeps.begin(), clock.sleeps.end(), milliseconds));
  }

  // Members are built in declaration order: the keyboard must precede the backend and connector
  // that share it, and those and the clock must precede usb and driver, whose constructors take
  // them.
  std::shared_ptr<sim::KeyboardSim> keyboard = std::make_shared<sim::KeyboardSim>();
  sim::SimHidBackend hid{{sim::SimDevice{"/dev/hidraw1",
                                         kVendor,
                                         kProduct,
                                         "PX0480U",
                                         "Maker",
                                         sim::SimRole::Keyboard,
                                         keyboard,
                                         {},
                                         0}}};
  sim::SimDriverConnector driverConnector{keyboard};
  test::FakeClock clock;
  CUSBport usb{hid, clock};
  CKBIO driver;
};

TEST_F(SimulatedKeyboard, UsbReadBringsTheWholeMemory) {
  keyboard->Memory() = RandomImage(1);
  ASSERT_TRUE(OpenUsb());
  // Starts zeroed while the keyboard holds random bytes, so a package that was not copied makes
  // the comparison fail.
  ImageBytes image{};
  UsbPackageOps ops(usb, clock);
  TransferSession session(TransferKind::UsbRead, ops, image);
  EXPECT_EQ(Run(session), TickResult::Completed);
  EXPECT_EQ(session.Count(), kPackageCount);
  EXPECT_EQ(image, keyboard->Memory());
  EXPECT_EQ(Sleeps(kReadCommandWaitMs), 1 + kPackageCount);  // the lookup's probe and each package
  usb.CloseHIDDevice();
  EXPECT_EQ(hid.OpenHandles(), 0);
}

TEST_F(SimulatedKeyboard, UsbWriteStoresTheWholeImage) {
  ImageBytes image = RandomImage(2);
  ASSERT_TRUE(OpenUsb());
  UsbPackageOps ops(usb, clock, &driver);
  TransferSession session(TransferKind::UsbWrite, ops, image);
  EXPECT_EQ(Run(session), TickResult::Completed);
  EXPECT_EQ(keyboard->Memory(), image);
  EXPECT_EQ(keyboard->PackagesWritten(), kPackageCount);
  EXPECT_EQ(Sleeps(kWriteSettleMs), kPackageCount);
  EXPECT_EQ(keyboard->StatusCalls(), kPackageCount);  // after each package, on NT
}

TEST_F(SimulatedKeyboard, DriverWriteThenReadBack) {
  ImageBytes image = RandomImage(3);
  DriverPackageOps ops(driver);
  TransferSession write(TransferKind::DriverWrite, ops, image);
  EXPECT_EQ(Run(write), TickResult::Completed);
  EXPECT_EQ(keyboard->Memory(), image);
  // Checked before the read session starts, so the count covers the write alone: one status call
  // per package.
  EXPECT_EQ(keyboard->StatusCalls(), kPackageCount);

  ImageBytes readBack{};
  TransferSession read(TransferKind::DriverRead, ops, readBack);
  EXPECT_EQ(Run(read), TickResult::Completed);
  EXPECT_EQ(readBack, image);
  EXPECT_EQ(keyboard->PackagesRead(), kPackageCount);
}

// A fault ends the transfer with the number of the package that failed.
TEST_F(SimulatedKeyboard, FaultsEndWithTheirPackageCount) {
  // count is the expected session.Count() at the end. Packages are numbered from 0, so a count of
  // 10 means packages 0 to 9 went through and package 10 is the one that failed.
  struct Case {
    const char* what;
    TransferKind kind;
    std::function<void(sim::SimFaults&)> fault;
    bool openUsb;
    TickResult last;
    int count;
  };
  const Case cases[] = {
      {"USB read, package 10 with a wrong checksum", TransferKind::UsbRead,
       [](sim::SimFaults& f) { f.badChecksumPackages = {10}; }, true, TickResult::GaveUp, 10},
      {"USB read, unplugged after package 20", TransferKind::UsbRead,
       [](sim::SimFaults& f) { f.unplugAfterPackage = 20; }, true, TickResult::GaveUp, 21},
      {"USB read, short reports", TransferKind::UsbRead,
       [](sim::SimFaults& f) { f.shortReportLength = 8; }, true, TickResult::GaveUp, 0},
      {"USB read, four failed reports", TransferKind::UsbRead,
       [](sim::SimFaults& f) {
         f.failGetFeature = {15, 100, 200, 300};
       },
       true, TickResult::Completed, 64},
      // Package 20 is stored but its poll goes unanswered; the repeats then fail.
      {"USB write, unplugged after package 20", TransferKind::UsbWrite,
       [](sim::SimFaults& f) { f.unplugAfterPackage = 20; }, true, TickResult::GaveUp, 20},
      {"USB write, poll never answers", TransferKind::UsbWrite,
       [](sim::SimFaults& f) { f.pollFails = true; }, true, TickResult::GaveUp, 0},
      {"USB write, no device open", TransferKind::UsbWrite, [](sim::SimFaults&) {}, false,
       TickResult::GaveUp, 0},
      {"driver write, four scattered failures", TransferKind::DriverWrite,
       [](sim::SimFaults& f) {
         f.failDriverWrite = {3, 7, 11, 15};
       },
       false, TickResult::Completed, 64},
      {"driver write, a fifth failure", TransferKind::DriverWrite,
       [](sim::SimFaults& f) {
         // The fifth failure ends the transfer although successes lie between the failures. The
         // numbers are write calls counted from 1: the 59 calls before the 60th include 4
         // failures, so 55 packages are stored and the count stays at 55.
         f.failDriverWrite = {3, 7, 11, 15, 60};
       },
       false, TickResult::GaveUp, 55},
      {"driver read, no keyboard answering", TransferKind::DriverRead,
       [](sim::SimFaults& f) { f.driverStatus = 1; }, false, TickResult::GaveUp, 0},
  };
  for (const Case& c : cases) {
    // A fresh keyboard, backend and connector for each case keep faults and call counters from
    // carrying over to the next one.
    auto faulty = std::make_shared<sim::KeyboardSim>();
    sim::SimHidBackend faultyHid{{sim::SimDevice{"/dev/hidraw1",
                                                 kVendor,
                                                 kProduct,
                                                 "PX0480U",
                                                 "Maker",
                                                 sim::SimRole::Keyboard,
                                                 faulty,
                                                 {},
                                                 0}}};
    sim::SimDriverConnector faultyDriver{faulty};
    CUSBport port(faultyHid, clock);
    port.SetLookup(0, kProductPrefix, kVendor, kProduct);
    if (c.openUsb) {
      // A failed ASSERT leaves the whole test, so the remaining cases would not run; the streamed
      // text tells which case stopped it.
      ASSERT_TRUE(port.GetDeviceFullPath()) << c.what;
      ASSERT_TRUE(port.OpenHIDDevice()) << c.what;
    }
    // Faults start after the lookup, whose probe makes 9 get-feature calls.
    c.fault(faulty->Faults());
    CKBIO link(faultyDriver, &test::NtVersion);
    link.OpenDriver();
    UsbPackageOps usbOps(port, clock);
    DriverPackageOps driverOps(link);
    const bool overUsb = c.kind == TransferKind::UsbRead || c.kind == TransferKind::UsbWrite;
    ImageBytes image = RandomImage(4);
    // The cast gives both branches the common base type. Without it the conditional would not
    // compile, because neither ops class converts to the other.
    TransferSession session(c.kind, overUsb ? static_cast<PackageOps&>(usbOps) : driverOps, image);
    EXPECT_EQ(Run(session), c.last) << c.what;
    EXPECT_EQ(session.Count(), c.count) << c.what;
  }
}

class SimulatedKeyboardOn9x : public SimulatedKeyboard {
 protected:
  SimulatedKeyboardOn9x() : SimulatedKeyboard(&test::Win9xVersion) {}
};

// The fixture's constructor has already called OpenDriver by now, yet the connector must report no
// opens: on this platform the driver route gives up at package 0 without touching the device.
TEST_F(SimulatedKeyboardOn9x, DriverTransfersEndWithoutCallingTheDriver) {
  ImageBytes image{};
  DriverPackageOps ops(driver);
  for (TransferKind kind : {TransferKind::DriverRead, TransferKind::DriverWrite}) {
    TransferSession session(kind, ops, image);
    EXPECT_EQ(Run(session), TickResult::GaveUp);
    EXPECT_EQ(session.Count(), 0);
  }
  EXPECT_EQ(keyboard->StatusCalls() + keyboard->PackagesRead() + keyboard->PackagesWritten(), 0);
  EXPECT_EQ(driverConnector.Opens(), 0);
}

}  // namespace
}  // namespace zeph
