#include <gtest/gtest.h>

#include "link/KeyboardLink.h"
#include "tests/link/FakeDriver.h"
#include "tests/link/FakeHid.h"
#include "tests/support/FakeClock.h"

namespace zeph {
namespace {

const LinkSettings kSettings{test::kTestVendorId, test::kTestProductId, "/unused", ""};

TEST(KeyboardDetection, WhichLinkIsFound) {
  struct Case {
    const char* what;
    bool usbKeyboard;
    OsVersionQuery version;
    bool driverReachable;
    std::uint32_t statusBytes;  // 0: no keyboard answers behind the driver
    LinkKind kind;
    const char* portName;
    int driverOpens;
    int lastStatus;
    std::optional<int> platformId;
  };
  const Case cases[] = {
      {"USB keyboard, driver never asked", true, &test::NtVersion, true, 48, LinkKind::Usb, "USB",
       0, 0, std::nullopt},
      {"driver keyboard", false, &test::NtVersion, true, 48, LinkKind::Driver, "PS2", 1, 0,
       kPlatformNt},
      {"driver without keyboard", false, &test::NtVersion, true, 0, LinkKind::None, "No", 1, 1,
       kPlatformNt},
      {"driver not installed", false, &test::NtVersion, false, 48, LinkKind::None, "No", 1, 2,
       kPlatformNt},
      {"9x: the driver at once", false, &test::Win9xVersion, false, 0, LinkKind::Driver, "PS2", 0,
       0, kPlatformWin9x},
      {"failed version query", false, &test::FailedVersion, true, 48, LinkKind::None, "No", 0, 0,
       std::nullopt},
  };
  for (const Case& c : cases) {
    test::FakeHidBackend hid;
    if (c.usbKeyboard)
      hid.Add("/dev/hidraw3");
    test::FakeDriverConnector driver;
    driver.state.reachable = c.driverReachable;
    driver.state.bytesReturned = c.statusBytes;
    test::FakeClock clock;
    KeyboardLink link(hid, driver, clock, kSettings, c.version);

    EXPECT_EQ(link.Detection(), c.kind) << c.what;
    EXPECT_EQ(link.Kind(), c.kind) << c.what;
    EXPECT_EQ(link.PortName(), c.portName) << c.what;
    EXPECT_EQ(driver.state.opens, c.driverOpens) << c.what;
    EXPECT_EQ(link.LastDriverStatus(), c.lastStatus) << c.what;
    EXPECT_EQ(link.DriverPlatformId(), c.platformId) << c.what;
    EXPECT_EQ(link.VersionQueryFailed(), c.version == &test::FailedVersion) << c.what;
  }
}

TEST(KeyboardDetection, LookupUsesTheSettingsIdentifiersAndPrefix) {
  test::FakeHidBackend hid;
  test::FakeDriverConnector driver;
  test::FakeClock clock;
  test::FakeDevice& device = hid.Add("kb");
  device.vendorId = 0x1209;
  device.productId = 0x0001;

  KeyboardLink standard(hid, driver, clock, kSettings, &test::NtVersion);
  EXPECT_FALSE(standard.UsbDetection());

  KeyboardLink configured(hid, driver, clock, LinkSettings{0x1209, 0x0001, "", ""},
                          &test::NtVersion);
  configured.SetOsCode(kKeyboardInterfaceOsCode);
  EXPECT_TRUE(configured.UsbDetection());
  EXPECT_EQ(configured.Usb().ChosenPath(), "kb");

  device.product = L"PX0410U";
  EXPECT_FALSE(configured.UsbDetection());
  EXPECT_EQ(configured.PortName(), "No");
}

TEST(KeyboardDetection, FailedDriverDetectionLeavesThePortName) {
  test::FakeHidBackend hid;
  hid.Add("kb");
  test::FakeDriverConnector driver;
  driver.state.reachable = false;
  test::FakeClock clock;
  KeyboardLink link(hid, driver, clock, kSettings, &test::NtVersion);
  ASSERT_TRUE(link.UsbDetection());
  EXPECT_FALSE(link.DriverDetection());
  EXPECT_EQ(link.PortName(), "USB");
  EXPECT_EQ(link.LastDriverStatus(), kDriverUnreachable);

  // The driver comes back.
  driver.state.reachable = true;
  EXPECT_TRUE(link.DriverDetection());
  EXPECT_EQ(link.LastDriverStatus(), kKeyboardPresent);
  EXPECT_EQ(link.PortName(), "PS2");
}

TEST(KeyboardDetection, ADeniedKeyboardIsNamedWhenNothingIsFound) {
  test::FakeHidBackend hid;
  hid.Add("/dev/hidraw7").openError = HidOpenError::PermissionDenied;
  test::FakeDriverConnector driver;
  driver.state.reachable = false;
  test::FakeClock clock;
  KeyboardLink link(hid, driver, clock, kSettings, &test::NtVersion);
  EXPECT_EQ(link.Detection(), LinkKind::None);
  EXPECT_EQ(link.DeniedPath(), "/dev/hidraw7");
}

}  // namespace
}  // namespace zeph
