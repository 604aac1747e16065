/*
 * Checks how a 32-byte package and its checksum are spread over nine reports of nine bytes, and
 * how they are put together again. Fixed bytes pin the format of each direction, then sample
 * packages pass through an encoder and the matching decoder. Decoded values are one byte longer
 * than a package, because the checksum follows the data.
 */
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "sim/KeyboardReports.h"

namespace zeph::sim {
namespace {

using Package = std::array<std::uint8_t, kPackageSize>;
using Values = std::array<std::uint8_t, kPackageSize + 1>;

// The ramp runs 1, 9, 17 up to 31 * 8 + 1 = 249, so it never overflows a byte. The fixed seed
// makes the random package the same on each run.
std::vector<Package> SamplePackages() {
  Package zeros{};
  Package first{};
  first[0] = 0x41;
  Package ramp{};
  Package ones{};
  Package random{};
  std::mt19937 generator(7);
  for (int i = 0; i < kPackageSize; ++i) {
    ramp[i] = static_cast<std::uint8_t>(i * 8 + 1);
    ones[i] = 0xFF;
    random[i] = static_cast<std::uint8_t>(generator());
  }
  return {zeros, first, ramp, ones, random};
}

// Bytes not given stay zero. The list must not be longer than a report, as the copy does not
// check.
HidReport Report(std::initializer_list<std::uint8_t> bytes) {
  HidReport report{};
  std::copy(bytes.begin(), bytes.end(), report.begin());
  return report;
}

// The example of the write encoding: d0 = 0x41, all other bytes zero.
DataReports WorkedExampleReports() {
  DataReports reports{};
  // Each of the first eight reports holds four package bytes, the first of them in bytes 7 and 8.
  // A byte travels as two nibbles under a high half of 0xD, in a write the high one first: 0x41
  // becomes 0xD4, 0xD1.
  reports[0] = Report({0x00, 0xD0, 0xD0, 0xD0, 0xD0, 0xD0, 0xD0, 0xD4, 0xD1});
  for (int k = 1; k < 8; ++k)
    reports[k] = Report({0x00, 0xD0, 0xD0, 0xD0, 0xD0, 0xD0, 0xD0, 0xD0, 0xD0});
  reports[8] = Report({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xD4, 0xD1});
  return reports;
}

TEST(KeyboardReports, DecodesTheWorkedExampleOfAWrite) {
  Values values{};
  ASSERT_TRUE(DecodeWriteReports(WorkedExampleReports(), values.data()));
  EXPECT_EQ(values[0], 0x41);
  for (int i = 1; i < kPackageSize; ++i)
    EXPECT_EQ(values[i], 0) << "byte " << i;
  EXPECT_EQ(values[kPackageSize], 0x41);
}

TEST(KeyboardReports, AnswersAReadWithTheLowNibbleFirst) {
  Package package{};
  package[0] = 0x41;
  package[5] = 0x9E;  // d5 is the second byte of report 1: its bytes 5 and 6
  const DataReports reports = EncodeReadReports(package.data(), PackageChecksum(package.data()));
  EXPECT_EQ(reports[0][7], 0xD1);
  EXPECT_EQ(reports[0][8], 0xD4);
  EXPECT_EQ(reports[1][5], 0xDE);
  EXPECT_EQ(reports[1][6], 0xD9);
  // The checksum 0x41 ^ 0x9E = 0xDF: low nibble in byte 7, high in byte 8.
  EXPECT_EQ(reports[8][7], 0xDF);
  EXPECT_EQ(reports[8][8], 0xDD);
  for (const HidReport& report : reports)
    EXPECT_EQ(report[0], 0) << "report identifier";
}

TEST(KeyboardReports, PackagesCrossBothDirectionsWithThePcCodec) {
  // Swapped nibbles would go unnoticed in 0x00 or 0xFF, but 0x41 would come back as 0x14.
  for (const Package& package : SamplePackages()) {
    const std::uint8_t checksum = PackageChecksum(package.data());

    Values written{};
    ASSERT_TRUE(DecodeWriteReports(EncodeWriteReports(package.data()), written.data()));
    EXPECT_TRUE(std::equal(package.begin(), package.end(), written.begin()));
    EXPECT_EQ(written[kPackageSize], checksum);

    Values read{};
    EXPECT_TRUE(DecodeReadReports(EncodeReadReports(package.data(), checksum), read.data()));
    EXPECT_TRUE(std::equal(package.begin(), package.end(), read.begin()));
    EXPECT_EQ(read[kPackageSize], checksum);
  }
}

TEST(KeyboardReports, AWrongChecksumInAReadIsSeenByThePc) {
  for (const Package& package : SamplePackages()) {
    // Flipping one bit makes the checksum wrong for whatever package it belongs to, while the
    // reports keep their shape.
    const auto wrong = static_cast<std::uint8_t>(PackageChecksum(package.data()) ^ 0x10);
    Values read{};
    EXPECT_FALSE(DecodeReadReports(EncodeReadReports(package.data(), wrong), read.data()));
  }
}

TEST(KeyboardReports, RefusesWriteReportsOutOfShape) {
  struct Case {
    const char* what;
    int report;
    int byte;
    std::uint8_t value;
  };
  const Case cases[] = {
      {"report identifier 1", 0, 0, 0x01},
      {"nibble byte without high half", 3, 5, 0x05},
      {"nibble byte with high half F", 2, 1, 0xF3},
      {"checksum nibble without high half", 8, 7, 0x04},
      {"ninth report carries something in byte 3", 8, 3, 0xD0},
  };
  for (const Case& c : cases) {
    // Each case starts from a valid set and changes one byte, so that byte alone causes the
    // refusal. 0xD0 is a good nibble byte elsewhere, but bytes 1 to 6 of the ninth report must be
    // zero.
    DataReports reports = WorkedExampleReports();
    reports[c.report][c.byte] = c.value;
    Values values{};
    EXPECT_FALSE(DecodeWriteReports(reports, values.data())) << c.what;
  }
}

}  // namespace
}  // namespace zeph::sim
