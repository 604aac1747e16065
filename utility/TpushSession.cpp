#include "utility/TpushSession.h"

#include <filesystem>
#include <utility>

#include "link/OsCode.h"
#include "texts/SharedTexts.h"
#include "texts/TextFormat.h"
#include "texts/TpushTexts.h"
#include "utility/TemplateFile.h"
#include "utility/TemplateList.h"

namespace zeph {
namespace {

// DriverStart's answer when another program holds the port driver's keyboard.
constexpr int kDriverBusy = -2;

std::string InFolder(const std::string& folder, const std::string& name) {
  const std::filesystem::path path(name);
  if (path.is_absolute() || folder.empty())
    return name;
  return (std::filesystem::path(folder) / path).string();
}

}  // namespace

TpushSession::TpushSession(const TpushServices& services, LinkSettings settings, std::string folder)
    : services_(services),
      settings_(std::move(settings)),
      folder_(std::move(folder)),
      lock_(settings_.lockFolder),
      usb_(services.hid, services.clock),
      driver_(std::make_unique<CKBIO>(services.driver, services.driverQueryVersion)) {
  usb_.SetLock(&lock_);
}

TpushSession::~TpushSession() = default;

bool TpushSession::Start() {
  if (phase_ != Phase::Checking)
    return Writing();
  const std::optional<OsVersion> version = services_.queryVersion();
  if (!UtilityVersionSupported(version)) {
    Fail(kTpushWrongSystem, FormatText(kWrongWindowsVersionMessage));
    return false;
  }
  if (!ReadInputs())
    return false;
  // Never the keyboard-interface lookup: that belongs to a WOW64 process,
  // which this program does not ask about.
  if (UsbStart(EditorOsCode(version, Wow64Probe::NotUnderWow64)))
    return true;
  const int status = DriverStart();
  if (status == kKeyboardPresent)
    return true;
  if (status == kDriverBusy)
    Fail(kTpushBusy, lock_.Problem());
  else if (status < 0)
    Fail(kTpushWrongSystem, FormatText(kSystemInformationMessage));
  else if (!usb_.LockProblem().empty())
    Fail(kTpushBusy, usb_.LockProblem());
  else if (!usb_.DeniedPath().empty())
    Fail(kTpushPermissionDenied, FormatText(kPermissionDeniedMessage, {usb_.DeniedPath()}));
  else if (status == kNoKeyboardAnswering)
    Fail(kTpushNoKeyboard, FormatText(kNoProgrammableKeyboardMessage));
  else
    Fail(kTpushDriverUnreachable, FormatText(kCantAccessKeyboardMessage));
  return false;
}

bool TpushSession::ReadInputs() {
  if (!ReadTemplateFileName(InFolder(folder_, kTemplateListName), templateFileName_)) {
    Fail(kTpushNoTemplateList, FormatText(kNoTemplateListMessage));
    return false;
  }
  if (templateFileName_.empty()) {
    Fail(kTpushWrongTemplateName, FormatText(kWrongTemplateNameMessage));
    return false;
  }
  switch (ReadTemplateFile(InFolder(folder_, templateFileName_), image_)) {
    case TemplateFileRead::Read:
      return true;
    case TemplateFileRead::CantOpen:
      Fail(kTpushCantOpenTemplate, FormatText(kCantOpenTemplateMessage));
      return false;
    case TemplateFileRead::TooShort:
      Fail(kTpushCantReadTemplate, FormatText(kCantReadTemplateMessage));
      return false;
  }
  return false;
}

bool TpushSession::UsbStart(int osCode) {
  usb_.SetLookup(osCode, kProductPrefix, settings_.vendorId, settings_.productId);
  if (!usb_.GetDeviceFullPath() || !usb_.OpenHIDDevice())
    return false;
  BeginWrite(TransferKind::UsbWrite, kUsbWriteTimerId,
             std::make_unique<UsbPackageOps>(usb_, services_.clock), kUsbPortName);
  return true;
}

int TpushSession::DriverStart() {
  // Another program's packages on the same keyboard would mix with ours.
  if (lock_.Take(DriverLockName(settings_.driverSocket)) != LockOutcome::Locked)
    return kDriverBusy;
  if (!driver_->OpenDriver())
    return -1;
  if (driver_->IsNt()) {
    const int status = driver_->QueryStatus();
    if (status != kKeyboardPresent)
      return status;
  }
  BeginWrite(TransferKind::DriverWrite, kDriverWriteTimerId,
             std::make_unique<DriverPackageOps>(*driver_), kDriverPortName);
  return kKeyboardPresent;
}

void TpushSession::BeginWrite(TransferKind kind, int timerId, std::unique_ptr<PackageOps> ops,
                              std::string_view portName) {
  portName_ = FormatText(portName);
  timerId_ = timerId;
  intervalMs_ = ProcedureFor(kind).intervalMs;
  ops_ = std::move(ops);
  transfer_ = std::make_unique<TransferSession>(kind, *ops_, image_);
  phase_ = Phase::Writing;
  services_.timers.StartTimer(timerId_, intervalMs_);
}

void TpushSession::Tick() {
  if (phase_ != Phase::Writing)
    return;
  const TickResult result = transfer_->Tick();
  if (result != TickResult::Completed && result != TickResult::GaveUp)
    return;
  services_.timers.StopTimer(timerId_);
  const bool usb = transfer_->Kind() == TransferKind::UsbWrite;
  if (result == TickResult::Completed) {
    if (usb)
      usb_.CloseHIDDevice();
    else
      driver_->EndWrite();
    End(kTpushWritten);
    return;
  }
  End(kTpushWriteFailed);
  if (usb) {
    usb_.CloseHIDDevice();
    services_.messages.Show(FormatText(kUsbWriteErrorMessage, {transfer_->Count()}));
  } else {
    services_.messages.Show(FormatText(kDriverWriteErrorMessage, {transfer_->Count()}));
    // The driver closes every write, a failed one too.
    if (driver_->IsNt())
      driver_->EndWrite();
  }
}

void TpushSession::Cancel() {
  if (phase_ == Phase::Ended)
    return;
  if (phase_ == Phase::Writing)
    services_.timers.StopTimer(timerId_);
  progress_ = Progress();
  transfer_.reset();
  ops_.reset();
  usb_.CloseHIDDevice();
  // Destroying the driver link closes its handle without an end-of-write call.
  driver_.reset();
  End(kTpushCancelled);
}

int TpushSession::Progress() const {
  return transfer_ ? transfer_->Count() : progress_;
}

void TpushSession::End(TpushExitCode code) {
  phase_ = Phase::Ended;
  exitCode_ = code;
  lock_.Release();
}

void TpushSession::Fail(TpushExitCode code, const std::string& message) {
  End(code);
  services_.messages.Show(message);
}

}  // namespace zeph
