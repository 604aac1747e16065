/*
 * Runs a keyboard session from detection to the end of a transfer and reports each step as a
 * LinkResult. The usual order is Detect or DetectDriver, Confirm, Open, Begin, then Tick while the
 * result is running, and End; Abandon breaks off instead. The kind of link found by detection
 * decides how the later steps act. The last outcome and count are kept in the session, so they can
 * still be read once the transfer object is gone.
 */
#include "link/LinkSession.h"

#include <utility>

namespace zeph {

namespace {

// What the port driver's status answer means; `present` when a keyboard answers.
LinkOutcome StatusOutcome(int status, LinkOutcome present) {
  switch (status) {
    case kNoKeyboardAnswering:
      return LinkOutcome::KeyboardSilent;
    case kDriverUnreachable:
      return LinkOutcome::DriverUnreachable;
    // Any status other than the two above counts as a keyboard that answers.
    default:
      return present;
  }
}

}  // namespace

LinkSession::LinkSession(HidBackend& hid, DriverConnector& driver, Clock& clock,
                         LinkSettings settings, OsVersionQuery queryVersion)
    : clock_(clock), link_(hid, driver, clock, std::move(settings), queryVersion) {}

LinkSession::~LinkSession() {
  link_.Usb().CloseHIDDevice();
}

// The order of the checks sets which reason wins. Success comes before the lock problem, because a
// busy USB keyboard may have been passed over and the driver found after it; a lock problem in
// turn comes before a denied path.
LinkResult LinkSession::DetectionResult(bool found) const {
  if (link_.VersionQueryFailed())
    return LinkResult{LinkOutcome::SystemUnknown};
  if (found)
    return LinkResult{LinkOutcome::Ready};
  if (!link_.LockProblem().empty()) {
    return LinkResult{
        link_.LockBlock() == LockOutcome::Busy ? LinkOutcome::Busy : LinkOutcome::LockFailed, 0,
        link_.LockProblem()};
  }
  if (!link_.DeniedPath().empty())
    return LinkResult{LinkOutcome::PermissionDenied, 0, link_.DeniedPath()};
  // A driver never asked leaves the status at "present": nothing was found.
  return LinkResult{StatusOutcome(link_.LastDriverStatus(), LinkOutcome::NoKeyboard)};
}

LinkResult LinkSession::Detect() {
  return DetectionResult(link_.Detection() != LinkKind::None);
}

LinkResult LinkSession::DetectDriver() {
  return DetectionResult(link_.Detection(false) != LinkKind::None);
}

// Repeats only the search that succeeded before, so a USB keyboard that has gone is not silently
// replaced by the port driver. Kind() keeps its value even when this fails, and every failure is
// reported as NoKeyboard, without a reason.
LinkResult LinkSession::Confirm() {
  const bool again = link_.Kind() == LinkKind::Usb      ? link_.UsbDetection()
                     : link_.Kind() == LinkKind::Driver ? link_.DriverDetection()
                                                        : false;
  return LinkResult{again ? LinkOutcome::Ready : LinkOutcome::NoKeyboard};
}

LinkResult LinkSession::Open() {
  if (link_.Kind() == LinkKind::Usb)
    return LinkResult{link_.Usb().OpenHIDDevice() ? LinkOutcome::Ready : LinkOutcome::NoKeyboard};
  if (link_.Kind() != LinkKind::Driver)
    return LinkResult{LinkOutcome::NoKeyboard};
  // Outside the NT family there is no status to ask, so the driver found by detection counts as
  // open.
  if (!link_.Driver().IsNt())
    return LinkResult{LinkOutcome::Ready};
  return LinkResult{StatusOutcome(link_.Driver().QueryStatus(), LinkOutcome::Ready)};
}

TransferKind LinkSession::TransferKindFor(TransferDirection direction) const {
  const bool write = direction == TransferDirection::Write;
  if (link_.Kind() == LinkKind::Usb)
    return write ? TransferKind::UsbWrite : TransferKind::UsbRead;
  return write ? TransferKind::DriverWrite : TransferKind::DriverRead;
}

void LinkSession::Begin(TransferDirection direction, const ImageBytes& image) {
  // The transfer works on the session's own copy, so the caller's image is not touched.
  image_ = image;
  count_ = 0;
  last_ = LinkOutcome::Ready;
  const TransferKind kind = TransferKindFor(direction);
  if (link_.Kind() == LinkKind::Usb) {
    // A driver detection on the NT family had the status asked after each
    // written USB package too.
    ops_ = std::make_unique<UsbPackageOps>(link_.Usb(), clock_,
                                           DriverOnNt() ? &link_.Driver() : nullptr);
  } else {
    ops_ = std::make_unique<DriverPackageOps>(link_.Driver());
  }
  // Built last, since it is given a reference to the package operations made above.
  transfer_ = std::make_unique<TransferSession>(kind, *ops_, image_);
}

LinkResult LinkSession::Tick() {
  // Before Begin, and after End or Abandon, a tick moves nothing and repeats the last outcome and
  // count.
  if (!transfer_)
    return LinkResult{last_, count_};
  switch (transfer_->Tick()) {
    case TickResult::Moved:
      last_ = LinkOutcome::Moved;
      break;
    case TickResult::Completed:
      last_ = LinkOutcome::Completed;
      break;
    case TickResult::GaveUp:
      last_ = LinkOutcome::GaveUp;
      break;
    // A failed package and one to be written again look the same to the caller: keep ticking, with
    // the count showing the progress.
    case TickResult::Failed:
    case TickResult::Repeated:
      last_ = LinkOutcome::Waiting;
      break;
  }
  count_ = transfer_->Count();
  return LinkResult{last_, count_};
}

LinkResult LinkSession::End() {
  // Asked now because the transfer is destroyed before the answer is used. A second End finds no
  // transfer, so it sends no second EndWrite and returns the same result.
  const bool write = transfer_ && transfer_->IsWrite();
  // Completed and GaveUp are final and are kept; any other outcome means the transfer was cut
  // short.
  if (transfer_ && last_ != LinkOutcome::Completed && last_ != LinkOutcome::GaveUp)
    last_ = LinkOutcome::Stopped;
  // The transfer refers to the package operations, so it goes first.
  transfer_.reset();
  ops_.reset();
  link_.Usb().CloseHIDDevice();
  // The kind of link is not checked here: a USB write also ends with this call when DriverOnNt()
  // holds.
  if (write && DriverOnNt())
    link_.Driver().EndWrite();
  return LinkResult{last_, count_};
}

// Unlike End, this closes the driver as well and sends no EndWrite. A transfer that End has not
// yet cleared becomes Stopped whatever its last tick said; without one, the earlier outcome stays.
void LinkSession::Abandon() {
  if (transfer_)
    last_ = LinkOutcome::Stopped;
  transfer_.reset();
  ops_.reset();
  link_.Usb().CloseHIDDevice();
  link_.Driver().CloseDriver();
}

}  // namespace zeph
