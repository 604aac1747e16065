#include "sim/KeyboardSim.h"

#include <algorithm>
#include <array>
#include <utility>

#include "sim/KeyboardReports.h"

namespace zeph::sim {

namespace {

constexpr std::size_t kCommandFirstUnused = 4;  // command report bytes 4..8 are zero
constexpr std::uint8_t kMaxPackageNumber = kPackageCount - 1;

bool IsListed(const std::set<int>& calls, int call) {
  return calls.count(call) != 0;
}

}  // namespace

KeyboardSim::KeyboardSim(SimFaults faults) : faults_(std::move(faults)) {}

bool KeyboardSim::SetFeature(const std::uint8_t* data, std::size_t length) {
  const int call = ++setFeatureCalls_;
  // A failed call never reached the keyboard: its state stays as it was.
  if (unplugged_ || IsListed(faults_.failSetFeature, call))
    return false;
  if (data == nullptr || length != kReportSize || data[0] != 0) {
    command_ = UsbCommand::None;
    return false;
  }
  if (data[1] == kReadPackageCommand || data[1] == kWritePackageCommand)
    return StartCommand(data);
  if (command_ == UsbCommand::Write)
    return ReceiveDataReport(data);
  // A data report that no write command announced.
  command_ = UsbCommand::None;
  return false;
}

int KeyboardSim::GetFeature(std::uint8_t* data, std::size_t length) {
  const int call = ++getFeatureCalls_;
  if (unplugged_ || IsListed(faults_.failGetFeature, call))
    return -1;
  if (data == nullptr || length != kReportSize || data[0] != 0) {
    command_ = UsbCommand::None;
    return -1;
  }
  if (command_ == UsbCommand::Read)
    return AnswerReadReport(data);
  // Anything else is the poll after a written package; it also ends a write
  // whose data reports stopped short.
  command_ = UsbCommand::None;
  return AnswerPoll(data);
}

bool KeyboardSim::StartCommand(const std::uint8_t* report) {
  command_ = UsbCommand::None;
  const unsigned address = report[2] | (static_cast<unsigned>(report[3]) << 8);
  const bool unusedZero = std::all_of(report + kCommandFirstUnused, report + kReportSize,
                                      [](std::uint8_t byte) { return byte == 0; });
  if (address % kPackageSize != 0 || address >= static_cast<unsigned>(kImageSize) || !unusedZero)
    return false;
  package_ = static_cast<int>(address / kPackageSize);
  reportIndex_ = 0;
  if (report[1] == kWritePackageCommand) {
    command_ = UsbCommand::Write;
    return true;
  }
  const std::uint8_t* package = memory_.data() + address;
  std::uint8_t checksum = PackageChecksum(package);
  if (faults_.badChecksumPackages.count(package_) != 0)
    checksum = static_cast<std::uint8_t>(~checksum);
  reports_ = EncodeReadReports(package, checksum);
  command_ = UsbCommand::Read;
  return true;
}

bool KeyboardSim::ReceiveDataReport(const std::uint8_t* report) {
  std::copy(report, report + kReportSize, reports_[reportIndex_].begin());
  if (++reportIndex_ < kDataReportCount)
    return true;
  command_ = UsbCommand::None;
  std::array<std::uint8_t, kPackageSize + 1> values{};
  if (!DecodeWriteReports(reports_, values.data()))
    return false;
  // A wrong checksum is taken without complaint and the package dropped; the
  // PC learns of it only by reading the package back.
  if (PackageChecksum(values.data()) != values[kPackageSize] ||
      faults_.dropWritePackages.count(package_) != 0)
    return true;
  std::copy(values.begin(), values.begin() + kPackageSize,
            memory_.begin() + package_ * kPackageSize);
  ++packagesWritten_;
  PackageMoved(package_);
  return true;
}

int KeyboardSim::AnswerReadReport(std::uint8_t* data) {
  const std::size_t answered = AnswerLength();
  const HidReport& report = reports_[reportIndex_];
  std::copy(report.begin(), report.begin() + answered, data);
  if (++reportIndex_ == kDataReportCount) {
    command_ = UsbCommand::None;
    if (answered == kReportSize && faults_.badChecksumPackages.count(package_) == 0) {
      ++packagesRead_;
      PackageMoved(package_);
    }
  }
  return static_cast<int>(answered);
}

int KeyboardSim::AnswerPoll(std::uint8_t* data) {
  if (faults_.pollFails)
    return -1;
  const std::size_t answered = AnswerLength();
  std::fill(data, data + answered, 0);
  return static_cast<int>(answered);
}

std::size_t KeyboardSim::AnswerLength() const {
  if (faults_.emptyAnswers)
    return 0;
  if (faults_.shortReportLength != 0)
    return std::min(faults_.shortReportLength, kReportSize);
  return kReportSize;
}

bool KeyboardSim::DriverControl(std::uint32_t controlCode, const DriverBuffer& input,
                                DriverBuffer& output, std::uint32_t& bytesReturned) {
  // Only the byte count says what came back; the rest of the buffer is
  // whatever the driver left there.
  output.fill(faults_.driverLeftover);
  bytesReturned = 0;
  // Calls are counted by kind before any fault, so fault call numbers and the
  // counters agree with what the PC sent.
  const std::uint8_t command = input[kDriverCommandOffset];
  int call = 0;
  switch (command) {
    case kDriverReadPackage:
      call = ++driverReadCalls_;
      break;
    case kDriverWritePackage:
      call = ++driverWriteCalls_;
      break;
    case kDriverStatus:
      ++statusCalls_;
      break;
    case kDriverEndWrite:
      ++endWriteCalls_;
      break;
    default:
      return false;
  }
  if (unplugged_ || controlCode != kDriverControlCode || faults_.driverStatus == 2)
    return false;
  switch (command) {
    case kDriverReadPackage:
      return !IsListed(faults_.failDriverRead, call) && DriverRead(input, output, bytesReturned);
    case kDriverWritePackage:
      return !IsListed(faults_.failDriverWrite, call) && DriverWrite(input, bytesReturned);
    case kDriverStatus:
      return DriverQueryStatus(output, bytesReturned);
    default:
      return true;  // end of write: nothing to do but take it
  }
}

bool KeyboardSim::DriverRead(const DriverBuffer& input, DriverBuffer& output,
                             std::uint32_t& bytesReturned) {
  const std::uint8_t package = input[kDriverPackageNumberOffset];
  if (package > kMaxPackageNumber)
    return false;
  // No keyboard behind the driver: the call goes through but brings nothing.
  if (faults_.driverStatus == 1)
    return true;
  std::copy_n(memory_.begin() + package * kPackageSize, kPackageSize, output.begin());
  bytesReturned = kPackageSize;
  ++packagesRead_;
  PackageMoved(package);
  return true;
}

bool KeyboardSim::DriverWrite(const DriverBuffer& input, std::uint32_t& bytesReturned) {
  const std::uint8_t package = input[kDriverPackageNumberOffset];
  if (package > kMaxPackageNumber)
    return false;
  if (faults_.driverStatus == 1)
    return true;
  // A package the keyboard takes but fails to keep; only a read tells.
  bytesReturned = kPackageSize;
  if (faults_.dropWritePackages.count(package) != 0)
    return true;
  std::copy_n(input.begin(), kPackageSize, memory_.begin() + package * kPackageSize);
  ++packagesWritten_;
  PackageMoved(package);
  return true;
}

bool KeyboardSim::DriverQueryStatus(DriverBuffer& output, std::uint32_t& bytesReturned) {
  if (faults_.driverStatus == 1)
    return true;
  std::copy(kSimStatusBytes.begin(), kSimStatusBytes.end(), output.begin());
  bytesReturned = kSimStatusBytes.size();
  return true;
}

void KeyboardSim::PackageMoved(int package) {
  if (package == faults_.unplugAfterPackage)
    unplugged_ = true;
}

}  // namespace zeph::sim
