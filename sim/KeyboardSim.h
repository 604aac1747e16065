#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "link/DriverChannel.h"
#include "link/HidReport.h"
#include "template/TemplateImage.h"

namespace zeph::sim {

// Faults a simulated keyboard can be told to show. Call numbers count from 1.
struct SimFaults {
  std::set<int> failSetFeature;       // these set-feature calls fail
  std::set<int> failGetFeature;       // these get-feature calls fail (data reports and polls)
  std::set<int> failDriverRead;       // these driver read calls fail
  std::set<int> failDriverWrite;      // these driver write calls fail
  std::set<int> badChecksumPackages;  // every read of these packages answers a wrong checksum
  std::set<int> dropWritePackages;    // writes of these packages are taken but not kept
  int unplugAfterPackage = -1;        // after this package moved, every call fails
  bool pollFails = false;             // the poll after a written package keeps failing
  int driverStatus = 0;               // 0 keyboard present, 1 no keyboard answering, 2 unreachable
  std::size_t shortReportLength = 0;  // non-zero: get-feature answers only this many bytes
  bool emptyAnswers = false;          // get-feature succeeds but answers no bytes at all
  bool failStrings = false;           // the manufacturer and product string queries fail
  bool failAttributes = false;        // the vendor and product identifier query fails
  std::uint8_t driverLeftover = 0;    // fills the driver's output wherever a call answers nothing
};

// What the keyboard answers to a status command. The bytes mean nothing to
// the PC; these name the family and its protocol revision.
constexpr std::array<std::uint8_t, 6> kSimStatusBytes = {0x50, 0x58, 0x04, 0x80, 0x01, 0x00};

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
  // Packages stored or answered in full, over either link: complete,
  // checksum-correct writes, and reads that answered a correct checksum.
  int PackagesWritten() const { return packagesWritten_; }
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
  // Protocol state of the USB side: the command in progress, its package and
  // how many of its nine data reports have moved.
  enum class UsbCommand { None, Read, Write };
  UsbCommand command_ = UsbCommand::None;
  int package_ = 0;
  int reportIndex_ = 0;
  DataReports reports_{};  // answered by a read, or received by a write

  bool StartCommand(const std::uint8_t* report);
  bool ReceiveDataReport(const std::uint8_t* report);
  int AnswerReadReport(std::uint8_t* data);
  int AnswerPoll(std::uint8_t* data);
  std::size_t AnswerLength() const;
  bool DriverRead(const DriverBuffer& input, DriverBuffer& output, std::uint32_t& bytesReturned);
  bool DriverWrite(const DriverBuffer& input, std::uint32_t& bytesReturned);
  bool DriverQueryStatus(DriverBuffer& output, std::uint32_t& bytesReturned);
  void PackageMoved(int package);
};

}  // namespace zeph::sim
