#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/CUSBport.h"
#include "tests/link/FakeHid.h"
#include "tests/support/FakeClock.h"

namespace zeph {
namespace {

using test::FakeDevice;
using test::kTestProductId;
using test::kTestVendorId;

TEST(NarrowDeviceString, KeepsLowBytesUpToZeroAndLimit) {
  struct Case {
    std::wstring text;
    std::size_t limit;
    std::string expected;
  };
  const Case cases[] = {
      {L"PX0480U", kDeviceStringLimit, "PX0480U"},
      {std::wstring{wchar_t(0x4150), wchar_t(0x0158)}, kDeviceStringLimit, "PX"},
      {std::wstring(L"AB\0CD", 5), kDeviceStringLimit, "AB"},
      {std::wstring(60, L'x'), kDeviceStringLimit, std::string(51, 'x')},
      {L"PX0480U", 3, "PX0"},
      {L"", kDeviceStringLimit, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NarrowDeviceString(c.text, c.limit), c.expected) << c.expected;
}

class UsbLookup : public ::testing::Test {
 protected:
  UsbLookup() { usb.SetLookup(0, kProductPrefix, kTestVendorId, kTestProductId); }

  // Every lookup must close every handle it opened, whatever it found.
  bool Lookup() {
    const bool found = usb.GetDeviceFullPath();
    EXPECT_EQ(hid.openHandles, 0);
    EXPECT_FALSE(usb.IsOpen());
    return found;
  }
  static int ReadProbes(const FakeDevice& device) {
    int probes = 0;
    for (const HidReport& report : device.sent)
      probes += report[1] == kReadPackageCommand ? 1 : 0;
    return probes;
  }

  test::FakeHidBackend hid;
  test::FakeClock clock;
  CUSBport usb{hid, clock};
};

TEST_F(UsbLookup, ProductStringAndIdentifiersDecide) {
  struct Case {
    std::wstring product;
    std::uint16_t vendorId;
    std::uint16_t productId;
    bool matches;
  };
  const Case cases[] = {
      {L"PX0480U", kTestVendorId, kTestProductId, true},
      {L"PX0480U-Keyboard", kTestVendorId, kTestProductId, true},
      {L"PX0480", kTestVendorId, kTestProductId, false},
      {L"px0480u", kTestVendorId, kTestProductId, false},
      {L"XPX0480U", kTestVendorId, kTestProductId, false},
      {L"PX0480U", kTestVendorId + 1, kTestProductId, false},
      {L"PX0480U", kTestVendorId, kTestProductId + 1, false},
  };
  for (const Case& c : cases) {
    FakeDevice& device = hid.Add("/dev/hidraw" + std::to_string(hid.devices.size()));
    device.product = c.product;
    device.vendorId = c.vendorId;
    device.productId = c.productId;
    EXPECT_EQ(usb.CheckPathAttributes(device.path), c.matches)
        << NarrowDeviceString(c.product) << " " << c.vendorId << ":" << c.productId;
    EXPECT_EQ(hid.openHandles, 0);
  }
}

TEST_F(UsbLookup, FailedAttributesNeverMatchFailedStringsReadEmpty) {
  FakeDevice& noAttributes = hid.Add("a");
  noAttributes.attributesFail = true;
  FakeDevice& noStrings = hid.Add("b");
  noStrings.stringsFail = true;
  EXPECT_FALSE(usb.CheckPathAttributes("a"));
  EXPECT_EQ(usb.Product(), "PX0480U Keyboard");
  EXPECT_FALSE(usb.CheckPathAttributes("b"));
  EXPECT_EQ(usb.Product(), "");
  EXPECT_EQ(usb.Manufacturer(), "");
  EXPECT_FALSE(usb.CheckPathAttributes("missing"));
}

TEST_F(UsbLookup, FirstKeyboardInEnumerationOrderThatReadsPackageZeroIsChosen) {
  FakeDevice& mouse = hid.Add("/dev/hidraw0");
  mouse.product = L"Optical Mouse";
  mouse.vendorId = 0x046D;
  FakeDevice& badRead = hid.Add("/dev/hidraw1");
  badRead.checksumFlip = 0x10;
  hid.Add("/dev/hidraw2");
  hid.Add("/dev/hidraw3");

  EXPECT_TRUE(Lookup());
  EXPECT_EQ(usb.MatchCount(), 3u);
  EXPECT_EQ(usb.Candidates(),
            (std::vector<std::string>{"/dev/hidraw1", "/dev/hidraw2", "/dev/hidraw3"}));
  EXPECT_EQ(usb.ChosenPath(), "/dev/hidraw2");
  EXPECT_EQ(ReadProbes(mouse), 0);
  EXPECT_EQ(ReadProbes(hid.devices[1]), 1);
  EXPECT_EQ(ReadProbes(hid.devices[3]), 0);
  EXPECT_EQ(usb.FoundPath(), "/dev/hidraw3");
}

TEST_F(UsbLookup, DevicesFailingTheProbeAreSkipped) {
  FakeDevice& failedGet = hid.Add("a");
  failedGet.failGet = {2};
  FakeDevice& shortReports = hid.Add("b");
  shortReports.answerLength = 8;
  FakeDevice& failedCommand = hid.Add("c");
  failedCommand.failSend = {1};
  FakeDevice& good = hid.Add("d");
  FakeDevice& after = hid.Add("e");
  EXPECT_TRUE(Lookup());
  EXPECT_EQ(usb.ChosenPath(), "d");
  EXPECT_EQ(good.opens, 2);  // the attribute check, then the probe
  EXPECT_EQ(ReadProbes(after), 0);

  failedGet.failGet.clear();
  failedGet.getCalls = 0;
  EXPECT_TRUE(Lookup());
  EXPECT_EQ(usb.ChosenPath(), "a");
}

TEST_F(UsbLookup, EleventhMatchIsCountedButNeverProbed) {
  for (int i = 0; i < 11; ++i)
    hid.Add("kb" + std::to_string(i)).checksumFlip = 1;
  EXPECT_FALSE(Lookup());
  EXPECT_EQ(usb.MatchCount(), 11u);
  ASSERT_EQ(usb.Candidates().size(), kCandidateLimit);
  EXPECT_EQ(usb.Candidates().back(), "kb9");
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(ReadProbes(hid.devices[i]), 1) << i;
  EXPECT_EQ(ReadProbes(hid.devices[10]), 0);
  // Each probe waits for the keyboard after its read command.
  EXPECT_EQ(clock.sleeps, std::vector<int>(10, kReadCommandWaitMs));
}

TEST_F(UsbLookup, NothingToFind) {
  EXPECT_FALSE(Lookup());
  EXPECT_EQ(usb.MatchCount(), 0u);

  hid.Add("kb");
  hid.enumerateFails = true;
  EXPECT_FALSE(Lookup());
  EXPECT_EQ(hid.devices[0].opens, 0);
}

TEST_F(UsbLookup, ALaterLookupStartsAfresh) {
  hid.Add("kb0");
  hid.Add("kb1");
  EXPECT_TRUE(Lookup());
  hid.devices[0].product = L"Other";
  hid.devices[1].product = L"Other";
  EXPECT_FALSE(Lookup());
  EXPECT_EQ(usb.MatchCount(), 0u);
  EXPECT_TRUE(usb.Candidates().empty());
}

TEST_F(UsbLookup, LongPathsAreCutInTheFoundPathOnly) {
  const std::string path = "/dev/" + std::string(300, 'p');
  hid.Add(path);
  EXPECT_TRUE(Lookup());
  EXPECT_EQ(usb.FoundPath(), path.substr(0, kFoundPathSize));
  EXPECT_EQ(usb.ChosenPath(), path);
  EXPECT_TRUE(usb.OpenHIDDevice());
}

TEST_F(UsbLookup, KeyboardThisUserMayNotOpenIsRememberedNotMatched) {
  FakeDevice& deniedOther = hid.Add("/dev/hidraw0");
  deniedOther.vendorId = 0x1234;
  deniedOther.openError = HidOpenError::PermissionDenied;
  FakeDevice& failed = hid.Add("/dev/hidraw1");
  failed.openError = HidOpenError::Failed;
  FakeDevice& denied = hid.Add("/dev/hidraw2");
  denied.openError = HidOpenError::PermissionDenied;

  EXPECT_FALSE(Lookup());
  EXPECT_EQ(usb.MatchCount(), 0u);
  EXPECT_EQ(usb.DeniedPath(), "/dev/hidraw2");

  denied.openError = HidOpenError::None;
  EXPECT_TRUE(Lookup());
  EXPECT_EQ(usb.DeniedPath(), "");
}

// Every code, the keyboard-interface one too, runs the HID lookup here.
TEST_F(UsbLookup, EveryOperatingSystemCodeUsesTheHidLookup) {
  hid.Add("kb");
  for (int osCode = 0; osCode <= 8; ++osCode) {
    usb.SetLookup(osCode, kProductPrefix, kTestVendorId, kTestProductId);
    EXPECT_TRUE(Lookup()) << osCode;
    EXPECT_EQ(usb.ChosenPath(), "kb");
  }
}

class UsbPackages : public ::testing::Test {
 protected:
  UsbPackages() {
    device.events = &events;
    usb.SetLookup(0, kProductPrefix, kTestVendorId, kTestProductId);
    EXPECT_TRUE(usb.GetDeviceFullPath());
    EXPECT_TRUE(usb.OpenHIDDevice());
    device.sent.clear();
    device.getCalls = 0;
    events.clear();
  }

  std::vector<std::string> events;
  test::FakeHidBackend hid;
  FakeDevice& device = hid.Add("keyboard");
  test::EventClock clock{events};
  CUSBport usb{hid, clock};
};

TEST_F(UsbPackages, ReadSendsCommandWaitsChecksThenTakesNineReports) {
  for (int i = 0; i < kPackageSize; ++i)
    device.package[i] = static_cast<std::uint8_t>(0x11 * i + 3);
  ASSERT_TRUE(usb.GetHIDBlockData(63));
  ASSERT_EQ(device.sent.size(), 1u);
  EXPECT_EQ(device.sent[0], CommandReport(kReadPackageCommand, 63));
  std::vector<std::string> expected{"send", "sleep 200", "manufacturer", "product", "attributes"};
  expected.insert(expected.end(), kDataReportCount, "get");
  EXPECT_EQ(events, expected);
  EXPECT_TRUE(
      std::equal(device.package, device.package + kPackageSize, usb.PackageBuffer().begin()));
  EXPECT_EQ(usb.PackageBuffer()[32], PackageChecksum(device.package));
}

TEST_F(UsbPackages, ReadFailures) {
  struct Case {
    const char* what;
    std::set<int> failSend;
    std::set<int> failGet;
    int answerLength;
    std::uint8_t checksumFlip;
    int expectedGets;
  };
  const Case cases[] = {
      {"command report fails", {1}, {}, 9, 0, 0},  {"fifth report fails", {}, {5}, 9, 0, 5},
      {"reports one byte short", {}, {}, 8, 0, 1}, {"nothing answered", {}, {}, 0, 0, 1},
      {"wrong checksum", {}, {}, 9, 0x80, 9},
  };
  for (const Case& c : cases) {
    device.failSend = c.failSend;
    device.failGet = c.failGet;
    device.answerLength = c.answerLength;
    device.checksumFlip = c.checksumFlip;
    device.sent.clear();
    device.getCalls = 0;
    EXPECT_FALSE(usb.GetHIDBlockData(5)) << c.what;
    EXPECT_EQ(device.getCalls, c.expectedGets) << c.what;
  }
}

TEST_F(UsbPackages, WriteSendsCommandThenNineReportsAndNothingElse) {
  for (int i = 0; i < kPackageSize; ++i)
    usb.PackageBuffer()[i] = static_cast<std::uint8_t>(i * 7);
  ASSERT_TRUE(usb.SetHIDBlockData(1));
  const DataReports reports = EncodeWriteReports(usb.PackageBuffer().data());
  ASSERT_EQ(device.sent.size(), 10u);
  EXPECT_EQ(device.sent[0], CommandReport(kWritePackageCommand, 1));
  for (int k = 0; k < kDataReportCount; ++k)
    EXPECT_EQ(device.sent[k + 1], reports[k]) << k;
  EXPECT_EQ(events, std::vector<std::string>(10, "send"));
}

TEST_F(UsbPackages, WriteStopsAtTheFirstFailedReportAndStartsOverNextTime) {
  device.failSend = {6};  // the fifth data report
  EXPECT_FALSE(usb.SetHIDBlockData(2));
  EXPECT_EQ(device.sent.size(), 6u);
  device.sent.clear();
  device.failSend.clear();
  EXPECT_TRUE(usb.SetHIDBlockData(2));
  ASSERT_EQ(device.sent.size(), 10u);
  EXPECT_EQ(device.sent[0], CommandReport(kWritePackageCommand, 2));

  device.sent.clear();
  device.failSend = {1};
  EXPECT_FALSE(usb.SetHIDBlockData(2));
  EXPECT_EQ(device.sent.size(), 1u);
}

TEST_F(UsbPackages, PollSucceedsWheneverTheCallDoes) {
  device.answerLength = 0;
  EXPECT_TRUE(usb.PollHIDFeature());
  device.failGet = {2};
  EXPECT_FALSE(usb.PollHIDFeature());
  EXPECT_EQ(events, (std::vector<std::string>{"get", "get"}));
}

TEST_F(UsbPackages, EveryOperationFailsWithoutAnOpenDevice) {
  usb.CloseHIDDevice();
  EXPECT_FALSE(usb.IsOpen());
  EXPECT_FALSE(usb.SendHIDCmdAddr(kReadPackageCommand, 0));
  EXPECT_FALSE(usb.GetHIDBlockData(0));
  EXPECT_FALSE(usb.SetHIDBlockData(0));
  EXPECT_FALSE(usb.PollHIDFeature());
  EXPECT_FALSE(usb.CheckHIDParam());
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace zeph
