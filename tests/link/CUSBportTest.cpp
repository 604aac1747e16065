/*
 * Drives CUSBport against simulated USB keyboards, first its search for a keyboard and then its
 * package transfers. The UsbLookup tests add devices with chosen names, identifiers and faults,
 * run the search and compare the candidates, the chosen path and the denied path. The UsbPackages
 * tests begin with a keyboard already found and open, make numbered feature report calls fail and
 * compare what was sent. There the simulated HID layer and the clock write into one event list, so
 * a test can check the order of waits and transfers together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "link/CUSBport.h"
#include "tests/link/SimUsbKeyboards.h"
#include "tests/support/EventClock.h"
#include "tests/support/FakeClock.h"

namespace zeph {
namespace {

// The bytes after the first three are zero. It serves tests where the outcome matters and the
// contents do not.
constexpr std::array<std::uint8_t, kPackageSize> kAnyPackage{1, 2, 3};

using test::kTestProductId;
using test::kTestVendorId;

TEST(NarrowDeviceString, KeepsLowBytesUpToZeroAndLimit) {
  struct Case {
    std::wstring text;
    std::size_t limit;
    std::string expected;
  };
  // Only the low byte of a character survives, so 0x4150 becomes 0x50 'P' and 0x0158 becomes 0x58
  // 'X'. The length 5 keeps the embedded zero in the wide string, which would otherwise end at
  // "AB" before the function saw it. Sixty characters come back as 51, the default limit.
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
  // GoogleTest builds a new fixture for each test, so no devices or lookup results carry over.
  UsbLookup() { usb.SetLookup(0, kProductPrefix, kTestVendorId, kTestProductId); }

  // Every lookup must close every handle it opened, whatever it found.
  bool Lookup() {
    const bool found = usb.GetDeviceFullPath();
    EXPECT_EQ(keyboards.system.OpenHandles(), 0);
    EXPECT_FALSE(usb.IsOpen());
    return found;
  }

  // Members are built in this order, and usb is handed the other two, so it must stay last.
  test::SimUsbKeyboards keyboards;
  test::FakeClock clock;
  CUSBport usb{keyboards.hid, clock};
};

// The prefix must stand at the very start and in the same case, and both identifiers must match as
// well. A longer product name passes, a shorter one does not.
TEST_F(UsbLookup, ProductStringAndIdentifiersDecide) {
  struct Case {
    const char* product;
    std::uint16_t vendorId;
    std::uint16_t productId;
    bool matches;
  };
  const Case cases[] = {
      {"PX0480U", kTestVendorId, kTestProductId, true},
      {"PX0480U-Keyboard", kTestVendorId, kTestProductId, true},
      {"PX0480", kTestVendorId, kTestProductId, false},
      {"px0480u", kTestVendorId, kTestProductId, false},
      {"XPX0480U", kTestVendorId, kTestProductId, false},
      {"PX0480U", kTestVendorId + 1, kTestProductId, false},
      {"PX0480U", kTestVendorId, kTestProductId + 1, false},
  };
  for (const Case& c : cases) {
    // Earlier devices stay in the system, so the growing device count gives each case a path of
    // its own.
    const std::string path = "/dev/hidraw" + std::to_string(keyboards.system.Devices().size());
    sim::SimDevice& device = keyboards.Add(path);
    device.product = c.product;
    device.vendorId = c.vendorId;
    device.productId = c.productId;
    EXPECT_EQ(usb.CheckPathAttributes(path), c.matches)
        << c.product << " " << c.vendorId << ":" << c.productId;
    EXPECT_EQ(keyboards.system.OpenHandles(), 0);
  }
}

TEST_F(UsbLookup, FailedAttributesNeverMatchFailedStringsReadEmpty) {
  keyboards.Add("a").keyboard->Faults().failAttributes = true;
  keyboards.Add("b").keyboard->Faults().failStrings = true;
  EXPECT_FALSE(usb.CheckPathAttributes("a"));
  // The product string is read even though the attributes fail, so the mismatch comes from the
  // attributes alone.
  EXPECT_EQ(usb.Product(), "PX0480U Keyboard");
  EXPECT_FALSE(usb.CheckPathAttributes("b"));
  // A failed read clears the name left by "a". If it stayed, the old name could match the prefix
  // for the wrong device.
  EXPECT_EQ(usb.Product(), "");
  EXPECT_EQ(usb.Manufacturer(), "");
  EXPECT_FALSE(usb.CheckPathAttributes("missing"));
}

TEST_F(UsbLookup, FirstKeyboardInEnumerationOrderThatReadsPackageZeroIsChosen) {
  sim::SimDevice& mouse = keyboards.Add("/dev/hidraw0");
  mouse.product = "Optical Mouse";
  mouse.vendorId = 0x046D;
  // This keyboard matches by name and identifiers, but its package 0 fails the checksum, so the
  // search has to go on to the next candidate.
  keyboards.Add("/dev/hidraw1").keyboard->Faults().badChecksumPackages = {0};
  keyboards.Add("/dev/hidraw2");
  keyboards.Add("/dev/hidraw3");

  EXPECT_TRUE(Lookup());
  EXPECT_EQ(usb.MatchCount(), 3u);
  EXPECT_EQ(usb.Candidates(),
            (std::vector<std::string>{"/dev/hidraw1", "/dev/hidraw2", "/dev/hidraw3"}));
  EXPECT_EQ(usb.ChosenPath(), "/dev/hidraw2");
  // A device that does not match gets no read command, and neither does a candidate after the
  // chosen one.
  EXPECT_EQ(keyboards.ReadProbes("/dev/hidraw0"), 0);
  EXPECT_EQ(keyboards.ReadProbes("/dev/hidraw1"), 1);
  EXPECT_EQ(keyboards.ReadProbes("/dev/hidraw3"), 0);
  // The found path holds the last match, while the chosen path holds the first one that passed the
  // probe.
  EXPECT_EQ(usb.FoundPath(), "/dev/hidraw3");
}

TEST_F(UsbLookup, DevicesFailingTheProbeAreSkipped) {
  // The first three keyboards fail at different points of the probe: "a" on its second answer, "b"
  // with 8 byte reports where 9 are expected, and "c" on the read command itself.
  keyboards.Add("a").keyboard->Faults().failGetFeature = {2};
  keyboards.Add("b").keyboard->Faults().shortReportLength = 8;
  keyboards.Add("c").keyboard->Faults().failSetFeature = {1};
  keyboards.Add("d");
  keyboards.Add("e");
  EXPECT_TRUE(Lookup());
  EXPECT_EQ(usb.ChosenPath(), "d");
  EXPECT_EQ(keyboards.hid.Calls("d").opens, 2);  // the attribute check, then the probe
  EXPECT_EQ(keyboards.ReadProbes("e"), 0);

  // With its fault gone, "a" wins over "d", because a new lookup starts again from the first
  // device and does not favour the earlier choice.
  keyboards.Keyboard("a").Faults().failGetFeature.clear();
  EXPECT_TRUE(Lookup());
  EXPECT_EQ(usb.ChosenPath(), "a");
}

TEST_F(UsbLookup, EleventhMatchIsCountedButNeverProbed) {
  // All eleven fail the checksum, so no success ends the search early and the limit of ten alone
  // decides who is probed.
  for (int i = 0; i < 11; ++i)
    keyboards.Add("kb" + std::to_string(i)).keyboard->Faults().badChecksumPackages = {0};
  EXPECT_FALSE(Lookup());
  EXPECT_EQ(usb.MatchCount(), 11u);
  // An ASSERT, since back() on an empty list is undefined.
  ASSERT_EQ(usb.Candidates().size(), kCandidateLimit);
  EXPECT_EQ(usb.Candidates().back(), "kb9");
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(keyboards.ReadProbes("kb" + std::to_string(i)), 1) << i;
  EXPECT_EQ(keyboards.ReadProbes("kb10"), 0);
  // Each probe waits for the keyboard after its read command.
  EXPECT_EQ(clock.sleeps, std::vector<int>(10, kReadCommandWaitMs));
}

TEST_F(UsbLookup, NothingToFind) {
  EXPECT_FALSE(Lookup());
  EXPECT_EQ(usb.MatchCount(), 0u);

  keyboards.Add("kb");
  // The keyboard is present, but a failed enumeration ends the lookup before anything is opened.
  keyboards.system.failEnumerate = true;
  EXPECT_FALSE(Lookup());
  EXPECT_EQ(keyboards.hid.Calls("kb").opens, 0);
}

TEST_F(UsbLookup, ALaterLookupStartsAfresh) {
  keyboards.Add("kb0");
  keyboards.Add("kb1");
  EXPECT_TRUE(Lookup());
  // Both devices are still there and merely stop matching, so any count or candidate left over
  // would come from the first lookup.
  keyboards.Device("kb0").product = "Other";
  keyboards.Device("kb1").product = "Other";
  EXPECT_FALSE(Lookup());
  EXPECT_EQ(usb.MatchCount(), 0u);
  EXPECT_TRUE(usb.Candidates().empty());
}

TEST_F(UsbLookup, LongPathsAreCutInTheFoundPathOnly) {
  // The path is 305 characters long, more than the found path holds.
  const std::string path = "/dev/" + std::string(300, 'p');
  keyboards.Add(path);
  EXPECT_TRUE(Lookup());
  EXPECT_EQ(usb.FoundPath(), path.substr(0, kFoundPathSize));
  EXPECT_EQ(usb.ChosenPath(), path);
  // The device is registered under its whole path, so opening it shows that the uncut path is
  // used.
  EXPECT_TRUE(usb.OpenHIDDevice());
}

TEST_F(UsbLookup, KeyboardThisUserMayNotOpenIsRememberedNotMatched) {
  // Three refusals, of which one counts: the first device is denied but has a foreign vendor, the
  // second fails to open for another reason, and the third is denied with the right identifiers. A
  // device that cannot be opened cannot report its attributes, so the enumerated identifiers have
  // to decide.
  sim::SimDevice& deniedOther = keyboards.Add("/dev/hidraw0");
  deniedOther.vendorId = 0x1234;
  deniedOther.role = sim::SimRole::Denied;
  keyboards.Add("/dev/hidraw1").role = sim::SimRole::Unopenable;
  keyboards.Add("/dev/hidraw2").role = sim::SimRole::Denied;

  EXPECT_FALSE(Lookup());
  EXPECT_EQ(usb.MatchCount(), 0u);
  EXPECT_EQ(usb.DeniedPath(), "/dev/hidraw2");

  // Once the keyboard can be opened, the next lookup must also forget the denied path.
  keyboards.Device("/dev/hidraw2").role = sim::SimRole::Keyboard;
  EXPECT_TRUE(Lookup());
  EXPECT_EQ(usb.DeniedPath(), "");
}

// Every code, the keyboard-interface one too, runs the HID lookup here.
TEST_F(UsbLookup, EveryOperatingSystemCodeUsesTheHidLookup) {
  keyboards.Add("kb");
  for (int osCode = 0; osCode <= 8; ++osCode) {
    usb.SetLookup(osCode, kProductPrefix, kTestVendorId, kTestProductId);
    EXPECT_TRUE(Lookup()) << osCode;
    EXPECT_EQ(usb.ChosenPath(), "kb");
  }
}

// Holds one keyboard that is already found and open, with counters that start after the lookup's
// own traffic.
class UsbPackages : public ::testing::Test {
 protected:
  UsbPackages() {
    usb.SetLookup(0, kProductPrefix, kTestVendorId, kTestProductId);
    // EXPECT is used because the ASSERT macros return from the function and do not compile in a
    // constructor.
    EXPECT_TRUE(usb.GetDeviceFullPath());
    EXPECT_TRUE(usb.OpenHIDDevice());
    // The lookup's probe has already sent a command and fetched reports, which must not count in
    // the tests.
    Restart();
  }

  // Forgets what was asked so far; fault call numbers then count from here.
  void Restart() {
    calls.sent.clear();
    calls.gets = 0;
    events.clear();
    // The simulated keyboard's own counters run on, so their present values are kept as the base
    // for Fail.
    setsBefore = keyboard.SetFeatureCalls();
    getsBefore = keyboard.GetFeatureCalls();
  }
  // Call numbers are relative to the last Restart: with setsBefore at 10, a 6 names the sixteenth
  // call. Both sets are replaced, so empty ones remove earlier faults.
  void Fail(const std::set<int>& sets, const std::set<int>& gets) {
    keyboard.Faults().failSetFeature = test::CallsAfter(setsBefore, sets);
    keyboard.Faults().failGetFeature = test::CallsAfter(getsBefore, gets);
  }

  // The simulated system and the clock both refer to this list, so it must be built before them.
  std::vector<std::string> events;
  test::SimUsbKeyboards keyboards{&events};
  sim::KeyboardSim& keyboard = *keyboards.Add("keyboard").keyboard;
  test::HidCalls& calls = keyboards.hid.Calls("keyboard");
  test::EventClock clock{events};
  CUSBport usb{keyboards.hid, clock};
  int setsBefore = 0;
  int getsBefore = 0;
};

TEST_F(UsbPackages, ReadSendsCommandWaitsChecksThenTakesNineReports) {
  // Package 63 starts at byte 63 * 32 = 2016. The pattern gives 0x03, 0x14, 0x25 and so on, whose
  // halves differ, so swapped nibbles would show.
  std::uint8_t* package = keyboard.Memory().data() + 63 * kPackageSize;
  for (int i = 0; i < kPackageSize; ++i)
    package[i] = static_cast<std::uint8_t>(0x11 * i + 3);
  std::array<std::uint8_t, kPackageSize> received{};
  ASSERT_TRUE(usb.GetHIDBlockData(63, received.data()));
  ASSERT_EQ(calls.sent.size(), 1u);
  EXPECT_EQ(calls.sent[0], CommandReport(kReadPackageCommand, 63));
  // The identity of the device is checked again after the wait and before the first report is
  // fetched.
  std::vector<std::string> expected{"send", "sleep 200", "manufacturer", "product", "attributes"};
  expected.insert(expected.end(), kDataReportCount, "get");
  EXPECT_EQ(events, expected);
  EXPECT_TRUE(std::equal(package, package + kPackageSize, received.begin()));
}

TEST_F(UsbPackages, ReadFailures) {
  struct Case {
    const char* what;
    std::set<int> failSend;
    std::set<int> failGet;
    std::size_t shortReport;  // 0: whole reports
    bool emptyAnswers;
    bool badChecksum;
    int expectedGets;
  };
  // Reading stops at the first bad report, so a failing fifth report means five calls and a short
  // or empty one means a single call. The checksum can be judged only after all nine.
  const Case cases[] = {
      {"command report fails", {1}, {}, 0, false, false, 0},
      {"fifth report fails", {}, {5}, 0, false, false, 5},
      {"reports one byte short", {}, {}, 8, false, false, 1},
      {"nothing answered", {}, {}, 0, true, false, 1},
      {"wrong checksum", {}, {}, 0, false, true, 9},
  };
  for (const Case& c : cases) {
    // Restart has to come before Fail, which counts from the values saved here.
    Restart();
    Fail(c.failSend, c.failGet);
    keyboard.Faults().shortReportLength = c.shortReport;
    keyboard.Faults().emptyAnswers = c.emptyAnswers;
    keyboard.Faults().badChecksumPackages = c.badChecksum ? std::set<int>{5} : std::set<int>{};
    std::array<std::uint8_t, kPackageSize> received;
    // A non-zero fill, so that even clearing the buffer would be noticed.
    received.fill(0xA5);
    EXPECT_FALSE(usb.GetHIDBlockData(5, received.data())) << c.what;
    // A failed read hands on nothing.
    EXPECT_TRUE(std::all_of(received.begin(), received.end(), [](auto v) { return v == 0xA5; }))
        << c.what;
    EXPECT_EQ(calls.gets, c.expectedGets) << c.what;
  }
}

TEST_F(UsbPackages, WriteSendsCommandThenNineReportsAndNothingElse) {
  std::array<std::uint8_t, kPackageSize> package{};
  for (int i = 0; i < kPackageSize; ++i)
    package[i] = static_cast<std::uint8_t>(i * 7);
  ASSERT_TRUE(usb.SetHIDBlockData(1, package.data()));
  const DataReports reports = EncodeWriteReports(package.data());
  // One command report and nine data reports.
  ASSERT_EQ(calls.sent.size(), 10u);
  EXPECT_EQ(calls.sent[0], CommandReport(kWritePackageCommand, 1));
  for (int k = 0; k < kDataReportCount; ++k)
    EXPECT_EQ(calls.sent[k + 1], reports[k]) << k;
  // The list holds no sleep, no identity check and no get, so a write neither waits nor reads
  // anything back.
  EXPECT_EQ(events, std::vector<std::string>(10, "send"));
  EXPECT_TRUE(std::equal(package.begin(), package.end(), keyboard.Memory().begin() + kPackageSize));
}

TEST_F(UsbPackages, WriteStopsAtTheFirstFailedReportAndStartsOverNextTime) {
  Fail({6}, {});  // the fifth data report
  EXPECT_FALSE(usb.SetHIDBlockData(2, kAnyPackage.data()));
  // The command, four good data reports and the failed one, which is recorded too.
  EXPECT_EQ(calls.sent.size(), 6u);
  Restart();
  Fail({}, {});
  EXPECT_TRUE(usb.SetHIDBlockData(2, kAnyPackage.data()));
  ASSERT_EQ(calls.sent.size(), 10u);
  // The retry begins with the command again and does not resume at the failed report.
  EXPECT_EQ(calls.sent[0], CommandReport(kWritePackageCommand, 2));

  Restart();
  Fail({1}, {});
  EXPECT_FALSE(usb.SetHIDBlockData(2, kAnyPackage.data()));
  EXPECT_EQ(calls.sent.size(), 1u);
}

TEST_F(UsbPackages, PollSucceedsWheneverTheCallDoes) {
  keyboard.Faults().emptyAnswers = true;
  EXPECT_TRUE(usb.PollHIDFeature());
  // The first poll was call 1 since Restart, so the second poll is the one that fails.
  Fail({}, {2});
  EXPECT_FALSE(usb.PollHIDFeature());
  EXPECT_EQ(events, (std::vector<std::string>{"get", "get"}));
}

TEST_F(UsbPackages, EveryOperationFailsWithoutAnOpenDevice) {
  std::array<std::uint8_t, kPackageSize> received{};
  usb.CloseHIDDevice();
  EXPECT_FALSE(usb.IsOpen());
  EXPECT_FALSE(usb.SendHIDCmdAddr(kReadPackageCommand, 0));
  EXPECT_FALSE(usb.GetHIDBlockData(0, received.data()));
  EXPECT_FALSE(usb.SetHIDBlockData(0, kAnyPackage.data()));
  EXPECT_FALSE(usb.PollHIDFeature());
  EXPECT_FALSE(usb.CheckHIDParam());
  // Nothing is logged, not even the wait after a read command, so the operations give up before
  // touching the device or the clock.
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace zeph
