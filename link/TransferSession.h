#pragma once

#include <cstdint>
#include <string_view>

#include "link/CKBIO.h"
#include "link/CUSBport.h"
#include "link/Clock.h"
#include "link/HidReport.h"
#include "template/TemplateImage.h"

namespace zeph {

enum class TransferKind { UsbRead, UsbWrite, DriverRead, DriverWrite };

// Pace and failure budget of each transfer; the timer identifiers belong to
// the program that runs it.
struct TransferProcedure {
  int intervalMs;
  int startBudget;
  int budgetAfterGood;             // kKeepBudget: failures count for the whole transfer
  std::string_view gaveUpMessage;  // %1: the package that failed
};
constexpr int kKeepBudget = -1;
const TransferProcedure& ProcedureFor(TransferKind kind);

// A written USB package is followed by this wait before the keyboard is polled.
constexpr int kWriteSettleMs = 250;
// A USB write whose poll keeps failing gives up after this many repeats of one
// package instead of repeating it forever.
constexpr int kMaxPollRepeats = 10;

// The percentage shown after package n moved: ((n + 1) * 100) / 64.
int TransferPercent(int packageNumber);

enum class PackageOutcome { Moved, Failed, Repeat };

// One package in one direction over one link.
class PackageOps {
 public:
  virtual ~PackageOps() = default;
  virtual PackageOutcome Read(std::uint8_t packageNumber, std::uint8_t* package) = 0;
  virtual PackageOutcome Write(std::uint8_t packageNumber, const std::uint8_t* package) = 0;
};

// USB: a written package is followed by the wait, CheckHIDParam and the poll;
// a failed poll repeats the package. When statusAfterWrite is given (the editor
// after a driver detection on NT) its status is queried after each written
// package, answer ignored.
class UsbPackageOps final : public PackageOps {
 public:
  UsbPackageOps(CUSBport& usb, Clock& clock, CKBIO* statusAfterWrite = nullptr);
  PackageOutcome Read(std::uint8_t packageNumber, std::uint8_t* package) override;
  PackageOutcome Write(std::uint8_t packageNumber, const std::uint8_t* package) override;

 private:
  CUSBport& usb_;
  Clock& clock_;
  CKBIO* statusAfterWrite_;
};

// Port driver: packages move only on the NT family; a written package is
// followed by a status query, answer ignored.
class DriverPackageOps final : public PackageOps {
 public:
  explicit DriverPackageOps(CKBIO& driver);
  PackageOutcome Read(std::uint8_t packageNumber, std::uint8_t* package) override;
  PackageOutcome Write(std::uint8_t packageNumber, const std::uint8_t* package) override;

 private:
  CKBIO& driver_;
};

enum class TickResult {
  Failed,     // the package failed, budget left: the next tick tries it again
  Repeated,   // written but the poll failed: the next tick writes it again
  Moved,      // one package moved; more follow
  Completed,  // the 64th package moved
  GaveUp,     // the budget is spent (or the poll kept failing): Count() failed
};

// A whole transfer, one package per tick of the caller's timer. Reads fill
// `image` package by package; writes send it.
class TransferSession {
 public:
  TransferSession(TransferKind kind, PackageOps& ops, ImageBytes& image);

  TickResult Tick();

  TransferKind Kind() const { return kind_; }
  bool IsWrite() const {
    return kind_ == TransferKind::UsbWrite || kind_ == TransferKind::DriverWrite;
  }
  // Packages moved so far, and the number of the next one.
  int Count() const { return count_; }
  int Budget() const { return budget_; }
  bool Finished() const { return finished_; }

 private:
  TransferKind kind_;
  PackageOps& ops_;
  ImageBytes& image_;
  int count_ = 0;
  int budget_;
  int repeats_ = 0;
  bool finished_ = false;
  TickResult last_ = TickResult::Failed;
};

}  // namespace zeph
