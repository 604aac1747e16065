#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "link/DriverChannel.h"
#include "template/TemplateImage.h"

namespace zeph::sim {

// Faults a simulated keyboard can be told to show. Call numbers count from 1.
struct SimFaults {
  std::set<int> failSetFeature;     // these set-feature calls fail
  std::set<int> failGetFeature;     // these get-feature calls fail (data reports and polls)
  std::set<int> failDriverRead;     // these driver read calls fail
  std::set<int> failDriverWrite;    // these driver write calls fail
  std::set<int> badChecksumPackages;  // every read of these packages answers a wrong checksum
  int unplugAfterPackage = -1;      // after this package moved, every call fails
  bool pollFails = false;           // the poll after a written package keeps failing
  int driverStatus = 0;             // 0 keyboard present, 1 no keyboard answering, 2 unreachable
  std::size_t shortReportLength = 0;  // non-zero: get-feature answers only this many bytes
};

// The keyboard's side of both links with its 2048-byte memory: the read and
// write commands with their nibble-coded reports and checksum, the answer to
// the poll after a written package, and the four port-driver commands.
class KeyboardSim {
 public:
  explicit KeyboardSim(SimFaults faults = {});

  ImageBytes& Memory() { return memory_; }
  const ImageBytes& Memory() const { return memory_; }
  SimFaults& Faults() { return faults_; }

  // USB side: a feature report from the PC, and one asked for by the PC.
  bool SetFeature(const std::uint8_t* data, std::size_t length);
  int GetFeature(std::uint8_t* data, std::size_t length);

  // Port driver side: one control call.
  bool DriverControl(std::uint32_t controlCode, const DriverBuffer& input, DriverBuffer& output,
                     std::uint32_t& bytesReturned);

  // What happened, for tests.
  int SetFeatureCalls() const { return setFeatureCalls_; }
  int GetFeatureCalls() const { return getFeatureCalls_; }
  int PackagesWritten() const { return packagesWritten_; }  // complete, checksum-correct writes
  int PackagesRead() const { return packagesRead_; }
  int EndWriteCalls() const { return endWriteCalls_; }
  int StatusCalls() const { return statusCalls_; }
  bool Unplugged() const { return unplugged_; }

 private:
  ImageBytes memory_{};
  SimFaults faults_;
  int setFeatureCalls_ = 0;
  int getFeatureCalls_ = 0;
  int driverReadCalls_ = 0;
  int driverWriteCalls_ = 0;
  int packagesWritten_ = 0;
  int packagesRead_ = 0;
  int endWriteCalls_ = 0;
  int statusCalls_ = 0;
  bool unplugged_ = false;
  // Protocol state of the USB side; the implementation adds what it needs.
  int command_ = 0;
  int package_ = 0;
  int reportIndex_ = 0;
};

}  // namespace zeph::sim
