#include "cli/KeyboardTransfer.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliMessages.h"
#include "cli/CommandFiles.h"
#include "cli/DeviceChoice.h"
#include "cli/ExitCode.h"
#include "cli/MessageLog.h"
#include "cli/ProgressLine.h"
#include "cli/SerialChoice.h"
#include "cli/StandardStreams.h"
#include "cli/TransferReport.h"
#include "document/TemplateDocument.h"
#include "link/LinkMessages.h"
#include "link/LinkSession.h"
#include "link/OsCode.h"
#include "link/TransferSession.h"
#include "platform/AtomicFile.h"
#include "platform/StopSignals.h"
#include "texts/CliTexts.h"
#include "texts/SharedTexts.h"
#include "texts/TextFormat.h"

namespace zeph::cli {

// The link of one keyboard session, found as the editor finds it: USB first, then the port
// driver, and the found link asked once more before it is used.
class KeyboardSession::Connection {
 public:
  // device: the keyboard --device or --serial names; empty: the detection chooses.
  Connection(const LinkSettings& settings, const std::string& device, ProgressLines progress)
      : settings_(settings),
        device_(ResolveDevice(device)),
        progress_(progress),
        driverConnector_(settings_.driverSocket),
        link_(hid_, driverConnector_, clock_, settings_) {
    link_.SetOsCode(EditorOsCode(QueryOsVersion(), Wow64Probe::NotUnderWow64));
    link_.SetDevice(device_);
  }

  // The exit code of a failed detection, or kSuccess. A port driver that
  // answers without a keyboard behind it is told apart from no keyboard at all.
  int Detect(bool write, MessageSink& messages) {
    if (const int code = CheckDevice(device_, settings_, hid_, messages); code != kSuccess)
      return code;
    LinkResult result = link_.Detect();
    if (result.Ok())
      result = link_.Confirm();
    return Failure(result, write, messages);
  }

  // The keyboard Detect found.
  KeyboardIdentity Identity() {
    if (link_.Kind() != LinkKind::Usb)
      return {kDriverDevice, {}, false};
    KeyboardIdentity identity{link_.UsbPath(), {}, true};
    std::vector<HidDeviceEntry> devices;
    if (hid_.Enumerate(devices)) {
      for (const HidDeviceEntry& device : devices) {
        if (device.path == identity.device)
          identity.serial = device.serial;
      }
    }
    return identity;
  }

  // Opens the found link for a transfer; the exit code of a failed start, or kSuccess.
  int Start(bool write, MessageSink& messages) { return Failure(link_.Open(), write, messages); }

  // Runs the transfer to its end at the procedure's pace. The exit code:
  // kSuccess when complete; otherwise its message has been shown. A write
  // stopped by SIGINT or SIGTERM ends after the package in flight, as a
  // complete write ends, and says what the keyboard now holds. packages
  // receives the count moved.
  int Run(bool write, ImageBytes& image, MessageSink& messages, int& packages) {
    const TransferDirection direction = write ? TransferDirection::Write : TransferDirection::Read;
    const TransferKind kind = link_.TransferKindFor(direction);
    link_.Begin(direction, image);
    const int interval = ProcedureFor(kind).intervalMs;

    std::optional<StopSignals> stops;
    if (write)
      stops.emplace();
    ProgressLine progress(write ? kWritingVerb : kReadingVerb, progress_);
    progress.Update(0);
    // A tick follows each interval; one that outlasts it is followed at once.
    std::int64_t next = clock_.NowMs() + interval;
    for (LinkResult tick{LinkOutcome::Waiting}; tick.Running();) {
      const std::int64_t wait = next - clock_.NowMs();
      if (stops) {
        if (stops->Arrived(static_cast<int>(std::max<std::int64_t>(wait, 0))))
          break;
      } else if (wait > 0) {
        clock_.SleepMs(static_cast<int>(wait));
      }
      next = std::max(next + interval, clock_.NowMs());
      tick = link_.Tick();
      progress.Update(tick.count);
    }
    const LinkResult end = link_.End();
    progress.End();
    packages = end.count;
    if (end.outcome == LinkOutcome::GaveUp) {
      messages.Show(FormatText(ProcedureFor(kind).gaveUpMessage, {end.count}));
      return kTransferFailed;
    }
    if (!write && end.outcome == LinkOutcome::Completed)
      image = link_.Image();
    return Failure(end, write, messages);
  }

 private:
  // The exit code of a result, with its message shown; kSuccess for one that
  // goes on. A transfer that gave up is Run's to tell.
  int Failure(const LinkResult& result, bool write, MessageSink& messages) const {
    switch (result.outcome) {
      case LinkOutcome::Ready:
      case LinkOutcome::Moved:
      case LinkOutcome::Waiting:
      case LinkOutcome::Completed:
      case LinkOutcome::GaveUp:
        return kSuccess;
      case LinkOutcome::SystemUnknown:
        messages.Show(FormatText(kSystemInformationMessage));
        return kSystemInformation;
      case LinkOutcome::Busy:
        messages.Show(result.reason);
        return kBusy;
      case LinkOutcome::LockFailed:
        messages.Show(result.reason);
        return kLockFailed;
      case LinkOutcome::PermissionDenied:
        messages.Show(FormatText(kPermissionDeniedMessage, {result.reason}));
        return kPermissionDenied;
      case LinkOutcome::KeyboardSilent:
        messages.Show(FormatText(DriverStartMessage(kNoKeyboardAnswering, write)));
        return kKeyboardSilent;
      case LinkOutcome::DriverUnreachable:
        messages.Show(Unreachable(write));
        return kDriverUnreachable;
      case LinkOutcome::NoKeyboard:
        messages.Show(FormatText(kNoKeyboardMessage));
        return kNoKeyboard;
      case LinkOutcome::Stopped:
        messages.Show(FormatText(kInterruptedMessage, {result.count, kPackageCount}));
        return kInterrupted;
    }
    return kSuccess;
  }

