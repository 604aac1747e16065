#include "sim/KeyboardReports.h"

namespace zeph::sim {

namespace {

constexpr int kValueCount = kPackageSize + 1;
constexpr int kStreamLength = 2 * kValueCount;
constexpr int kNibblesPerReport = 8;
constexpr std::uint8_t kHighHalf = 0xD0;

// Both directions lay out a stream of nibble bytes, two per value, and carry
// stream bytes 8k..8k+7 backwards in bytes 8..1 of report k.
template <typename Reports>
auto& StreamByte(Reports& reports, int index) {
  return reports[index / kNibblesPerReport][kNibblesPerReport - index % kNibblesPerReport];
}

}  // namespace

DataReports EncodeReadReports(const std::uint8_t* package, std::uint8_t checksum) {
  DataReports reports{};
  for (int m = 0; m < kValueCount; ++m) {
    const std::uint8_t value = m < kPackageSize ? package[m] : checksum;
    StreamByte(reports, 2 * m) = static_cast<std::uint8_t>(kHighHalf | (value >> 4));
    StreamByte(reports, 2 * m + 1) = static_cast<std::uint8_t>(kHighHalf | (value & 0x0F));
  }
  return reports;
}

bool DecodeWriteReports(const DataReports& reports, std::uint8_t* values33) {
  for (const HidReport& report : reports) {
    if (report[0] != 0)
      return false;
  }
  for (int index = 0; index < kStreamLength; ++index) {
    if ((StreamByte(reports, index) & 0xF0) != kHighHalf)
      return false;
  }
  // The ninth report's stream continues past the checksum into bytes 1..6,
  // which carry nothing.
  for (int index = kStreamLength; index < kDataReportCount * kNibblesPerReport; ++index) {
    if (StreamByte(reports, index) != 0)
      return false;
  }
  for (int m = 0; m < kValueCount; ++m) {
    values33[m] = static_cast<std::uint8_t>(((StreamByte(reports, 2 * m + 1) & 0x0F) << 4) |
                                            (StreamByte(reports, 2 * m) & 0x0F));
  }
  return true;
}

}  // namespace zeph::sim
