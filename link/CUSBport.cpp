#include "link/CUSBport.h"

#include <algorithm>
#include <utility>

#include "link/HidReport.h"

namespace zeph {

std::string NarrowDeviceString(const std::wstring& text, std::size_t limit) {
  std::string narrow;
  for (wchar_t c : text) {
    const char low = static_cast<char>(static_cast<unsigned long>(c) & 0xFF);
    if (low == '\0' || narrow.size() == limit)
      break;
    narrow.push_back(low);
  }
  return narrow;
}

CUSBport::CUSBport(HidBackend& backend, Clock& clock) : backend_(backend), clock_(clock) {}

void CUSBport::SetLookup(int osCode, std::string productPrefix, std::uint16_t vendorId,
                         std::uint16_t productId) {
  osCode_ = osCode;
  prefix_ = std::move(productPrefix);
  vendorId_ = vendorId;
  productId_ = productId;
}

bool CUSBport::GetDeviceFullPath() {
  // kKeyboardInterfaceOsCode would select the lookup over the system's keyboard
  // interface class, which exists only on one Windows configuration; here
  // every operating-system code runs the HID lookup.
  return GetDeviceFullPathx32();
}

bool CUSBport::GetDeviceFullPathx32() {
  matchCount_ = 0;
  candidates_.clear();
  deniedPath_.clear();
  lockProblem_.clear();
  lockBlock_ = LockOutcome::Locked;
  std::vector<HidDeviceEntry> devices;
  if (!backend_.Enumerate(devices))
    return false;

  std::vector<const HidDeviceEntry*> probed;  // the candidates' entries
  for (const HidDeviceEntry& device : devices) {
    // A device that was not asked for is not even opened: another program
    // may be moving packages to it.
    if (!onlyPath_.empty() && device.path != onlyPath_)
      continue;
    foundPath_ = device.path.substr(0, kFoundPathSize);
    chosenPath_ = device.path;
    if (CheckPathAttributes(device.path)) {
      if (candidates_.size() < kCandidateLimit) {
        candidates_.push_back(device.path);
        probed.push_back(&device);
      }
      ++matchCount_;
    } else if (lastOpenError_ == HidOpenError::PermissionDenied && deniedPath_.empty() &&
               device.vendorId == vendorId_ && device.productId == productId_) {
      // The strings cannot be read without opening it, so the identifiers
      // from the enumeration decide whether it looks like a keyboard.
      deniedPath_ = device.path;
    }
  }
  if (matchCount_ == 0)
    return false;

  for (const HidDeviceEntry* device : probed) {
    const std::string& candidate = device->path;
    chosenPath_ = candidate;
    // The probe reads a package: it waits for no other program's transfer,
    // whichever interface of the keyboard that program took.
    if (lock_ != nullptr) {
      if (const LockOutcome outcome = lock_->Take(UsbLockName(*device), candidate);
          outcome != LockOutcome::Locked) {
        lockBlock_ = outcome;
        lockProblem_ = lock_->Problem();
        continue;
      }
    }
    if (CheckPathRead(candidate))
      return true;
    if (lock_ != nullptr)
      lock_->Release();
  }
  return false;
}

bool CUSBport::CheckPathAttributes(const std::string& path) {
  lastOpenError_ = HidOpenError::None;
  handle_ = backend_.Open(path, lastOpenError_);
  if (!handle_)
    return false;
  const bool match = CheckHIDParam();
  CloseHIDDevice();
  return match;
}

bool CUSBport::CheckPathRead(const std::string& path) {
  lastOpenError_ = HidOpenError::None;
  handle_ = backend_.Open(path, lastOpenError_);
  if (!handle_)
    return false;
  // The first package answers only from the keyboard itself; its bytes are not kept.
  std::array<std::uint8_t, kPackageSize> package{};
  const bool read = GetHIDBlockData(0, package.data());
  CloseHIDDevice();
  return read;
}

bool CUSBport::CheckHIDParam() {
  manufacturer_.clear();
  product_.clear();
  if (!handle_)
    return false;
  std::wstring text;
  if (handle_->GetManufacturerString(text))
    manufacturer_ = NarrowDeviceString(text);
  text.clear();
  if (handle_->GetProductString(text))
    product_ = NarrowDeviceString(text);
  HidAttributes attributes;
  if (!handle_->GetAttributes(attributes))
    return false;
  // A product string shorter than the prefix compares unequal.
  const bool prefixMatches = product_.compare(0, prefix_.size(), prefix_) == 0;
  return prefixMatches && attributes.vendorId == vendorId_ && attributes.productId == productId_;
}

bool CUSBport::OpenHIDDevice() {
  HidOpenError error = HidOpenError::None;
  handle_ = backend_.Open(chosenPath_, error);
  return handle_ != nullptr;
}

void CUSBport::CloseHIDDevice() {
  handle_.reset();
}

bool CUSBport::SendHIDCmdAddr(std::uint8_t command, std::uint8_t packageNumber) {
  if (!handle_)
    return false;
  const HidReport report = CommandReport(command, packageNumber);
  return handle_->SendFeatureReport(report.data(), report.size());
}

bool CUSBport::GetHIDBlockData(std::uint8_t packageNumber, std::uint8_t* package) {
  if (!SendHIDCmdAddr(kReadPackageCommand, packageNumber))
    return false;
  clock_.SleepMs(kReadCommandWaitMs);
  CheckHIDParam();  // the keyboard expects these requests; the answer does not matter here
  if (!handle_)
    return false;
  DataReports reports{};
  for (HidReport& report : reports) {
    // A short answer leaves part of the report unknown: it is a failed read.
    if (handle_->GetFeatureReport(report.data(), report.size()) < static_cast<int>(report.size()))
      return false;
  }
  // The package arrives with its checksum; only a package that matches it is handed on.
  std::array<std::uint8_t, kPackageSize + 1> values{};
  if (!DecodeReadReports(reports, values.data()))
    return false;
  std::copy_n(values.begin(), kPackageSize, package);
  return true;
}

bool CUSBport::SetHIDBlockData(std::uint8_t packageNumber, const std::uint8_t* package) {
  if (!SendHIDCmdAddr(kWritePackageCommand, packageNumber))
    return false;
  const DataReports reports = EncodeWriteReports(package);
  for (const HidReport& report : reports) {
    if (!handle_->SendFeatureReport(report.data(), report.size()))
      return false;
  }
  return true;
}

bool CUSBport::PollHIDFeature() {
  if (!handle_)
    return false;
  HidReport report{};
  return handle_->GetFeatureReport(report.data(), report.size()) >= 0;
}

}  // namespace zeph
