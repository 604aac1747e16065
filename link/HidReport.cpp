#include "link/HidReport.h"

namespace zeph {

namespace {

// A package and its checksum: the 33 values a package travels as.
constexpr int kValueCount = kPackageSize + 1;
// Each value takes two nibble bytes; a report carries eight of them.
constexpr int kNibblesPerReport = 8;
constexpr std::uint8_t kWriteHighHalf = 0xD0;

}  // namespace

std::uint8_t PackageChecksum(const std::uint8_t* package) {
  std::uint8_t sum = 0;
  for (int i = 0; i < kPackageSize; ++i)
    sum ^= package[i];
  return sum;
}

HidReport CommandReport(std::uint8_t command, std::uint8_t packageNumber) {
  const unsigned address = static_cast<unsigned>(packageNumber) * kPackageSize;
  HidReport report{};
  report[1] = command;
  report[2] = static_cast<std::uint8_t>(address & 0xFF);
  report[3] = static_cast<std::uint8_t>(address >> 8);
  return report;
}

DataReports EncodeWriteReports(const std::uint8_t* package) {
  // The stream puts each value's low nibble first; every report carries its
  // eight stream bytes backwards in bytes 1..8.
  std::array<std::uint8_t, 2 * kValueCount> stream{};
  for (int i = 0; i < kValueCount; ++i) {
    const std::uint8_t value = i < kPackageSize ? package[i] : PackageChecksum(package);
    stream[2 * i] = static_cast<std::uint8_t>(kWriteHighHalf | (value & 0x0F));
    stream[2 * i + 1] = static_cast<std::uint8_t>(kWriteHighHalf | (value >> 4));
  }
  DataReports reports{};
  for (int k = 0; k < kDataReportCount; ++k) {
    for (int j = 1; j <= kNibblesPerReport; ++j) {
      const int s = kNibblesPerReport * k + kNibblesPerReport - j;
      // The last report carries only the checksum in bytes 7 and 8.
      if (s < static_cast<int>(stream.size()))
        reports[k][j] = stream[s];
    }
  }
  return reports;
}

bool DecodeReadReports(const DataReports& reports, std::uint8_t* values33) {
  // The reader's stream takes bytes 8..1 of each report; each value is the
  // high nibble from the earlier stream byte, the low nibble from the later.
  std::array<std::uint8_t, kDataReportCount * kNibblesPerReport> stream{};
  for (int k = 0; k < kDataReportCount; ++k) {
    for (int j = 1; j <= kNibblesPerReport; ++j)
      stream[kNibblesPerReport * k + kNibblesPerReport - j] = reports[k][j];
  }
  std::uint8_t sum = 0;
  for (int m = 0; m < kValueCount; ++m) {
    values33[m] =
        static_cast<std::uint8_t>(((stream[2 * m] & 0x0F) << 4) | (stream[2 * m + 1] & 0x0F));
    sum ^= values33[m];
  }
  return sum == 0;
}

}  // namespace zeph
