#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/TemplateDocument.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace zeph::bench {

// One whole read or write of the editor against the simulated keyboard, in a
// process of its own: the simulated USB system is fixed when a process first
// asks hidapi, and the view keeps the link settings it was created with, so
// each link needs a fresh editor.
//
// The bench program run with kTransferOption followed by a command name
// (kReadCommand, kWriteCommand) and a scene folder starts the editor with the
// folder's "link.conf", runs the command, and writes into the folder
// "document.bin" (the document's image after the transfer) and, for a read,
// "before.bin" (the image before it). It prints one line on its standard
// output: the seconds from the command to the transfer's end. Any other end
// is a failure, with the reason on its standard error.
constexpr std::string_view kTransferOption = "--transfer=";
constexpr std::string_view kReadCommand = "read";
constexpr std::string_view kWriteCommand = "write";

// The scene's file names.
constexpr const char* kLinkSettingsFile = "link.conf";
constexpr const char* kDocumentImageFile = "document.bin";
constexpr const char* kImageBeforeFile = "before.bin";

// Where the programs of a run are.
struct TransferPrograms {
  std::string bench;          // this program, for the editor's side
  std::string hidShim;        // preloaded: hidapi on a simulated system
  std::string driverService;  // zeph-kbsim
};

enum class TransferLink { Usb, Driver };

// The keys that each side programs: key texts of the model's first
// positions, distinct per side, so a transfer that did not happen shows.
inline void FillBenchKeys(TemplateDocument& document, std::string_view prefix) {
  const KeyLayout& layout = document.Layout();
  for (int position = 1; position <= 12 && position < document.KeyCount(); ++position) {
    const auto key = static_cast<std::size_t>(layout.keyNumber[static_cast<std::size_t>(position)]);
    document.SetKeyText(key, std::string(prefix) + std::to_string(position));
  }
}

// A folder with the simulated keyboard on one link and nothing on the other.
class TransferScene {
 public:
  TransferScene(TransferPrograms programs, TransferLink link, const std::string& memory)
      : programs_(std::move(programs)), link_(link), initialMemory_(memory) {
    folder_.Write("keyboard.bin", initialMemory_);
    folder_.Write(kLinkSettingsFile, std::string("VendorId=") + kVendorId + "\nProductId=" +
                                         kProductId + "\nDriverSocket=" + (folder_ / "pkdev.sock") +
                                         "\nLockFolder=" + folder_.Path().string() + "\n");
    // On the driver's side USB has only a device of another family, so the
    // detection goes on to the driver.
    folder_.Write("hidsim.conf", link == TransferLink::Usb
                                     ? "memory=" + (folder_ / "keyboard.bin") +
                                           "\ndevice=/dev/hidraw-sim0 " + kVendorId + " " +
                                           kProductId + " keyboard PX0480U Simulated\n"
                                     : std::string("device=/dev/hidraw-sim0 046d c52b keyboard "
                                                   "Mouse\n"));
    folder_.Write("kbsim.conf", "memory=" + (folder_ / "keyboard.bin") + "\n");
  }

  // The port driver service, when the keyboard is on that link; false with
  // the reason when it did not start.
  bool StartLink(std::string& error) {
    if (link_ != TransferLink::Driver)
      return true;
    service_ = std::make_unique<test::ChildProcess>(test::ProgramStart{
        {programs_.driverService, "--socket", folder_ / "pkdev.sock", folder_ / "kbsim.conf"},
        {},
        "",
        folder_ / "kbsim.out",
        folder_ / "kbsim.err"});
    if (test::WaitForText(folder_ / "kbsim.out", "ready", std::chrono::seconds(10)))
      return true;
    error = "the port driver service did not start: " + folder_.Read("kbsim.err");
    return false;
  }

  // Runs the editor's side for the command; its seconds, or nothing with the
  // reason.
  std::optional<double> RunEditor(std::string_view command, std::string& error) {
    test::ChildProcess editor(test::ProgramStart{
        {programs_.bench, std::string(kTransferOption) + std::string(command), folder_.Path()},
        {"LD_PRELOAD=" + programs_.hidShim, "ZEPH_KBSIM=" + (folder_ / "hidsim.conf")},
        "",
        folder_ / "editor.out",
        folder_ / "editor.err"});
    const std::optional<int> code = editor.Wait(std::chrono::seconds(kEditorSeconds));
    const std::string said = folder_.Read("editor.err");
    if (code != 0) {
      error = (code ? "the editor's side ended with code " + std::to_string(*code)
                    : std::string("the editor's side did not end in time")) +
              (said.empty() ? "" : ": " + said);
      return std::nullopt;
    }
    try {
      return std::stod(folder_.Read("editor.out"));
    } catch (const std::exception&) {
      error = "the editor's side reported no time";
      return std::nullopt;
    }
  }

  // The keyboard's memory as the simulator left it: the driver service
  // writes its file when it stops, the USB simulator when the device closes.
  std::string Memory() {
    if (service_)
      service_->Stop(std::chrono::seconds(10));
    return folder_.Read("keyboard.bin");
  }
  const std::string& InitialMemory() const { return initialMemory_; }
  std::string Read(const std::string& name) const { return folder_.Read(name); }

 private:
  static constexpr const char* kVendorId = "1234";
  static constexpr const char* kProductId = "5678";
  static constexpr int kEditorSeconds = 90;

  TransferPrograms programs_;
  TransferLink link_;
  test::TempFolder folder_;
  std::string initialMemory_;
  std::unique_ptr<test::ChildProcess> service_;
};

}  // namespace zeph::bench
