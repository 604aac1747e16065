#pragma once

#include <cstdint>

#include "link/HidReport.h"

namespace zeph::sim {

// The keyboard's half of the report codec. Its nibble order is the mirror of
// the PC's: in every pair of report bytes the keyboard sends the low nibble
// first, while the PC writes the high nibble first.

// The nine reports that answer a package read: data bytes in reports 0..7,
// the given checksum in bytes 7 (low nibble) and 8 (high nibble) of the ninth.
// Every nibble byte carries the high half 0xD.
DataReports EncodeReadReports(const std::uint8_t* package, std::uint8_t checksum);

// Decodes the nine reports of a package write into 33 values (32 data bytes
// and the checksum). False when a report is not laid out as a write: report
// identifier other than 0, a nibble byte whose high half is not 0xD, or
// anything but 0x00 in bytes 1..6 of the ninth report.
bool DecodeWriteReports(const DataReports& reports, std::uint8_t* values33);

}  // namespace zeph::sim