  // Found nowhere, the message names where the driver's service was looked
  // for; at the start of a transfer on the found driver, the driver's own message.
  std::string Unreachable(bool write) const {
    if (link_.Kind() == LinkKind::Driver)
      return FormatText(DriverStartMessage(kDriverUnreachable, write));
    return FormatText(kDriverUnreachableMessage,
                      {FormatText(kNoKeyboardMessage),
                       DriverSocketText(settings_.driverSocket, driverConnector_.Refusal())});
  }

  LinkSettings settings_;
  std::string device_;
  ProgressLines progress_;
  HidapiBackend hid_;
  PortDriverConnector driverConnector_;
  SteadyClock clock_;
  LinkSession link_;
};

int ReadPushableTemplate(const std::string& templatePath, TemplateImage& image,
                         MessageSink& messages) {
  // Only a template that passes the load checks goes into a keyboard: a
  // damaged image would leave the keyboard's configuration damaged too.
  if (const DocumentStatus status = ReadTemplateInput(templatePath, image, messages);
      status != DocumentStatus::Ok) {
    return status == DocumentStatus::UnexpectedFormat ? kUnexpectedFormat : kCannotRead;
  }
  const ImageCheck check = CheckImage(image);
  if (check != ImageCheck::Ok) {
    messages.Show(FormatText(ImageCheckMessage(check)));
    return check == ImageCheck::Corrupted ? kCorrupted : kKeyNumberWrong;
  }
  return kSuccess;
}

KeyboardSession::KeyboardSession(const LinkSettings& settings, const KeyboardOptions& options)
    : settings_(settings), options_(options) {}

KeyboardSession::~KeyboardSession() = default;

// Finds the keyboard and takes its lock. One in use is asked again every
// quarter second until --wait's time is up; only the last attempt's messages
// are shown, after one line that says the program waits.
int KeyboardSession::Find(bool write, MessageSink& messages) {
  SteadyClock clock;
  const std::int64_t deadline = clock.NowMs() + std::int64_t{options_.waitSeconds} * 1000;
  constexpr int kAskAgainMs = 250;
  bool told = false;
  for (;;) {
    MessageLog attempt;
    std::string device = options_.device;
    int code = kSuccess;
    if (!options_.serial.empty())
      code = ChooseBySerial(options_.serial, settings_, attempt, device);
    if (code == kSuccess) {
      connection_ = std::make_unique<Connection>(settings_, device, options_.progress);
      code = connection_->Detect(write, attempt);
    }
    const std::int64_t left = deadline - clock.NowMs();
    if (code != kBusy || left <= 0) {
      attempt.ShowAllIn(messages);
      return code;
    }
    if (!told) {
      messages.Show(FormatText(kWaitingMessage, {options_.waitSeconds}));
      told = true;
    }
    connection_.reset();
    clock.SleepMs(static_cast<int>(std::min<std::int64_t>(left, kAskAgainMs)));
  }
}

int KeyboardSession::Transfer(bool write, ImageBytes& image, MessageSink& messages) {
  lastPackages_ = 0;
  // Found once: every later transfer goes to the same keyboard under the same lock.
  if (!found_) {
    if (const int code = Find(write, messages); code != kSuccess)
      return code;
    found_ = true;
  }
  if (const int code = connection_->Start(write, messages); code != kSuccess)
    return code;
  const int code = connection_->Run(write, image, messages, lastPackages_);
  packages_ += lastPackages_;
  return code;
}

KeyboardIdentity KeyboardSession::Identity() const {
  return found_ ? connection_->Identity() : KeyboardIdentity{};
}

int KeyboardSession::Write(const ImageBytes& image, MessageSink& messages) {
  ImageBytes bytes = image;
  return Transfer(true, bytes, messages);
}

int KeyboardSession::Read(ImageBytes& image, MessageSink& messages) {
  return Transfer(false, image, messages);
}

void NoteSession(const KeyboardSession& keyboard, TransferReport& report) {
  report.found = keyboard.Found();
  if (report.found)
    report.keyboard = keyboard.Identity();
  report.packages = keyboard.Packages();
}

int PullTemplate(const std::string& outputPath, const LinkSettings& settings,
                 const KeyboardOptions& options, MessageSink& messages, TransferReport& report) {
  // A read of 16 s must not end in an output that could not have been written.
  if (!IsStandardStream(outputPath)) {
    if (const int error = CheckReplaceFile(outputPath)) {
      messages.Show(SaveFailedMessage(outputPath, error));
      return kCannotWrite;
    }
  }
  TemplateImage image;
  KeyboardSession keyboard(settings, options);
  const int code = keyboard.Read(image.bytes, messages);
  NoteSession(keyboard, report);
  if (code != kSuccess)
    return code;
  // The keyboard's memory is kept as it is; a warning tells when it would not
  // pass the load checks.
  if (const char* warning = ImageCheckMessage(CheckImage(image)))
    messages.Show(FormatText(warning));
  const std::string data(image.bytes.begin(), image.bytes.end());
  if (const int error = WriteOutput(outputPath, data); error != 0) {
    messages.Show(SaveFailedMessage(outputPath, error));
    return kCannotWrite;
  }
  report.action = KeyboardAction::Read;
  return kSuccess;
}

}  // namespace zeph::cli
