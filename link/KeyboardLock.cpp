/*
 * Gives each keyboard a lock name, turns that name into a file in the lock folder, and takes or
 * releases the lock on that file. Programs exclude each other only if they derive the same file
 * name for the same keyboard, so a change to the naming breaks the exclusion against programs that
 * still use the old one. A refused Take leaves its explanation in the problem text, which the next
 * Take clears.
 */
#include "link/KeyboardLock.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "texts/SharedTexts.h"
#include "texts/TextFormat.h"

namespace zeph {
namespace {

constexpr const char* kDriverPrefix = "driver:";
// The kinds of USB lock names; no device path the listing gives starts so.
constexpr const char* kUsbPrefix = "usb-";
constexpr const char* kHidPrefix = "hid-";

// Spelled out as ASCII ranges, since isalnum depends on the locale and could give two programs
// different file names.
bool Plain(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '_' || c == '-';
}

// Turns a lock name into something to show: the driver prefix is cut off and the rest put into a
// text; other names are shown as they are.
std::string Shown(const std::string& keyboard) {
  if (keyboard.rfind(kDriverPrefix, 0) == 0)
    return FormatText(kLockedDriverKeyboard, {keyboard.substr(std::strlen(kDriverPrefix))});
  return keyboard;
}

}  // namespace

std::string DriverLockName(const std::string& socket) {
  return kDriverPrefix + socket;
}

std::string UsbLockName(const HidDeviceEntry& device, const std::string& sysfs) {
  if (const std::string usb = UsbDeviceOf(device.path, sysfs); !usb.empty())
    return kUsbPrefix + usb;
  if (device.serial.empty())
    return device.path;
  // Two 16-bit numbers in four hex digits each and two dashes take 10 characters, so 16 bytes are
  // enough. Identifiers 0x1a2b and 0x3c with serial S1 give hid-1a2b-003c-S1.
  char ids[16];
  std::snprintf(ids, sizeof ids, "%04x-%04x-", static_cast<unsigned>(device.vendorId),
                static_cast<unsigned>(device.productId));
  return kHidPrefix + std::string(ids) + device.serial;
}

std::string KeyboardLockFile(const std::string& folder, const std::string& keyboard) {
  std::string name = "zeph-";
  for (const char c : keyboard) {
    const auto byte = static_cast<unsigned char>(c);
    if (Plain(byte)) {
      name.push_back(c);
    } else {
      // Holds the percent sign, two hex digits and the terminator. The name driver:/tmp/kb becomes
      // zeph-driver%3A%2Ftmp%2Fkb.lock; with slashes escaped the file stays directly in the
      // folder, and as the percent sign is escaped too, an escape cannot be confused with plain
      // text.
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X", byte);
      name += escape;
    }
  }
  return folder + "/" + name + ".lock";
}

std::string LockHolder(const std::string& folder, const std::string& keyboard) {
  return LockFileHolder(KeyboardLockFile(folder, keyboard));
}

KeyboardLock::KeyboardLock(std::string folder) : folder_(std::move(folder)) {}

LockOutcome KeyboardLock::Take(const std::string& keyboard, const std::string& node) {
  problem_.clear();
  // Taking the keyboard already held succeeds without touching the file, so repeated detections
  // are cheap. With an empty folder Held() stays empty although Take succeeds.
  if (folder_.empty() || keyboard == held_)
    return LockOutcome::Locked;
  const std::string path = KeyboardLockFile(folder_, keyboard);
  const auto cannotBeMade = [&](std::string_view reason) {
    problem_ = FormatText(kLockCannotBeMadeMessage, {path, std::string(reason)});
    return LockOutcome::Failed;
  };
  using Outcome = LockFileAttempt::Outcome;
  const LockFileAttempt attempt = file_.Take(folder_, path);
  switch (attempt.outcome) {
    case Outcome::Locked:
      held_ = keyboard;
      return LockOutcome::Locked;
    case Outcome::Busy:
      // The device path the caller chose is preferred to the lock name, and the holder part is
      // left empty when the lock file names no process.
      problem_ = FormatText(
          kKeyboardInUseMessage,
          {node.empty() ? Shown(keyboard) : node,
           attempt.holder.empty() ? std::string() : FormatText(kLockHolder, {attempt.holder})});
      return LockOutcome::Busy;
    case Outcome::OpenToAll:
      return cannotBeMade(kLockFolderNotSticky);
    case Outcome::NotPlain:
      return cannotBeMade(kLockFileNotPlain);
    case Outcome::CannotOpen:
      return cannotBeMade(std::strerror(attempt.error));
    case Outcome::CannotLock:
      problem_ = FormatText(kLockCannotBeTakenMessage, {path, std::strerror(attempt.error)});
      return LockOutcome::Failed;
  }
  return LockOutcome::Failed;
}

void KeyboardLock::Release() {
  file_.Release();
  // Without this the next Take of the same keyboard would succeed from memory, with no lock behind
  // it.
  held_.clear();
}

}  // namespace zeph
