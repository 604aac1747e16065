#pragma once

#include <memory>
#include <optional>
#include <string>

#include "link/KeyboardLink.h"
#include "link/LinkResult.h"
#include "link/TransferSession.h"
#include "template/TemplateImage.h"

namespace zeph {

enum class TransferDirection { Read, Write };

// One keyboard for one program: finding it (USB, then the port driver), its
// lock, and its transfers, one package per tick of the program's own pace.
// Every step answers a LinkResult; the messages are the program's.
//
// A transfer: Open (the device, or the driver's status), Begin, Tick until
// the result no longer runs, End. The lock taken by a detection is held
// until Release, a failed detection or the session's end, so a program can
// keep one keyboard across several transfers.
class LinkSession {
 public:
  LinkSession(HidBackend& hid, DriverConnector& driver, Clock& clock, LinkSettings settings,
              OsVersionQuery queryVersion = &QueryOsVersion);
  ~LinkSession();
  LinkSession(const LinkSession&) = delete;
  LinkSession& operator=(const LinkSession&) = delete;

  // Handed to the USB lookup before each detection.
  void SetOsCode(int osCode) { link_.SetOsCode(osCode); }
  // The keyboard to use: a device path, kDriverDevice, or empty for any.
  void SetDevice(std::string device) { link_.SetDevice(std::move(device)); }

  // USB, then the port driver. Ready: a keyboard was found and its lock is
  // held. Otherwise the weightiest reason, in this order: the system's
  // version, a lock, a device that may not be opened, the driver's status.
  LinkResult Detect();
  // The port driver alone, as after a USB keyboard that would not open.
  LinkResult DetectDriver();
  // The found link asked once more before it is used: Ready or NoKeyboard.
  LinkResult Confirm();

  LinkKind Kind() const { return link_.Kind(); }
  // "USB", "PS2" or "No", after the last detection.
  const std::string& PortName() const { return link_.PortName(); }
  // The device the USB detection chose.
  const std::string& UsbPath() { return link_.Usb().ChosenPath(); }

  // Readies the found link for a transfer: opens the USB device
  // (NoKeyboard when it will not open), or asks the driver's status on the NT
  // family (KeyboardSilent, DriverUnreachable).
  LinkResult Open();
  // Starts a transfer on the found link; a write sends image, a read fills
  // Image(). A USB device that did not open runs too: its packages fail.
  void Begin(TransferDirection direction, const ImageBytes& image);
  // One package: Moved or Waiting while it runs, else Completed or GaveUp.
  LinkResult Tick();
  // Ends the transfer where it is: the USB device closes and a write is
  // closed by the driver's end-of-write call when a driver detection found
  // the NT family. Completed, GaveUp, or Stopped for one that had not ended.
  // Without a transfer, closes a device opened for one that never began.
  LinkResult End();
  // Leaves a transfer without closing the write: both links close, and the
  // next transfer opens them anew.
  void Abandon();
  // Lets other programs have the keyboard until the next detection.
  void Release() { link_.ReleaseLock(); }

  bool Running() const { return transfer_ != nullptr; }
  // The running transfer's kind and its pace; RunningKind and IntervalMs only while
  // Running().
  TransferKind TransferKindFor(TransferDirection direction) const;
  TransferKind RunningKind() const { return transfer_->Kind(); }
  int IntervalMs() const { return ProcedureFor(transfer_->Kind()).intervalMs; }
  // Packages moved by the running or last transfer.
  int Count() const { return count_; }
  // The image the last transfer read or wrote.
  const ImageBytes& Image() const { return image_; }

 private:
  LinkResult DetectionResult(bool found) const;
  bool DriverOnNt() const { return link_.DriverPlatformId() == kPlatformNt; }

  Clock& clock_;
  KeyboardLink link_;
  ImageBytes image_{};
  int count_ = 0;
  std::unique_ptr<PackageOps> ops_;
  std::unique_ptr<TransferSession> transfer_;
  LinkOutcome last_ = LinkOutcome::Ready;
};

}  // namespace zeph
