#include "editor/view/EditorTransfers.h"

#include <array>
#include <utility>

#include "link/LinkMessages.h"
#include "platform/OsVersion.h"
#include "template/KeyCodec.h"
#include "texts/EditorTexts.h"
#include "texts/SharedTexts.h"
#include "texts/TextFormat.h"

namespace zeph {

namespace {

// In TransferKind order: read and write over USB, then over the port driver.
constexpr std::array<int, 4> kTimerIds{1, 2, 3, 4};

bool IsUsb(TransferKind kind) {
  return kind == TransferKind::UsbRead || kind == TransferKind::UsbWrite;
}

}  // namespace

int TransferTimerId(TransferKind kind) {
  return kTimerIds[static_cast<std::size_t>(kind)];
}

EditorTransfers::EditorTransfers(KeyboardLink& link, Clock& clock, TemplateDocument& document,
                                 EditorView& view, TransferHost& host)
    : link_(link), clock_(clock), document_(document), view_(view), host_(host) {}

EditorTransfers::~EditorTransfers() {
  if (session_ && IsUsb(session_->Kind()))
    link_.Usb().CloseHIDDevice();
}

DetectionResult EditorTransfers::Detect() {
  const LinkKind kind = link_.Detection();
  if (link_.VersionQueryFailed())
    return DetectionResult::VersionQueryFailed;
  flags_.keyboardFound = kind != LinkKind::None;
  if (kind == LinkKind::None) {
    // A keyboard that is there but may not be opened is named, with the way out.
    // A keyboard another program is writing is named too: it is not missing.
    host_.Show(!link_.LockProblem().empty() ? link_.LockProblem()
               : link_.DeniedPath().empty()
                   ? FormatText(kNoKeyboardMessage)
                   : FormatText(kPermissionDeniedMessage, {link_.DeniedPath()}));
    return DetectionResult::None;
  }
  host_.ReloadModelTables();
  return DetectionResult::Found;
}

// Both commands: the detection, a repaint, and the found link asked once more;
// a keyboard gone in between ends the command without a message.
bool EditorTransfers::Redetect() {
  if (Active())
    return false;
  const DetectionResult found = Detect();
  host_.RepaintView();
  if (found != DetectionResult::Found)
    return false;
  return link_.Kind() == LinkKind::Usb ? link_.UsbDetection() : link_.DriverDetection();
}

void EditorTransfers::Read() {
  if (Active())
    return;
  if (Redetect()) {
    if (link_.Kind() == LinkKind::Usb)
      UsbRead();
    else
      DriverRead();
  }
  // The keyboard stays held only while a transfer runs.
  if (!session_)
    link_.ReleaseLock();
}

void EditorTransfers::Write() {
  if (Active())
    return;
  if (Redetect()) {
    if (link_.Kind() == LinkKind::Usb)
      UsbWrite();
    else
      DriverWrite();
  }
  if (!session_)
    link_.ReleaseLock();
}

bool EditorTransfers::DriverReady(bool write) {
  if (!link_.Driver().IsNt())
    return true;
  const int status = link_.Driver().QueryStatus();
  if (status == kKeyboardPresent)
    return true;
  host_.Show(FormatText(DriverStartMessage(status, write)));
  return false;
}

void EditorTransfers::DriverRead() {
  if (!DriverReady(false))
    return;
  Begin(TransferKind::DriverRead, std::make_unique<DriverPackageOps>(link_.Driver()));
}

// A device that does not open is reported, and the read runs on without it:
// its packages fail until the budget is spent.
void EditorTransfers::UsbRead() {
  if (!link_.Usb().OpenHIDDevice())
    host_.Show(FormatText(kNoKeyboardMessage));
  Begin(TransferKind::UsbRead, std::make_unique<UsbPackageOps>(link_.Usb(), clock_));
  host_.RepaintView();
}

bool EditorTransfers::PrepareWriteImage() {
  if (!IsValidKeyText(view_.SelectedText())) {
    host_.Show(FormatText(kWrongWordMessage));
    return false;
  }
  // A template that a save would refuse never goes into the keyboard either.
  if (document_.CheckSavable(host_) != DocumentStatus::Ok)
    return false;
  BuildImage(document_.Texts(), document_.Image(), document_.TypeCode());
  image_ = document_.Image().bytes;
  return true;
}

void EditorTransfers::DriverWrite() {
  if (!PrepareWriteImage() || !DriverReady(true))
    return;
  Begin(TransferKind::DriverWrite, std::make_unique<DriverPackageOps>(link_.Driver()));
}

void EditorTransfers::UsbWrite() {
  if (!link_.Usb().OpenHIDDevice())
    host_.Show(FormatText(kNoKeyboardMessage));
  if (!PrepareWriteImage()) {
    link_.Usb().CloseHIDDevice();
    return;
  }
  CKBIO* statusAfterWrite = DriverOnNt() ? &link_.Driver() : nullptr;
  Begin(TransferKind::UsbWrite,
        std::make_unique<UsbPackageOps>(link_.Usb(), clock_, statusAfterWrite));
}

void EditorTransfers::Begin(TransferKind kind, std::unique_ptr<PackageOps> ops) {
  host_.CreateProgress();
  flags_.readEnabled = false;
  flags_.writeEnabled = false;
  reading_ = kind == TransferKind::UsbRead || kind == TransferKind::DriverRead;
  percent_ = 0;
  ops_ = std::move(ops);
  session_ = std::make_unique<TransferSession>(kind, *ops_, image_);
  host_.StartTimer(TransferTimerId(kind), ProcedureFor(kind).intervalMs);
}

void EditorTransfers::Tick(int timerId) {
  if (!session_ || timerId != TransferTimerId(session_->Kind()))
    return;
  const TickResult result = session_->Tick();
  if (result == TickResult::Moved || result == TickResult::Completed) {
    percent_ = TransferPercent(session_->Count() - 1);
    host_.StepProgress(percent_);
  }
  if (result == TickResult::Completed)
    Finish(true);
  else if (result == TickResult::GaveUp)
    Finish(false);
}

// The timer stops first, so no tick runs while a message box is open. Over
// the port driver the message comes while the progress bar still stands;
// over USB after the end.
void EditorTransfers::Finish(bool completed) {
  const TransferKind kind = session_->Kind();
  host_.StopTimer(TransferTimerId(kind));
  const std::string message =
      completed ? std::string() : FormatText(ProcedureFor(kind).gaveUpMessage, {session_->Count()});
  const bool usb = IsUsb(kind);
  if (!usb && !completed)
    host_.Show(message);
  Release(kind);
  EndTransfer(completed);
  if (usb && !completed)
    host_.Show(message);
}

// Another command wants the template: the transfer ends where it is, as one
// that gave up does, and the user learns what it leaves behind.
void EditorTransfers::Stop() {
  if (!session_)
    return;
  const TransferKind kind = session_->Kind();
  host_.StopTimer(TransferTimerId(kind));
  const bool read = reading_;
  Release(kind);
  EndTransfer(false);
  host_.Show(FormatText(read ? kReadStoppedMessage : kWriteStoppedMessage));
}

void EditorTransfers::Release(TransferKind kind) {
  if (IsUsb(kind))
    link_.Usb().CloseHIDDevice();
  host_.DestroyProgress();
  session_.reset();
  ops_.reset();
}

// The driver's end of a write is the transfer's last call: the keyboard's
// lock is let go after it.
void EditorTransfers::EndTransfer(bool completed) {
  if (reading_)
    EndOfRead(completed);
  else
    EndOfWrite();
  link_.ReleaseLock();
}

// A read that gave up leaves the document as it was: no blank image and no
// half-read one.
void EditorTransfers::EndOfRead(bool completed) {
  if (completed)
    document_.AcceptImage(image_);
  SelectionReset();
}

// The port driver closes every write, one that gave up too, and also a USB
// write once a driver detection has found the NT family.
void EditorTransfers::EndOfWrite() {
  if (DriverOnNt())
    link_.Driver().EndWrite();
  SelectionReset();
}

void EditorTransfers::SelectionReset() {
  view_.ResetSelection();
  view_.DeriveSelectedEntryMode();
  flags_.readEnabled = true;
  flags_.writeEnabled = true;
  reading_ = false;
  host_.RepaintView();
}

bool EditorTransfers::DriverOnNt() const {
  return link_.DriverPlatformId() == kPlatformNt;
}

}  // namespace zeph
