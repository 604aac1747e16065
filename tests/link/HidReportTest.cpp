/*
 * Checks how a 32 byte package is spread over nine HID reports and put together again. Each byte
 * travels as two nibbles in two report bytes, four package bytes to a report, and the ninth report
 * carries the XOR checksum. Writing and reading place the nibbles in opposite order, so the writer
 * is compared with literal reports and the reader is mostly fed by the simulated keyboard's
 * encoder.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>

#include "link/HidReport.h"
#include "sim/KeyboardReports.h"

namespace zeph {
namespace {

using Package = std::array<std::uint8_t, kPackageSize>;

// Bytes not listed stay zero. The index is not checked, so a list must not exceed the report size.
HidReport Report(std::initializer_list<std::uint8_t> bytes) {
  HidReport report{};
  std::size_t i = 0;
  for (std::uint8_t b : bytes)
    report[i++] = b;
  return report;
}

TEST(CommandReport, AddressIsThirtyTwoTimesThePackageLittleEndian) {
  struct Case {
    std::uint8_t command;
    std::uint8_t package;
    HidReport expected;
  };
  // Package 8 gives 8 * 32 = 0x0100, sent as 0x00 then 0x01, and package 63 gives 0x07E0, sent as
  // 0xE0 then 0x07.
  const Case cases[] = {
      {kReadPackageCommand, 0, Report({0x00, 0xE6, 0x00, 0x00, 0, 0, 0, 0, 0})},
      {kWritePackageCommand, 1, Report({0x00, 0xE7, 0x20, 0x00, 0, 0, 0, 0, 0})},
      {kReadPackageCommand, 8, Report({0x00, 0xE6, 0x00, 0x01, 0, 0, 0, 0, 0})},
      {kWritePackageCommand, 63, Report({0x00, 0xE7, 0xE0, 0x07, 0, 0, 0, 0, 0})},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CommandReport(c.command, c.package), c.expected) << int(c.package);
}

TEST(WriteReports, WorkedExample) {
  Package package{};
  package[0] = 0x41;
  const DataReports reports = EncodeWriteReports(package.data());
  // The first package byte sits at the end of the report: 0x41 becomes 0xD4 in byte 7 and 0xD1 in
  // byte 8.
  EXPECT_EQ(reports[0], Report({0x00, 0xD0, 0xD0, 0xD0, 0xD0, 0xD0, 0xD0, 0xD4, 0xD1}));
  for (int k = 1; k < 8; ++k)
    EXPECT_EQ(reports[k], Report({0x00, 0xD0, 0xD0, 0xD0, 0xD0, 0xD0, 0xD0, 0xD0, 0xD0})) << k;
  // With one non-zero byte the checksum is 0x41 as well. Bytes 1 to 6 stay 0x00 here, without the
  // 0xD0 of the data reports.
  EXPECT_EQ(reports[8], Report({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xD4, 0xD1}));
}

TEST(WriteReports, ZeroPackageIsAllD0WithZeroChecksum) {
  const Package package{};
  EXPECT_EQ(PackageChecksum(package.data()), 0);
  const DataReports reports = EncodeWriteReports(package.data());
  for (int k = 0; k < 8; ++k)
    EXPECT_EQ(reports[k], Report({0x00, 0xD0, 0xD0, 0xD0, 0xD0, 0xD0, 0xD0, 0xD0, 0xD0})) << k;
  EXPECT_EQ(reports[8], Report({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xD0, 0xD0}));
}

// Distinct bytes in all four places of one report show the order of the pairs
// and of the nibbles inside each pair.
TEST(WriteReports, PairsRunFromTheFourthByteOfAGroupToTheFirst) {
  Package package{};
  package[4] = 0x12;  // report 1, d(4k)
  package[5] = 0x34;  // d(4k+1)
  package[6] = 0x56;  // d(4k+2)
  package[7] = 0x78;  // d(4k+3)
  const DataReports reports = EncodeWriteReports(package.data());
  EXPECT_EQ(reports[1], Report({0x00, 0xD7, 0xD8, 0xD5, 0xD6, 0xD3, 0xD4, 0xD1, 0xD2}));
  // This comes to 0x08, so the last two bytes are 0xD0 and 0xD8.
  const std::uint8_t checksum = 0x12 ^ 0x34 ^ 0x56 ^ 0x78;
  EXPECT_EQ(PackageChecksum(package.data()), checksum);
  EXPECT_EQ(reports[8][7], 0xD0 | (checksum >> 4));
  EXPECT_EQ(reports[8][8], 0xD0 | (checksum & 0x0F));
}

TEST(ReadReports, WorkedExampleNeedsLowNibbleInByte7HighInByte8) {
  DataReports reports{};
  reports[0][7] = 0x01;
  reports[0][8] = 0x04;
  reports[8][7] = 0x01;
  reports[8][8] = 0x04;
  // Room for the 32 package bytes and the received checksum at index 32.
  std::uint8_t values[33];
  EXPECT_TRUE(DecodeReadReports(reports, values));
  EXPECT_EQ(values[0], 0x41);
  EXPECT_EQ(values[32], 0x41);
}

// The directions differ: what the writer sends is not what a reader expects.
TEST(ReadReports, WriteReportsDoNotReadBackAsTheSamePackage) {
  Package package{};
  package[0] = 0x41;
  std::uint8_t values[33];
  // The result is ignored because the checksum's nibbles are swapped too, so it still agrees with
  // the swapped data and only the values show the difference.
  DecodeReadReports(EncodeWriteReports(package.data()), values);
  EXPECT_EQ(values[0], 0x14);
}

TEST(ReadReports, DecodeAKeyboardsAnswerWhateverTheHighHalves) {
  // The fixed seed gives the same bytes on every run.
  std::mt19937 random(7);
  Package package{};
  for (auto& b : package)
    b = static_cast<std::uint8_t>(random());
  // Only the low halves carry data, so replacing the high ones must change nothing.
  for (std::uint8_t high : {0x00, 0xD0, 0xF0, 0x50}) {
    DataReports reports = sim::EncodeReadReports(package.data(), PackageChecksum(package.data()));
    for (auto& report : reports)
      for (std::size_t j = 1; j < report.size(); ++j)
        report[j] = static_cast<std::uint8_t>(high | (report[j] & 0x0F));
    // Bytes 1..6 of the ninth report carry nothing.
    for (std::size_t j = 1; j <= 6; ++j)
      reports[8][j] = static_cast<std::uint8_t>(random());
    std::uint8_t values[33];
    EXPECT_TRUE(DecodeReadReports(reports, values)) << int(high);
    EXPECT_TRUE(std::equal(package.begin(), package.end(), values)) << int(high);
    EXPECT_EQ(values[32], PackageChecksum(package.data()));
  }
}

TEST(ReadReports, WrongChecksumFailsButKeepsTheValues) {
  Package package{};
  package[31] = 0x5A;
  std::uint8_t values[33];
  const std::uint8_t wrong = PackageChecksum(package.data()) ^ 0x01;
  EXPECT_FALSE(DecodeReadReports(sim::EncodeReadReports(package.data(), wrong), values));
  EXPECT_EQ(values[31], 0x5A);
  // The received checksum, 0x5A ^ 0x01, is kept and not the computed one.
  EXPECT_EQ(values[32], 0x5B);
}

}  // namespace
}  // namespace zeph
