/*
 * Moves whole packages in or out of a KeyboardSim for tests, without a backend or link between: a
 * command report names the package, then its data reports follow in order, and the first one that
 * fails ends the transfer.
 */
#pragma once

#include <cstdint>

#include "link/HidReport.h"
#include "sim/KeyboardSim.h"

namespace zeph::test {

// The PC's half of one package operation, sent straight to a simulated
// keyboard: true when every report was taken.
inline bool WriteOverUsb(sim::KeyboardSim& keyboard, std::uint8_t package,
                         const std::uint8_t* bytes) {
  const HidReport command = CommandReport(kWritePackageCommand, package);
  if (!keyboard.SetFeature(command.data(), command.size()))
    return false;
  for (const HidReport& report : EncodeWriteReports(bytes)) {
    if (!keyboard.SetFeature(report.data(), report.size()))
      return false;
  }
  return true;
}

enum class ReadOutcome { CallFailed, BadChecksum, Good };

// The buffer values33 needs room for 33 bytes, one more than a package. CallFailed covers a
// refused command and an answer of the wrong length; BadChecksum means that the reports all
// arrived but did not decode.
inline ReadOutcome ReadOverUsb(sim::KeyboardSim& keyboard, std::uint8_t package,
                               std::uint8_t* values33) {
  const HidReport command = CommandReport(kReadPackageCommand, package);
  if (!keyboard.SetFeature(command.data(), command.size()))
    return ReadOutcome::CallFailed;
  DataReports reports{};
  for (HidReport& report : reports) {
    if (keyboard.GetFeature(report.data(), report.size()) != static_cast<int>(kReportSize))
      return ReadOutcome::CallFailed;
  }
  return DecodeReadReports(reports, values33) ? ReadOutcome::Good : ReadOutcome::BadChecksum;
}

}  // namespace zeph::test
