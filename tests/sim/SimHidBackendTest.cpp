/*
 * Tests the simulated HID backend from listing devices, through opening them by role, to what the
 * handles answer. FourDevices gives each test a fresh system, and the test keeps a share of its
 * keyboard so that it can set faults or look at the memory while handles from the backend use the
 * same object. Transfers follow the order the keyboard expects, a command report first and then
 * the data reports. The last test puts the CUSBport link on top and moves an image both ways.
 */
#include <gtest/gtest.h>

#include <random>

#include "link/CUSBport.h"
#include "sim/SimHidBackend.h"
#include "tests/support/FakeClock.h"

namespace zeph::sim {
namespace {

constexpr std::uint16_t kVendor = 0x0D3D;
constexpr std::uint16_t kProduct = 0x0480;

// A keyboard behind a look-alike that never answers, plus two devices that
// do not open.
struct FourDevices {
  // Must stay declared before the backend: members are initialized in the order of declaration,
  // and the device list below copies this pointer.
  std::shared_ptr<KeyboardSim> keyboard = std::make_shared<KeyboardSim>();
  SimHidBackend backend{{
      {"/dev/hidraw3",
       kVendor,
       kProduct,
       "PX0480U Look-alike",
       "Maker",
       SimRole::Silent,
       nullptr,
       {},
       0},
      {"/dev/hidraw1",
       kVendor,
       kProduct,
       "PX0480U \xE9",
       "Maker \xFF",
       SimRole::Keyboard,
       keyboard,
       {},
       0},
      {"/dev/hidraw0", 0x046D, 0xC52B, "Receiver", "Other", SimRole::Denied, nullptr, {}, 0},
      {"/dev/hidraw2", kVendor, kProduct, "PX0480U", "Maker", SimRole::Unopenable, nullptr, {}, 0},
  }};
};

TEST(SimHidBackend, ListsDevicesInOrderAndOpensThemByRole) {
  FourDevices system;
  std::vector<HidDeviceEntry> listed;
  ASSERT_TRUE(system.backend.Enumerate(listed));
  ASSERT_EQ(listed.size(), 4u);
  // The order is that of the device list, not of the paths, so hidraw3 comes first. Tests of the
  // device search depend on the look-alike being met before the keyboard.
  const char* order[] = {"/dev/hidraw3", "/dev/hidraw1", "/dev/hidraw0", "/dev/hidraw2"};
  for (std::size_t i = 0; i < listed.size(); ++i)
    EXPECT_EQ(listed[i].path, order[i]);
  EXPECT_EQ(listed[2].vendorId, 0x046D);
  EXPECT_EQ(listed[2].productId, 0xC52B);

  struct Case {
    const char* path;
    HidOpenError error;
  };
  // A path that is not in the list, hidraw9, gives the same error as a device that does not open;
  // only a denied one is told apart.
  const Case cases[] = {
      {"/dev/hidraw3", HidOpenError::None},
      {"/dev/hidraw1", HidOpenError::None},
      {"/dev/hidraw0", HidOpenError::PermissionDenied},
      {"/dev/hidraw2", HidOpenError::Failed},
      {"/dev/hidraw9", HidOpenError::Failed},
  };
  for (const Case& c : cases) {
    // Starts as a failure, so None can only come from Open setting it, also when it succeeds.
    HidOpenError error = HidOpenError::Failed;
    const auto handle = system.backend.Open(c.path, error);
    EXPECT_EQ(error, c.error) << c.path;
    EXPECT_EQ(handle != nullptr, c.error == HidOpenError::None) << c.path;
  }

  system.backend.failEnumerate = true;
  EXPECT_FALSE(system.backend.Enumerate(listed));
}

TEST(SimHidBackend, HandlesAnswerWidenedStringsAndAttributes) {
  FourDevices system;
  HidOpenError error;
  const auto handle = system.backend.Open("/dev/hidraw1", error);
  ASSERT_NE(handle, nullptr);
  std::wstring product, manufacturer;
  ASSERT_TRUE(handle->GetProductString(product));
  ASSERT_TRUE(handle->GetManufacturerString(manufacturer));
  // Bytes above 0x7F become the characters of the same number, not negative ones.
  EXPECT_EQ(product, std::wstring(L"PX0480U \u00E9"));
  // As a signed char the byte 0xFF is -1, and widening that directly would give a huge or negative
  // character instead of 0xFF.
  EXPECT_EQ(manufacturer, std::wstring(L"Maker \u00FF"));
  HidAttributes attributes;
  ASSERT_TRUE(handle->GetAttributes(attributes));
  EXPECT_EQ(attributes.vendorId, kVendor);
  EXPECT_EQ(attributes.productId, kProduct);
}

TEST(SimHidBackend, FailingQueriesSayThatTheyFailed) {
  struct Case {
    bool failStrings;
    bool failAttributes;
  };
  // Each fault is set alone and then both together, which shows that neither one changes the
  // answer to the other query.
  for (const Case& c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
    FourDevices system;
    system.keyboard->Faults().failStrings = c.failStrings;
    system.keyboard->Faults().failAttributes = c.failAttributes;
    HidOpenError error;
    const auto handle = system.backend.Open("/dev/hidraw1", error);
    ASSERT_NE(handle, nullptr);
    std::wstring text;
    HidAttributes attributes;
    EXPECT_EQ(handle->GetProductString(text), !c.failStrings);
    EXPECT_EQ(handle->GetManufacturerString(text), !c.failStrings);
    EXPECT_EQ(handle->GetAttributes(attributes), !c.failAttributes);
    // The silent look-alike has no keyboard and is not touched by its faults.
    const auto silent = system.backend.Open("/dev/hidraw3", error);
    ASSERT_NE(silent, nullptr);
    EXPECT_TRUE(silent->GetProductString(text));
    EXPECT_TRUE(silent->GetAttributes(attributes));
  }
}

TEST(SimHidBackend, ASilentDeviceTakesReportsButNeverAnswers) {
  FourDevices system;
  HidOpenError error;
  const auto silent = system.backend.Open("/dev/hidraw3", error);
  ASSERT_NE(silent, nullptr);
  const HidReport command = CommandReport(kReadPackageCommand, 0);
  EXPECT_TRUE(silent->SendFeatureReport(command.data(), command.size()));
  HidReport answer{};
  // Sending succeeds on such a device, so a caller learns that nothing is there only when it asks
  // for the answer.
  EXPECT_EQ(silent->GetFeatureReport(answer.data(), answer.size()), -1);
  EXPECT_EQ(system.keyboard->SetFeatureCalls(), 0) << "the keyboard heard nothing";
}

TEST(SimHidBackend, CountsOpenedAndClosedHandles) {
  FourDevices system;
  HidOpenError error;
  auto first = system.backend.Open("/dev/hidraw1", error);
  {
    auto second = system.backend.Open("/dev/hidraw3", error);
    system.backend.Open("/dev/hidraw0", error);  // denied: never opened
    // The denied open returns no handle and is counted neither as open nor as opened.
    EXPECT_EQ(system.backend.OpenHandles(), 2);
  }
  // The second handle has just left its scope while the first is still held: two opened, one
  // closed, one remaining.
  EXPECT_EQ(system.backend.OpenedHandles(), 2);
  EXPECT_EQ(system.backend.ClosedHandles(), 1);
  first.reset();
  EXPECT_EQ(system.backend.OpenHandles(), 0);
}

TEST(SimHidBackend, AnUnpluggedKeyboardIsGoneFromEveryCall) {
  FourDevices system;
  // The keyboard disappears once package 0 is complete. The reports that carry this package are
  // still accepted, which is why the sends below must succeed; only calls after them fail, also on
  // the handle that was opened before.
  system.keyboard->Faults().unplugAfterPackage = 0;
  HidOpenError error;
  const auto handle = system.backend.Open("/dev/hidraw1", error);
  ASSERT_NE(handle, nullptr);
  const std::uint8_t package[kPackageSize] = {};
  const HidReport command = CommandReport(kWritePackageCommand, 0);
  ASSERT_TRUE(handle->SendFeatureReport(command.data(), command.size()));
  for (const HidReport& report : EncodeWriteReports(package))
    ASSERT_TRUE(handle->SendFeatureReport(report.data(), report.size()));
  ASSERT_TRUE(system.keyboard->Unplugged());

  std::wstring text;
  HidAttributes attributes;
  EXPECT_FALSE(handle->GetProductString(text));
  EXPECT_FALSE(handle->GetManufacturerString(text));
  EXPECT_FALSE(handle->GetAttributes(attributes));
  EXPECT_EQ(system.backend.Open("/dev/hidraw1", error), nullptr);
  std::vector<HidDeviceEntry> listed;
  ASSERT_TRUE(system.backend.Enumerate(listed));
  // The other three devices stay listed, and listing itself still succeeds.
  ASSERT_EQ(listed.size(), 3u);
  for (const HidDeviceEntry& entry : listed)
    EXPECT_NE(entry.path, "/dev/hidraw1");
}

// The PC's own link class finds the keyboard behind the silent look-alike and
// moves a whole image in both directions.
TEST(SimHidBackend, CarriesAWholeImageForTheUsbLink) {
  FourDevices system;
  test::FakeClock clock;
  CUSBport port(system.backend, clock);
  port.SetLookup(0, kProductPrefix, kVendor, kProduct);
  // The look-alike comes first and has the same product prefix and identifiers, so choosing by
  // these alone would give hidraw3. The search must also leave no handle open behind it.
  ASSERT_TRUE(port.GetDeviceFullPath());
  EXPECT_EQ(port.ChosenPath(), "/dev/hidraw1");
  EXPECT_EQ(system.backend.OpenHandles(), 0);

  ImageBytes image{};
  // The fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 generator(11);
  for (std::uint8_t& byte : image)
    byte = static_cast<std::uint8_t>(generator());
  ASSERT_TRUE(port.OpenHIDDevice());
  // Package n covers the 32 bytes from n * 32, so the 64 packages fill the 2048 bytes. The poll
  // after each one checks that the keyboard still answers before the next is sent.
  for (int n = 0; n < kPackageCount; ++n) {
    ASSERT_TRUE(port.SetHIDBlockData(static_cast<std::uint8_t>(n), image.data() + n * kPackageSize))
        << n;
    ASSERT_TRUE(port.PollHIDFeature()) << n;
  }
  EXPECT_EQ(system.keyboard->Memory(), image);

  // Changes the last byte behind the link's back. The comparison below then holds only if the link
  // really reads from the keyboard, up to the end of package 63, and does not return what it
  // wrote.
  system.keyboard->Memory()[2047] ^= 0xFF;
  ImageBytes readBack{};
  for (int n = 0; n < kPackageCount; ++n) {
    ASSERT_TRUE(
        port.GetHIDBlockData(static_cast<std::uint8_t>(n), readBack.data() + n * kPackageSize))
        << n;
  }
  port.CloseHIDDevice();
  EXPECT_EQ(readBack, system.keyboard->Memory());
  EXPECT_EQ(system.backend.OpenHandles(), 0);
}

}  // namespace
}  // namespace zeph::sim
