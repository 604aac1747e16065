#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/TransferSession.h"
#include "tests/link/FakeDriver.h"
#include "tests/link/FakeHid.h"

namespace zeph {
namespace {

class UsbWriteSteps : public ::testing::Test {
 protected:
  UsbWriteSteps() {
    usb.SetLookup(0, kProductPrefix, test::kTestVendorId, test::kTestProductId);
    EXPECT_TRUE(usb.GetDeviceFullPath());
    EXPECT_TRUE(usb.OpenHIDDevice());
    events.clear();
    device.sent.clear();
  }
  int StatusQueries() const {
    int queries = 0;
    for (const DriverBuffer& input : driverConnector.state.inputs)
      queries += input[kDriverCommandOffset] == kDriverStatus ? 1 : 0;
    return queries;
  }

  std::vector<std::string> events;
  test::FakeHidBackend hid;
  test::FakeDevice& device = [this]() -> test::FakeDevice& {
    test::FakeDevice& added = hid.Add("kb");
    added.events = &events;
    return added;
  }();
  test::EventClock clock{events};
  CUSBport usb{hid, clock};
  test::FakeDriverConnector driverConnector;
  std::uint8_t package[kPackageSize] = {1, 2, 3};
};

TEST_F(UsbWriteSteps, WrittenPackageIsFollowedByTheWaitTheChecksAndThePoll) {
  UsbPackageOps ops(usb, clock);
  EXPECT_EQ(ops.Write(4, package), PackageOutcome::Moved);
  std::vector<std::string> expected(10, "send");
  expected.insert(expected.end(), {"sleep 250", "manufacturer", "product", "attributes", "get"});
  EXPECT_EQ(events, expected);
  EXPECT_EQ(device.sent[1], EncodeWriteReports(package)[0]);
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
    device.sent.clear();
    device.getCalls = 0;
    device.failSend = c.failSend;
    device.failGet = c.failGet;
    driverConnector.state.inputs.clear();
    std::unique_ptr<CKBIO> driver;
    if (c.platform != nullptr) {
      driver = std::make_unique<CKBIO>(driverConnector, c.platform);
      driver->OpenDriver();
    }
    UsbPackageOps ops(usb, clock, driver.get());
    EXPECT_EQ(ops.Write(0, package), c.outcome) << c.what;
    EXPECT_EQ(StatusQueries(), c.statusQueries) << c.what;
  }
}

TEST(DriverPackageSteps, PackagesMoveOnlyOnNt) {
  test::FakeDriverConnector connector;
  std::uint8_t package[kPackageSize] = {9, 8, 7};

  CKBIO win9x(connector, &test::Win9xVersion);
  ASSERT_TRUE(win9x.OpenDriver());
  DriverPackageOps on9x(win9x);
  EXPECT_EQ(on9x.Write(0, package), PackageOutcome::Failed);
  EXPECT_EQ(on9x.Read(0, package), PackageOutcome::Failed);
  EXPECT_TRUE(connector.state.inputs.empty());

  CKBIO nt(connector, &test::NtVersion);
  ASSERT_TRUE(nt.OpenDriver());
  DriverPackageOps onNt(nt);
  EXPECT_EQ(onNt.Write(5, package), PackageOutcome::Moved);
  ASSERT_EQ(connector.state.inputs.size(), 2u);
  EXPECT_EQ(connector.state.inputs[0][kDriverCommandOffset], kDriverWritePackage);
  EXPECT_EQ(connector.state.inputs[0][2], 7);
  EXPECT_EQ(connector.state.inputs[1][kDriverCommandOffset], kDriverStatus);

  connector.state.bytesReturned = 0;
  EXPECT_EQ(onNt.Write(5, package), PackageOutcome::Failed);
  EXPECT_EQ(connector.state.inputs.size(), 3u);  // no status after a refused package
  EXPECT_EQ(onNt.Read(5, package), PackageOutcome::Failed);
  EXPECT_EQ(package[0], 9);
}

}  // namespace
}  // namespace zeph
