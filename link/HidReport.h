#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zeph {

// The template moves in 64 packages of 32 bytes; package n covers image
// bytes 32*n to 32*n+31.
constexpr int kPackageSize = 32;
constexpr int kPackageCount = 64;

// Every USB transfer is a 9-byte feature report with report identifier 0.
constexpr std::size_t kReportSize = 9;
constexpr int kDataReportCount = 9;  // 8 reports of data bytes, 1 of the checksum
using HidReport = std::array<std::uint8_t, kReportSize>;
using DataReports = std::array<HidReport, kDataReportCount>;

constexpr std::uint8_t kReadPackageCommand = 0xE6;
constexpr std::uint8_t kWritePackageCommand = 0xE7;

// XOR of the 32 bytes of a package.
std::uint8_t PackageChecksum(const std::uint8_t* package);

// 00, command, address low, address high, five zeros; the address is 32 * n.
HidReport CommandReport(std::uint8_t command, std::uint8_t packageNumber);

// The nine reports that write one package (high halves 0xD, checksum last).
DataReports EncodeWriteReports(const std::uint8_t* package);

// Decodes the nine reports a package read receives into 33 values (32 data
// bytes and the checksum); the high half of every received byte is ignored.
// True when the 33 values XOR to zero.
bool DecodeReadReports(const DataReports& reports, std::uint8_t* values33);

}  // namespace zeph
