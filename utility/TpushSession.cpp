/*
 * Takes the download from its start-up checks to an exit code in three phases: checking, writing
 * and ended. Start reads the list file and the template it names, finds a link and begins the
 * write; each Tick then advances the link until it stops running. Every way out passes through
 * End, which records the exit code and releases the link. The owner must forward the timer's ticks
 * and the closing of the dialog.
 */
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

// An absolute name wins over the folder: on Linux "/srv" with "A.BIN" gives "/srv/A.BIN", but
// "/T/A.BIN" stays as it is.
std::string InFolder(const std::string& folder, const std::string& name) {
  // Names are UTF-8 here; the u8 forms keep them whole on every system.
  const std::filesystem::path path = std::filesystem::u8path(name);
  if (path.is_absolute() || folder.empty())
    return name;
  return (std::filesystem::u8path(folder) / path).u8string();
}

}  // namespace

// The copied services struct holds references, so the objects behind them must outlive the
// session.
TpushSession::TpushSession(const TpushServices& services, LinkSettings settings, std::string folder)
    : services_(services),
      folder_(std::move(folder)),
      link_(services.hid, services.driver, services.clock, std::move(settings),
            services.driverQueryVersion) {}

TpushSession::~TpushSession() = default;

bool TpushSession::Start() {
  // A repeated call starts no second write; it only tells whether the first is still running.
  if (phase_ != Phase::Checking)
    return Writing();
  const std::optional<OsVersion> version = services_.queryVersion();
  if (!UtilityVersionSupported(version)) {
    Fail(kTpushWrongSystem, FormatText(kWrongWindowsVersionMessage));
    return false;
  }
  // The files are read before the keyboard is looked for, so an unusable template ends the program
  // without a detection.
  if (!ReadInputs())
    return false;
  // Never the keyboard-interface lookup: that belongs to a WOW64 process,
  // which this program does not ask about.
  const LinkResult found = FindKeyboard(EditorOsCode(version, Wow64Probe::NotUnderWow64));
  if (!found.Ok()) {
    NotFound(found);
    return false;
  }
  BeginWrite();
  return true;
}

// A false return means Fail has already ended the session and shown the message, so the caller has
// only to return.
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

// The program asks the found link once only: the driver's status answer of
// the detection is the write's start.
LinkResult TpushSession::FindKeyboard(int osCode) {
  link_.SetOsCode(osCode);
  const LinkResult found = link_.Detect();
  // A detected USB keyboard must also open. When it does not, the driver's result replaces the USB
  // one, and NotFound reports that outcome.
  if (found.Ok() && link_.Kind() == LinkKind::Usb && !link_.Open().Ok())
    return link_.DetectDriver();
  return found;
}

void TpushSession::NotFound(const LinkResult& result) {
  switch (result.outcome) {
    case LinkOutcome::Busy:
    case LinkOutcome::LockFailed:
      Fail(kTpushBusy, result.reason);
      return;
    case LinkOutcome::SystemUnknown:
      Fail(kTpushWrongSystem, FormatText(kSystemInformationMessage));
      return;
    case LinkOutcome::PermissionDenied:
      Fail(kTpushPermissionDenied, FormatText(kPermissionDeniedMessage, {result.reason}));
      return;
    case LinkOutcome::KeyboardSilent:
      Fail(kTpushNoKeyboard, FormatText(kNoProgrammableKeyboardMessage));
      return;
    // An outcome without a case of its own lands here, so a new LinkOutcome value is reported as
    // an unreachable driver until it gets one.
    default:
      Fail(kTpushDriverUnreachable, FormatText(kCantAccessKeyboardMessage));
      return;
  }
}

void TpushSession::BeginWrite() {
  const bool usb = link_.Kind() == LinkKind::Usb;
  portName_ = link_.PortName();
  timerId_ = usb ? kUsbWriteTimerId : kDriverWriteTimerId;
  intervalMs_ = ProcedureFor(link_.TransferKindFor(TransferDirection::Write)).intervalMs;
  // The link has its image and the phase is Writing before the timer starts, because Tick ignores
  // ticks in any other phase.
  link_.Begin(TransferDirection::Write, image_);
  phase_ = Phase::Writing;
  services_.timers.StartTimer(timerId_, intervalMs_);
}

void TpushSession::Tick() {
  // Drops ticks that arrive after the end, including one delivered while a failure message is on
  // display.
  if (phase_ != Phase::Writing)
    return;
  const LinkResult tick = link_.Tick();
  if (tick.Running())
    return;
  services_.timers.StopTimer(timerId_);
  if (tick.outcome == LinkOutcome::Completed) {
    // The link's end of write comes before End releases the link.
    link_.End();
    End(kTpushWritten);
    return;
  }
  // A failed write is over for the program before its message; over the
  // port driver the end of the write follows the message.
  End(kTpushWriteFailed);
  if (link_.Kind() == LinkKind::Usb) {
    link_.End();
    services_.messages.Show(FormatText(kUsbWriteErrorMessage, {tick.count}));
  } else {
    services_.messages.Show(FormatText(kDriverWriteErrorMessage, {tick.count}));
    link_.End();
  }
}

void TpushSession::Cancel() {
  // Closing the dialog after a finished or failed write keeps the exit code already recorded.
  if (phase_ == Phase::Ended)
    return;
  if (phase_ == Phase::Writing)
    services_.timers.StopTimer(timerId_);
  // The write is left as it is: no end-of-write call reaches the driver.
  link_.Abandon();
  End(kTpushCancelled);
}

void TpushSession::End(TpushExitCode code) {
  phase_ = Phase::Ended;
  exitCode_ = code;
  link_.Release();
}

// Ends first, so the phase and exit code are settled and the link is released while the message is
// on display.
void TpushSession::Fail(TpushExitCode code, const std::string& message) {
  End(code);
  services_.messages.Show(message);
}

}  // namespace zeph
