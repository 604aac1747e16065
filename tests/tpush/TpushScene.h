#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XvfbDisplay.h"

namespace zeph::test {

// The caption of tpush's message boxes and of its write dialog.
constexpr const char* kMessageBoxName = "^tpush$";
constexpr const char* kWriteDialogName = "^Write template data into keyboard$";

// Identifiers of the simulated keyboard, handed to tpush by its settings file.
constexpr const char* kSceneVendorId = "1234";
constexpr const char* kSceneProductId = "5678";

// Where the programs under test are.
struct TpushPrograms {
  std::string tpush;
  std::string hidShim;        // preloaded: hidapi on a simulated system
  std::string driverService;  // zeph-kbsim
};

struct TpushOutcome {
  std::optional<int> exitCode;  // nothing: it did not end in time
  std::string errors;           // its standard error
  double messageSeconds = 0;    // from the start until the awaited message was on standard error
};

// One run of the built tpush on its own X server, in a folder with its inputs,
// with a simulated keyboard on USB (the preloaded shim) and, when started, a
// port driver service. Every child has a time limit, so a hang fails instead
// of blocking.
class TpushScene {
 public:
  explicit TpushScene(TpushPrograms programs)
      : programs_(std::move(programs)), display_(folder.Path().string()) {
    std::filesystem::create_directories(folder.Path() / "work");
    std::filesystem::create_directories(folder.Path() / "config/zeph");
    folder.Write("config/zeph/link.conf", std::string("VendorId=") + kSceneVendorId +
                                              "\nProductId=" + kSceneProductId +
                                              "\nDriverSocket=" + SocketPath() +
                                              "\nLockFolder=" + folder.Path().string() + "\n");
  }

  bool DisplayReady() const { return display_.Ready(); }

  // "Template.txt" naming shop1.dat, and that file, in tpush's folder.
  void WriteInputs(const std::string& templateBytes) {
    folder.Write("work/Template.txt", "Name=shop1.dat\r\n");
    folder.Write("work/shop1.dat", templateBytes);
  }

  // The HID devices tpush sees, as the shim's file describes them.
  void SetUsb(const std::string& shimConfig) { folder.Write("hidsim.conf", shimConfig); }
  // A keyboard of the family on USB whose memory is keyboard.bin.
  std::string UsbKeyboard(const std::string& faults = "") const {
    return "memory=" + (folder / "keyboard.bin") + "\ndevice=/dev/hidraw-sim0 " + kSceneVendorId +
           " " + kSceneProductId + " keyboard PX0480U Simulated\n" + faults;
  }
  // Only a device of another family: the USB lookup finds nothing.
  static std::string NoUsbKeyboard() {
    return "device=/dev/hidraw-sim0 046d c52b keyboard Mouse\n";
  }

  // Starts the port driver service of a keyboard whose memory is driver.bin.
  bool StartDriver(const std::string& faults = "") {
    folder.Write("kbsim.conf", "memory=" + (folder / "driver.bin") + "\n" + faults);
    service_ = std::make_unique<ChildProcess>(
        ProgramStart{{programs_.driverService, "--socket", SocketPath(), folder / "kbsim.conf"},
                     {},
                     "",
                     folder / "kbsim.out",
                     folder / "kbsim.err"});
    return WaitForText(folder / "kbsim.out", "ready", std::chrono::seconds(10));
  }
  // Stops the service, which writes its memory file on the way out.
  std::optional<int> StopDriver() {
    ::kill(service_->Pid(), SIGCONT);
    return service_->Stop(std::chrono::seconds(10));
  }
  // Freezes the service as `kill -STOP` does: it keeps its socket but answers nothing.
  void FreezeDriver() { ::kill(service_->Pid(), SIGSTOP); }

  // Runs tpush to its end. With a message, waits for it on standard error and
  // answers its box with OK. whileWriting runs once the write dialog shows.
  TpushOutcome Run(const std::string& message = "",
                   const std::function<void()>& whileWriting = {}) {
    const auto start = std::chrono::steady_clock::now();
    ChildProcess tpush(Start());
    if (whileWriting) {
      ChildProcess xdotool({{FindProgram("xdotool"), "search", "--sync", "--onlyvisible", "--name",
                             kWriteDialogName},
                            {"DISPLAY=" + display_.Name()},
                            "",
                            "",
                            ""});
      xdotool.Wait(std::chrono::seconds(kRunSeconds));
      whileWriting();
    }
    double messageSeconds = 0;
    if (!message.empty() &&
        WaitForText(folder / "tpush.err", message, std::chrono::seconds(kRunSeconds))) {
      messageSeconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      PressUntilEnded(tpush, kMessageBoxName, "Return");
    }
    return {tpush.Wait(std::chrono::seconds(kRunSeconds)), ReadText(folder / "tpush.err"),
            messageSeconds};
  }

  // Runs tpush and closes its write dialog with Escape once it shows.
  TpushOutcome RunAndClose() {
    ChildProcess tpush(Start());
    PressUntilEnded(tpush, kWriteDialogName, "Escape");
    return {tpush.Wait(std::chrono::seconds(kRunSeconds)), ReadText(folder / "tpush.err")};
  }

  std::string Read(const std::string& name) const { return folder.Read(name); }

  TempFolder folder;

 private:
  static constexpr int kRunSeconds = 60;
  static constexpr int kAttempts = 10;

  std::string SocketPath() const { return folder / "pkdev.sock"; }

  ProgramStart Start() const {
    std::vector<std::string> variables = display_.Variables();
    variables.insert(variables.end(),
                     {"XDG_CONFIG_HOME=" + (folder / "config"), "LD_PRELOAD=" + programs_.hidShim,
                      "ZEPH_KBSIM=" + (folder / "hidsim.conf")});
    return {{programs_.tpush}, variables, folder / "work", "", folder / "tpush.err"};
  }

  // Without a window manager a window gets the keyboard only when given it;
  // a press that arrives too early is repeated until tpush reacts.
  void PressUntilEnded(ChildProcess& tpush, const char* windowName, const char* key) {
    for (int attempt = 0; attempt < kAttempts && tpush.Running(); ++attempt) {
      ChildProcess xdotool({{FindProgram("xdotool"), "search", "--sync", "--onlyvisible", "--name",
                             windowName, "windowfocus", "--sync", "%1", "key", key},
                            {"DISPLAY=" + display_.Name()},
                            "",
                            "",
                            ""});
      xdotool.Wait(std::chrono::seconds(5));
      for (int wait = 0; wait < 20 && tpush.Running(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  TpushPrograms programs_;
  XvfbDisplay display_;
  std::unique_ptr<ChildProcess> service_;
};

}  // namespace zeph::test
