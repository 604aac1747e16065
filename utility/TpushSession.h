#pragma once

#include <string>

#include "link/Clock.h"
#include "link/HidBackend.h"
#include "link/LinkSession.h"
#include "link/LinkSettings.h"
#include "link/TimerControl.h"
#include "template/MessageSink.h"
#include "template/TemplateImage.h"
#include "utility/TpushExitCode.h"

namespace zeph {

// What tpush talks to: the real program passes the system's services, tests
// the simulator, a fake clock and recorders.
struct TpushServices {
  HidBackend& hid;
  DriverConnector& driver;
  Clock& clock;
  MessageSink& messages;
  TimerControl& timers;
  // The utility's own version test.
  OsVersionQuery queryVersion = &QueryOsVersion;
  // The query inside CKBIO::OpenDriver.
  OsVersionQuery driverQueryVersion = &QueryOsVersion;
};

// The dialog's timers: one per link, each with its pace.
constexpr int kUsbWriteTimerId = 1;
constexpr int kDriverWriteTimerId = 2;

// The whole download utility without its window: the start-up checks, finding
// the keyboard, and the write one package per timer tick. Every end shows at
// most one message and leaves an exit code.
class TpushSession {
 public:
  // folder: where "Template.txt" is, and what a relative template file name
  // is relative to (empty: the current directory).
  TpushSession(const TpushServices& services, LinkSettings settings, std::string folder);
  ~TpushSession();
  TpushSession(const TpushSession&) = delete;
  TpushSession& operator=(const TpushSession&) = delete;

  // The checks in their order, then USB and, failing that, the port driver.
  // True when a write is running (its timer started); false when the program
  // has ended with the message shown.
  bool Start();
  // One tick of the running write's timer.
  void Tick();
  // The dialog was closed: the write stops, the links close, no end-of-write
  // call is sent.
  void Cancel();

  bool Writing() const { return phase_ == Phase::Writing; }
  bool Ended() const { return phase_ == Phase::Ended; }
  TpushExitCode ExitCode() const { return exitCode_; }

  const std::string& TemplateFileName() const { return templateFileName_; }
  // "USB" or "PS2" once a link is chosen.
  const std::string& PortName() const { return portName_; }
  // The running write's timer and its interval; 0 before a link is chosen.
  int TimerId() const { return timerId_; }
  int IntervalMs() const { return intervalMs_; }
  // Packages written so far: the progress bar's position, 0..64.
  int Progress() const { return link_.Count(); }

 private:
  enum class Phase { Checking, Writing, Ended };

  bool ReadInputs();
  // USB, then the port driver, also when the USB keyboard found does not open.
  LinkResult FindKeyboard(int osCode);
  void BeginWrite();
  // Why no write started, as the program's message and exit code.
  void NotFound(const LinkResult& result);
  void End(TpushExitCode code);
  void Fail(TpushExitCode code, const std::string& message);

  TpushServices services_;
  std::string folder_;
  LinkSession link_;
  Phase phase_ = Phase::Checking;
  TpushExitCode exitCode_ = kTpushCancelled;
  std::string templateFileName_;
  std::string portName_;
  int timerId_ = 0;
  int intervalMs_ = 0;
  ImageBytes image_{};
};

}  // namespace zeph
