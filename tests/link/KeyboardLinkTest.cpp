/*
 * Checks how KeyboardLink chooses between a USB keyboard and the port driver, with both simulated.
 * Detection looks for USB first and turns to the driver only if that finds nothing, and the
 * operating system version then decides whether the driver is asked at all. The tests read back
 * the link kind, port name and driver status that detection leaves behind.
 */
#include <gtest/gtest.h>

#include "link/KeyboardLink.h"
#include "tests/link/SimPortDriver.h"
#include "tests/link/SimUsbKeyboards.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestOsVersions.h"

namespace zeph {
namespace {

const LinkSettings kSettings{test::kTestVendorId, test::kTestProductId, "/unused", ""};

TEST(KeyboardDetection, WhichLinkIsFound) {
  struct Case {
    const char* what;
    bool usbKeyboard;
    OsVersionQuery version;
    int driverStatus;  // 0 keyboard present, 1 none answering, 2 driver unreachable
    LinkKind kind;
    const char* portName;
    int driverOpens;
    int lastStatus;
    std::optional<int> platformId;
  };
  // On 9x the driver is accepted without being opened, even though status 2 makes it unreachable
  // here. A last status of 0 together with no opens therefore means that the driver was not asked,
  // not that it reported a keyboard.
  const Case cases[] = {
      {"USB keyboard, driver never asked", true, &test::NtVersion, 0, LinkKind::Usb, "USB", 0, 0,
       std::nullopt},
      {"driver keyboard", false, &test::NtVersion, 0, LinkKind::Driver, "PS2", 1, 0, kPlatformNt},
      {"driver without keyboard", false, &test::NtVersion, 1, LinkKind::None, "No", 1, 1,
       kPlatformNt},
      {"driver not installed", false, &test::NtVersion, 2, LinkKind::None, "No", 1, 2, kPlatformNt},
      {"9x: the driver at once", false, &test::Win9xVersion, 2, LinkKind::Driver, "PS2", 0, 0,
       kPlatformWin9x},
      {"failed version query", false, &test::FailedVersion, 0, LinkKind::None, "No", 0, 0,
       std::nullopt},
  };
  for (const Case& c : cases) {
    // New simulations for each case, so the open counts start at zero.
    test::SimUsbKeyboards usb;
    if (c.usbKeyboard)
      usb.Add("/dev/hidraw3");
    test::SimPortDriver driver;
    driver.SetStatus(c.driverStatus);
    test::FakeClock clock;
    KeyboardLink link(usb.hid, driver.connector, clock, kSettings, c.version);

    EXPECT_EQ(link.Detection(), c.kind) << c.what;
    EXPECT_EQ(link.Kind(), c.kind) << c.what;
    EXPECT_EQ(link.PortName(), c.portName) << c.what;
    EXPECT_EQ(driver.simulated.Opens(), c.driverOpens) << c.what;
    EXPECT_EQ(link.LastDriverStatus(), c.lastStatus) << c.what;
    EXPECT_EQ(link.DriverPlatformId(), c.platformId) << c.what;
    EXPECT_EQ(link.VersionQueryFailed(), c.version == &test::FailedVersion) << c.what;
  }
}

TEST(KeyboardDetection, LookupUsesTheSettingsIdentifiersAndPrefix) {
  test::SimUsbKeyboards usb;
  test::SimPortDriver driver;
  test::FakeClock clock;
  sim::SimDevice& device = usb.Add("kb");
  device.vendorId = 0x1209;
  device.productId = 0x0001;

  // These settings carry the usual test identifiers, so the device with changed ones must not be
  // found.
  KeyboardLink standard(usb.hid, driver.connector, clock, kSettings, &test::NtVersion);
  EXPECT_FALSE(standard.UsbDetection());

  KeyboardLink configured(usb.hid, driver.connector, clock, LinkSettings{0x1209, 0x0001, "", ""},
                          &test::NtVersion);
  configured.SetOsCode(kKeyboardInterfaceOsCode);
  EXPECT_TRUE(configured.UsbDetection());
  EXPECT_EQ(configured.Usb().ChosenPath(), "kb");

  // The identifiers still match, but the product no longer has the prefix.
  usb.Device("kb").product = "PX0410U";
  EXPECT_FALSE(configured.UsbDetection());
  // A failed USB detection resets the port name that the success before it had set, unlike a
  // failed driver detection.
  EXPECT_EQ(configured.PortName(), "No");
}

TEST(KeyboardDetection, FailedDriverDetectionLeavesThePortName) {
  test::SimUsbKeyboards usb;
  usb.Add("kb");
  test::SimPortDriver driver;
  driver.SetStatus(2);
  test::FakeClock clock;
  KeyboardLink link(usb.hid, driver.connector, clock, kSettings, &test::NtVersion);
  ASSERT_TRUE(link.UsbDetection());
  EXPECT_FALSE(link.DriverDetection());
  // The failure changes the driver status and leaves the name from the USB detection in place.
  EXPECT_EQ(link.PortName(), "USB");
  EXPECT_EQ(link.LastDriverStatus(), kDriverUnreachable);

  // The driver comes back.
  driver.SetStatus(0);
  EXPECT_TRUE(link.DriverDetection());
  EXPECT_EQ(link.LastDriverStatus(), kKeyboardPresent);
  EXPECT_EQ(link.PortName(), "PS2");
}

TEST(KeyboardDetection, ADeniedKeyboardIsNamedWhenNothingIsFound) {
  test::SimUsbKeyboards usb;
  usb.Add("/dev/hidraw7").role = sim::SimRole::Denied;
  test::SimPortDriver driver;
  // The driver must fail too, or detection would end with a driver keyboard and not with None.
  driver.SetStatus(2);
  test::FakeClock clock;
  KeyboardLink link(usb.hid, driver.connector, clock, kSettings, &test::NtVersion);
  EXPECT_EQ(link.Detection(), LinkKind::None);
  // The path comes through from the USB lookup even though the driver was tried after it.
  EXPECT_EQ(link.DeniedPath(), "/dev/hidraw7");
}

}  // namespace
}  // namespace zeph
