/*
 * Drives the simulated keyboard with feature reports and checks its memory, counters and faults. A
 * write is a command report followed by nine data reports, all sent with SetFeature; a read is a
 * command report followed by nine GetFeature calls. WriteOverUsb and ReadOverUsb run whole
 * exchanges, while tests of broken exchanges send single reports. The two kinds of call are
 * counted separately from the keyboard's construction on, so tests that fail a call by its number
 * depend on the exact calls made before it.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "sim/KeyboardSim.h"
#include "tests/sim/UsbExchange.h"

namespace zeph::sim {
namespace {

using test::ReadOutcome;
using test::ReadOverUsb;
using test::WriteOverUsb;
using Package = std::array<std::uint8_t, kPackageSize>;
using Values = std::array<std::uint8_t, kPackageSize + 1>;

// Steps of 7 modulo 256 give 32 different bytes, so a shifted or reordered package does not
// compare equal. Filled(3) starts 3, 10, 17; larger sums wrap around.
Package Filled(std::uint8_t seed) {
  Package package{};
  for (int i = 0; i < kPackageSize; ++i)
    package[i] = static_cast<std::uint8_t>(seed + 7 * i);
  return package;
}

// The number must be 0 to 63, as the comparison does not check that it stays inside the memory.
bool MemoryHolds(const KeyboardSim& keyboard, int number, const Package& package) {
  return std::equal(package.begin(), package.end(),
                    keyboard.Memory().begin() + number * kPackageSize);
}

bool MemoryIsZero(const KeyboardSim& keyboard) {
  for (std::uint8_t byte : keyboard.Memory()) {
    if (byte != 0)
      return false;
  }
  return true;
}

TEST(KeyboardSimUsb, StoresWrittenPackagesAndAnswersReadsFromMemory) {
  KeyboardSim keyboard;
  // 0 and 63 are the ends of the memory. Package 16, next to one that is written, must stay zero.
  for (std::uint8_t number : {0, 17, 63})
    ASSERT_TRUE(WriteOverUsb(keyboard, number, Filled(number).data())) << int(number);
  EXPECT_EQ(keyboard.PackagesWritten(), 3);
  EXPECT_TRUE(MemoryHolds(keyboard, 17, Filled(17)));
  EXPECT_TRUE(MemoryHolds(keyboard, 16, Package{}));

  // This byte is set past the protocol, so package 40 shows that reads answer from the current
  // memory and not only from what was written over USB.
  keyboard.Memory()[32 * 40 + 3] = 0xA5;
  for (std::uint8_t number : {0, 40, 63}) {
    Values values{};
    ASSERT_EQ(ReadOverUsb(keyboard, number, values.data()), ReadOutcome::Good) << int(number);
    // The last value is the checksum, which the memory does not hold, so the comparison stops one
    // short.
    EXPECT_TRUE(std::equal(values.begin(), values.end() - 1,
                           keyboard.Memory().begin() + number * kPackageSize));
  }
  EXPECT_EQ(keyboard.PackagesRead(), 3);
  // Ten reports per package operation: the command and nine data reports.
  EXPECT_EQ(keyboard.SetFeatureCalls(), 3 * 10 + 3);
  EXPECT_EQ(keyboard.GetFeatureCalls(), 3 * 9);
}

TEST(KeyboardSimUsb, TakesOnlyWellFormedCommandReports) {
  struct Case {
    const char* what;
    HidReport report;
    bool taken;
  };
  // The address is a byte offset with its low byte first: package 63 is at 63 * 32 = 2016 =
  // 0x07E0, sent as 0xE0, 0x07. 0x0010 is not a multiple of 32, and 0x0800 = 2048 is the first
  // offset past the end. Bytes not listed are zero.
  const Case cases[] = {
      {"read package 0", {0, 0xE6, 0x00, 0x00}, true},
      {"write package 63", {0, 0xE7, 0xE0, 0x07}, true},
      {"address not on a package", {0, 0xE6, 0x10, 0x00}, false},
      {"address past the memory", {0, 0xE7, 0x00, 0x08}, false},
      {"a stray byte after the address", {0, 0xE6, 0x20, 0x00, 0, 1}, false},
      {"report identifier 1", {1, 0xE6, 0x00, 0x00}, false},
      {"unknown command without a write", {0, 0x55, 0x00, 0x00}, false},
  };
  for (const Case& c : cases) {
    // A new keyboard for each case, because after an accepted write command the next report would
    // be taken as data.
    KeyboardSim keyboard;
    EXPECT_EQ(keyboard.SetFeature(c.report.data(), c.report.size()), c.taken) << c.what;
  }
}

TEST(KeyboardSimUsb, ReportsOfTheWrongSizeFail) {
  KeyboardSim keyboard;
  const HidReport command = CommandReport(kReadPackageCommand, 1);
  EXPECT_FALSE(keyboard.SetFeature(command.data(), 8));
  std::array<std::uint8_t, 10> longer{};
  longer[1] = kReadPackageCommand;
  EXPECT_FALSE(keyboard.SetFeature(longer.data(), longer.size()));
  // With a read command accepted first, the buffer size is what makes the two calls below fail.
  ASSERT_TRUE(keyboard.SetFeature(command.data(), command.size()));
  EXPECT_EQ(keyboard.GetFeature(longer.data(), 8), -1);
  EXPECT_EQ(keyboard.GetFeature(longer.data(), longer.size()), -1);
}

// Each case breaks in after four of the nine data reports. The rest of the original reports must
// not complete the write afterwards.
TEST(KeyboardSimUsb, AWriteCutShortStoresNothing) {
  using Interruption = std::function<void(KeyboardSim&)>;
  struct Case {
    const char* what;
    Interruption interrupt;
  };
  const Case cases[] = {
      {"a report of the wrong size",
       [](KeyboardSim& keyboard) {
         HidReport report{};
         keyboard.SetFeature(report.data(), 5);
       }},
      {"a poll",
       [](KeyboardSim& keyboard) {
         HidReport report{};
         keyboard.GetFeature(report.data(), report.size());
       }},
      {"a read command",
       [](KeyboardSim& keyboard) {
         const HidReport command = CommandReport(kReadPackageCommand, 2);
         keyboard.SetFeature(command.data(), command.size());
       }},
  };
  const Package package = Filled(3);
  const DataReports reports = EncodeWriteReports(package.data());
  for (const Case& c : cases) {
    KeyboardSim keyboard;
    const HidReport command = CommandReport(kWritePackageCommand, 2);
    ASSERT_TRUE(keyboard.SetFeature(command.data(), command.size()));
    for (int k = 0; k < 4; ++k)
      ASSERT_TRUE(keyboard.SetFeature(reports[k].data(), reports[k].size()));
    c.interrupt(keyboard);
    bool restTaken = true;
    // SetFeature stands before restTaken in the condition so that the remaining reports are all
    // sent even after one is refused. The other way round, the first refusal would stop the
    // sending and hide a late store.
    for (int k = 4; k < kDataReportCount; ++k)
      restTaken = keyboard.SetFeature(reports[k].data(), reports[k].size()) && restTaken;
    EXPECT_FALSE(restTaken) << c.what;
    EXPECT_EQ(keyboard.PackagesWritten(), 0) << c.what;
    EXPECT_TRUE(MemoryIsZero(keyboard)) << c.what;
  }
}

// The sender sees success for each report; the loss shows only in the memory and the counter.
TEST(KeyboardSimUsb, AWriteWithAWrongChecksumIsTakenButNotStored) {
  KeyboardSim keyboard;
  const Package package = Filled(9);
  DataReports reports = EncodeWriteReports(package.data());
  // Flipping the lowest bit keeps the high half 0xD, so the report is still well formed and just
  // the checksum disagrees.
  reports[8][8] ^= 0x01;  // the checksum's low nibble
  const HidReport command = CommandReport(kWritePackageCommand, 4);
  ASSERT_TRUE(keyboard.SetFeature(command.data(), command.size()));
  for (const HidReport& report : reports)
    EXPECT_TRUE(keyboard.SetFeature(report.data(), report.size()));
  EXPECT_EQ(keyboard.PackagesWritten(), 0);
  EXPECT_TRUE(MemoryIsZero(keyboard));
}

TEST(KeyboardSimUsb, ThePollAnswersNineBytesUnlessToldToFail) {
  KeyboardSim keyboard;
  const Package package = Filled(1);
  ASSERT_TRUE(WriteOverUsb(keyboard, 0, package.data()));
  HidReport poll{};
  // With no read command before it, GetFeature is a poll and answers a full report of nine bytes.
  EXPECT_EQ(keyboard.GetFeature(poll.data(), poll.size()), 9);

  keyboard.Faults().pollFails = true;
  EXPECT_EQ(keyboard.GetFeature(poll.data(), poll.size()), -1);
  // Reads are not polls: they still answer.
  Values values{};
  EXPECT_EQ(ReadOverUsb(keyboard, 0, values.data()), ReadOutcome::Good);
}

TEST(KeyboardSimUsb, FailsTheListedCallsOnly) {
  SimFaults faults;
  // The command is call 1, so the first data report is call 2 and the second is call 3. A complete
  // read makes nine GetFeature calls, so the second read starts at call 10 and its second report
  // is call 11.
  faults.failSetFeature = {3};   // the second data report of the first write
  faults.failGetFeature = {11};  // the second report of the second read
  KeyboardSim keyboard(faults);
  const Package package = Filled(5);

  EXPECT_FALSE(WriteOverUsb(keyboard, 6, package.data()));
  EXPECT_EQ(keyboard.PackagesWritten(), 0);
  // A new command starts afresh after the broken write, and the listed call number has been
  // passed, so the same package now goes through.
  ASSERT_TRUE(WriteOverUsb(keyboard, 6, package.data()));
  EXPECT_TRUE(MemoryHolds(keyboard, 6, package));

  Values values{};
  EXPECT_EQ(ReadOverUsb(keyboard, 6, values.data()), ReadOutcome::Good);
  EXPECT_EQ(ReadOverUsb(keyboard, 6, values.data()), ReadOutcome::CallFailed);
  EXPECT_EQ(ReadOverUsb(keyboard, 6, values.data()), ReadOutcome::Good);
  // The read that failed midway is not counted.
  EXPECT_EQ(keyboard.PackagesRead(), 2);
}

TEST(KeyboardSimUsb, ListedPackagesAlwaysAnswerAWrongChecksum) {
  SimFaults faults;
  faults.badChecksumPackages = {5};
  KeyboardSim keyboard(faults);
  keyboard.Memory()[5 * kPackageSize] = 0x12;
  Values values{};
  EXPECT_EQ(ReadOverUsb(keyboard, 5, values.data()), ReadOutcome::BadChecksum);
  EXPECT_EQ(values[0], 0x12) << "the data itself still arrives";
  // The fault is not used up by the first read: a repeat gets the wrong checksum again. Neither of
  // these reads counts as a package read, so the counter ends at 1 for package 6.
  EXPECT_EQ(ReadOverUsb(keyboard, 5, values.data()), ReadOutcome::BadChecksum);
  EXPECT_EQ(ReadOverUsb(keyboard, 6, values.data()), ReadOutcome::Good);
  EXPECT_EQ(keyboard.PackagesRead(), 1);
}

TEST(KeyboardSimUsb, ShortReportsAnswerOnlyTheirLength) {
  SimFaults faults;
  faults.shortReportLength = 5;
  KeyboardSim keyboard(faults);
  HidReport report{};
  EXPECT_EQ(keyboard.GetFeature(report.data(), report.size()), 5);
  Values values{};
  // An answer shorter than a report makes the whole read count as a failed call, though the
  // simulator returned a length and not -1.
  EXPECT_EQ(ReadOverUsb(keyboard, 0, values.data()), ReadOutcome::CallFailed);
  EXPECT_EQ(keyboard.PackagesRead(), 0);
}

TEST(KeyboardSimUsb, EmptyAnswersSucceedWithoutABytePollsToo) {
  SimFaults faults;
  faults.emptyAnswers = true;
  faults.shortReportLength = 5;  // nothing wins over short
  KeyboardSim keyboard(faults);
  // A value other than zero in memory, so that a read answering after all would have something to
  // show.
  keyboard.Memory()[0] = 0x77;
  HidReport untouched{};
  untouched.fill(0xEE);
  untouched[0] = 0;  // the report identifier
  HidReport report = untouched;
  EXPECT_EQ(keyboard.GetFeature(report.data(), report.size()), 0);  // a poll
  const HidReport command = CommandReport(kReadPackageCommand, 0);
  ASSERT_TRUE(keyboard.SetFeature(command.data(), command.size()));
  // The result is 0 and not -1, so a caller that tests only for a negative value would take the
  // old contents of its buffer for an answer.
  EXPECT_EQ(keyboard.GetFeature(report.data(), report.size()), 0);
  EXPECT_EQ(report, untouched) << "nothing was written into the buffer";
}

TEST(KeyboardSimUsb, UnplugsAfterTheNamedPackageMoved) {
  struct Case {
    const char* what;
    bool writing;
  };
  for (const Case& c : {Case{"writing", true}, Case{"reading", false}}) {
    SimFaults faults;
    faults.unplugAfterPackage = 2;
    KeyboardSim keyboard(faults);
    const Package package = Filled(4);
    Values values{};
    // One lambda gives both directions the same result type, so the same sequence of packages
    // checks writing and reading.
    auto move = [&](std::uint8_t number) {
      return c.writing ? WriteOverUsb(keyboard, number, package.data())
                       : ReadOverUsb(keyboard, number, values.data()) == ReadOutcome::Good;
    };
    EXPECT_TRUE(move(0)) << c.what;
    EXPECT_TRUE(move(2)) << c.what;
    EXPECT_TRUE(keyboard.Unplugged()) << c.what;
    EXPECT_FALSE(move(3)) << c.what;
    // Package 0 worked before the unplugging, so its failure now shows that the state of the
    // keyboard decides and not the package number.
    EXPECT_FALSE(move(0)) << c.what;
    HidReport poll{};
    EXPECT_EQ(keyboard.GetFeature(poll.data(), poll.size()), -1) << c.what;
    DriverBuffer input{};
    DriverBuffer output{};
    std::uint32_t count = 0;
    // A status call needs no package, and it fails as well: unplugging over USB also ends the
    // driver path.
    input[kDriverCommandOffset] = kDriverStatus;
    EXPECT_FALSE(keyboard.DriverControl(kDriverControlCode, input, output, count)) << c.what;
  }
}

}  // namespace
}  // namespace zeph::sim
