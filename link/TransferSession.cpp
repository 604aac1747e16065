/*
 * Moves a keyboard image between memory and a device one package at a time, at a pace the caller's
 * timer sets. Each tick hands the next package number and its place in the image to a PackageOps,
 * over USB or the port driver, and turns the outcome into progress, another try or the end. A
 * failure budget and a count of repeats bound how long a stuck transfer goes on.
 */
#include "link/TransferSession.h"

#include <algorithm>
#include <array>

#include "link/HidReport.h"
#include "texts/SharedTexts.h"

namespace zeph {

namespace {

// In TransferKind order.
constexpr std::array<TransferProcedure, 4> kProcedures{{
    {250, 5, 5, kUsbReadErrorMessage},
    {280, 5, 3, kUsbWriteErrorMessage},
    {200, 5, 5, kDriverReadErrorMessage},
    {200, 5, kKeepBudget, kDriverWriteErrorMessage},
}};

}  // namespace

const TransferProcedure& ProcedureFor(TransferKind kind) {
  // The kind is used directly as an index, so a new or moved TransferKind needs its row at the
  // same place in kProcedures.
  return kProcedures[static_cast<std::size_t>(kind)];
}

int TransferPercent(int packageNumber) {
  // Whole-number division rounds down: package 0 gives 1, package 31 gives 50 and package 63 gives
  // 100.
  return ((packageNumber + 1) * 100) / kPackageCount;
}

UsbPackageOps::UsbPackageOps(CUSBport& usb, Clock& clock, CKBIO* statusAfterWrite)
    : usb_(usb), clock_(clock), statusAfterWrite_(statusAfterWrite) {}

PackageOutcome UsbPackageOps::Read(std::uint8_t packageNumber, std::uint8_t* package) {
  return usb_.GetHIDBlockData(packageNumber, package) ? PackageOutcome::Moved
                                                      : PackageOutcome::Failed;
}

PackageOutcome UsbPackageOps::Write(std::uint8_t packageNumber, const std::uint8_t* package) {
  if (!usb_.SetHIDBlockData(packageNumber, package))
    return PackageOutcome::Failed;
  clock_.SleepMs(kWriteSettleMs);
  usb_.CheckHIDParam();  // asked for its requests to the keyboard, not its answer
  // Repeat leaves the session's count where it is, so the next tick sends this same package again.
  if (!usb_.PollHIDFeature())
    return PackageOutcome::Repeat;
  if (statusAfterWrite_ != nullptr && statusAfterWrite_->IsNt())
    statusAfterWrite_->QueryStatus();
  return PackageOutcome::Moved;
}

DriverPackageOps::DriverPackageOps(CKBIO& driver) : driver_(driver) {}

// Off the NT family no package ever moves, so such a read spends its budget
// and gives up instead of running for ever.
PackageOutcome DriverPackageOps::Read(std::uint8_t packageNumber, std::uint8_t* package) {
  return driver_.IsNt() && driver_.ReadBlock(packageNumber, package) ? PackageOutcome::Moved
                                                                     : PackageOutcome::Failed;
}

PackageOutcome DriverPackageOps::Write(std::uint8_t packageNumber, const std::uint8_t* package) {
  if (!driver_.IsNt() || !driver_.WriteBlock(packageNumber, package))
    return PackageOutcome::Failed;
  driver_.QueryStatus();
  return PackageOutcome::Moved;
}

// The ops and the image are held by reference and must outlive the session.
TransferSession::TransferSession(TransferKind kind, PackageOps& ops, ImageBytes& image)
    : kind_(kind), ops_(ops), image_(image), budget_(ProcedureFor(kind).startBudget) {}

TickResult TransferSession::Tick() {
  // After the 64th package count_ would point past the image, so a finished session only repeats
  // its last result.
  if (finished_)
    return last_;
  const TransferProcedure& procedure = ProcedureFor(kind_);
  const auto number = static_cast<std::uint8_t>(count_);
  std::uint8_t* const place = image_.data() + static_cast<std::size_t>(count_) * kPackageSize;

  PackageOutcome outcome;
  if (IsWrite()) {
    outcome = ops_.Write(number, place);
  } else {
    // Read into a local buffer first, so a failed read leaves the image's bytes as they were.
    std::array<std::uint8_t, kPackageSize> package{};
    outcome = ops_.Read(number, package.data());
    if (outcome == PackageOutcome::Moved)
      std::copy(package.begin(), package.end(), place);
  }

  switch (outcome) {
    case PackageOutcome::Moved:
      repeats_ = 0;
      if (procedure.budgetAfterGood != kKeepBudget)
        budget_ = procedure.budgetAfterGood;
      ++count_;
      finished_ = count_ == kPackageCount;
      last_ = finished_ ? TickResult::Completed : TickResult::Moved;
      break;
    case PackageOutcome::Repeat:
      // The package itself went out, so the budget is that of a good package;
      // only the keyboard's answer is missing.
      if (procedure.budgetAfterGood != kKeepBudget)
        budget_ = procedure.budgetAfterGood;
      // Repeats count in a row: the tenth for one package gives up, while a moved or failed
      // package starts the count again.
      ++repeats_;
      finished_ = repeats_ >= kMaxPollRepeats;
      last_ = finished_ ? TickResult::GaveUp : TickResult::Repeated;
      break;
    case PackageOutcome::Failed:
      repeats_ = 0;
      // A USB write that has moved a package has a budget of 3, so the third failure in a row ends
      // it; a driver write never refills its 5.
      --budget_;
      finished_ = budget_ <= 0;
      last_ = finished_ ? TickResult::GaveUp : TickResult::Failed;
      break;
  }
  return last_;
}

}  // namespace zeph
