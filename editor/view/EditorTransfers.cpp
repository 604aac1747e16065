#include "editor/view/EditorTransfers.h"

#include <array>

#include "link/LinkMessages.h"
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

EditorTransfers::EditorTransfers(LinkSession& link, TemplateDocument& document, EditorView& view,
                                 TransferHost& host)
    : link_(link), document_(document), view_(view), host_(host) {}

EditorTransfers::~EditorTransfers() {
  if (Active())
    link_.Abandon();
}

DetectionResult EditorTransfers::Detect() {
  const LinkResult found = link_.Detect();
  if (found.outcome == LinkOutcome::SystemUnknown)
    return DetectionResult::VersionQueryFailed;
  flags_.keyboardFound = found.Ok();
  if (!found.Ok()) {
    // A keyboard that is there but may not be opened is named, with the way out.
    // A keyboard another program is writing is named too: it is not missing.
    switch (found.outcome) {
      case LinkOutcome::Busy:
      case LinkOutcome::LockFailed:
        host_.Show(found.reason);
        break;
      case LinkOutcome::PermissionDenied:
        host_.Show(FormatText(kPermissionDeniedMessage, {found.reason}));
        break;
      default:
        host_.Show(FormatText(kNoKeyboardMessage));
        break;
    }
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
  return found == DetectionResult::Found && link_.Confirm().Ok();
}

bool EditorTransfers::Open(bool write) {
  const LinkResult opened = link_.Open();
  if (opened.Ok())
    return true;
  if (link_.Kind() == LinkKind::Usb) {
    host_.Show(FormatText(kNoKeyboardMessage));
    return true;
  }
  const int status =
      opened.outcome == LinkOutcome::KeyboardSilent ? kNoKeyboardAnswering : kDriverUnreachable;
  host_.Show(FormatText(DriverStartMessage(status, write)));
  return false;
}

void EditorTransfers::Read() {
  if (Active())
    return;
  if (Redetect() && Open(false)) {
    Begin(TransferDirection::Read);
    if (link_.Kind() == LinkKind::Usb)
      host_.RepaintView();
  }
  // The keyboard stays held only while a transfer runs.
  if (!Active())
    link_.Release();
}

// Over USB the device is opened before the template is checked; over the
// port driver the template is checked before the driver is asked.
void EditorTransfers::Write() {
  if (Active())
    return;
  if (Redetect()) {
    if (link_.Kind() == LinkKind::Usb) {
      Open(true);
      if (PrepareWriteImage())
        Begin(TransferDirection::Write);
      else
        link_.End();
    } else if (PrepareWriteImage() && Open(true)) {
      Begin(TransferDirection::Write);
    }
  }
  if (!Active())
    link_.Release();
}

bool EditorTransfers::PrepareWriteImage() {
  if (!IsValidKeyText(view_.SelectedText())) {
    host_.Show(FormatText(kWrongWordMessage));
    return false;
  }
  // A template that a save would refuse never goes into the keyboard either.
  return document_.Build(host_) == DocumentStatus::Ok;
}

void EditorTransfers::Begin(TransferDirection direction) {
  host_.CreateProgress();
  flags_.readEnabled = false;
  flags_.writeEnabled = false;
  reading_ = direction == TransferDirection::Read;
  percent_ = 0;
  link_.Begin(direction, document_.Image().bytes);
  host_.StartTimer(TransferTimerId(link_.RunningKind()), link_.IntervalMs());
}

void EditorTransfers::Tick(int timerId) {
  if (!Active() || timerId != TransferTimerId(link_.RunningKind()))
    return;
  const LinkResult result = link_.Tick();
  if (result.outcome == LinkOutcome::Moved || result.outcome == LinkOutcome::Completed) {
    percent_ = TransferPercent(result.count - 1);
    host_.StepProgress(percent_);
  }
  if (!result.Running())
    Finish(result);
}

// The timer stops first, so no tick runs while a message box is open. Over
// the port driver the message comes while the progress bar still stands;
// over USB after the end.
void EditorTransfers::Finish(const LinkResult& result) {
  const TransferKind kind = link_.RunningKind();
  host_.StopTimer(TransferTimerId(kind));
  const bool completed = result.outcome == LinkOutcome::Completed;
  const std::string message =
      completed ? std::string() : FormatText(ProcedureFor(kind).gaveUpMessage, {result.count});
  const bool usb = IsUsb(kind);
  if (!usb && !completed)
    host_.Show(message);
  EndTransfer(completed);
  if (usb && !completed)
    host_.Show(message);
}

// Another command wants the template: the transfer ends where it is, as one
// that gave up does, and the user learns what it leaves behind.
void EditorTransfers::Stop() {
  if (!Active())
    return;
  host_.StopTimer(TransferTimerId(link_.RunningKind()));
  const bool read = reading_;
  EndTransfer(false);
  host_.Show(FormatText(read ? kReadStoppedMessage : kWriteStoppedMessage));
}

// A read that gave up leaves the document as it was: no blank image and no
// half-read one. The keyboard's lock is let go after the link's last call.
void EditorTransfers::EndTransfer(bool completed) {
  link_.End();
  host_.DestroyProgress();
  if (reading_ && completed)
    document_.AcceptImage(link_.Image());
  SelectionReset();
  link_.Release();
}

void EditorTransfers::SelectionReset() {
  view_.ResetSelection();
  view_.DeriveSelectedEntryMode();
  flags_.readEnabled = true;
  flags_.writeEnabled = true;
  reading_ = false;
  host_.RepaintView();
}

}  // namespace zeph
