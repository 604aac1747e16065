#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "link/Clock.h"
#include "link/HidBackend.h"
#include "link/KeyboardLock.h"

namespace zeph {

// Every keyboard of the family names itself with a product string that starts so.
constexpr const char* kProductPrefix = "PX0480U";
// Matching devices beyond this many are counted but never tried.
constexpr std::size_t kCandidateLimit = 10;
constexpr std::size_t kFoundPathSize = 256;
// Strings read from the device are narrowed to their low bytes and cut here.
constexpr std::size_t kDeviceStringLimit = 51;
// The keyboard needs this long between a read command and its data reports.
constexpr int kReadCommandWaitMs = 200;
// The operating-system code that selects the keyboard-interface lookup; this
// build has only the HID lookup, which every code uses.
constexpr int kKeyboardInterfaceOsCode = 6;

// The USB link: finds the keyboard among the HID interfaces and moves
// packages as 9-byte feature reports.
class CUSBport {
 public:
  CUSBport(HidBackend& backend, Clock& clock);
  CUSBport(const CUSBport&) = delete;
  CUSBport& operator=(const CUSBport&) = delete;

  // Written by the owner before every lookup.
  void SetLookup(int osCode, std::string productPrefix, std::uint16_t vendorId,
                 std::uint16_t productId);

  // The lock taken on each candidate before it is probed, held on the one
  // found; null: none. The lock outlives the port.
  void SetLock(KeyboardLock* lock) { lock_ = lock; }
  // Only the device at this path is looked at; empty: every device.
  void SetOnlyPath(std::string path) { onlyPath_ = std::move(path); }

  // Lookup: true when a keyboard was found; ChosenPath() then names it.
  bool GetDeviceFullPath();
  bool GetDeviceFullPathx32();
  bool CheckPathAttributes(const std::string& path);
  bool CheckPathRead(const std::string& path);

  // On the open handle: true when it is the keyboard.
  bool CheckHIDParam();
  bool OpenHIDDevice();
  void CloseHIDDevice();
  bool IsOpen() const { return handle_ != nullptr; }

  // Package operations on the open handle; a package is kPackageSize bytes.
  bool SendHIDCmdAddr(std::uint8_t command, std::uint8_t packageNumber);
  // Fills package only when the whole package arrived with a matching checksum.
  bool GetHIDBlockData(std::uint8_t packageNumber, std::uint8_t* package);
  bool SetHIDBlockData(std::uint8_t packageNumber, const std::uint8_t* package);
  bool PollHIDFeature();

  unsigned MatchCount() const { return matchCount_; }
  const std::string& FoundPath() const { return foundPath_; }
  const std::string& ChosenPath() const { return chosenPath_; }
  const std::vector<std::string>& Candidates() const { return candidates_; }
  // Strings read by the last CheckHIDParam, narrowed.
  const std::string& Manufacturer() const { return manufacturer_; }
  const std::string& Product() const { return product_; }
  // The last lookup saw a device with the family's identifiers that this user
  // may not open; its path, or empty.
  const std::string& DeniedPath() const { return deniedPath_; }
  // The last lookup passed over a keyboard whose lock it could not take: why,
  // or empty.
  const std::string& LockProblem() const { return lockProblem_; }
  LockOutcome LockBlock() const { return lockBlock_; }

 private:
  HidBackend& backend_;
  Clock& clock_;
  std::unique_ptr<HidHandle> handle_;
  int osCode_ = 0;
  std::string prefix_ = kProductPrefix;
  std::uint16_t vendorId_ = 0;
  std::uint16_t productId_ = 0;
  unsigned matchCount_ = 0;
  std::string foundPath_;
  std::string chosenPath_;
  std::vector<std::string> candidates_;
  std::string manufacturer_;
  std::string product_;
  std::string deniedPath_;
  KeyboardLock* lock_ = nullptr;
  std::string onlyPath_;
  std::string lockProblem_;
  LockOutcome lockBlock_ = LockOutcome::Locked;
  // Why the last open of a lookup step failed.
  HidOpenError lastOpenError_ = HidOpenError::None;
};

// Keeps the low byte of each character up to the first zero, at most `limit`.
std::string NarrowDeviceString(const std::wstring& text, std::size_t limit = kDeviceStringLimit);

}  // namespace zeph
