// A whole read and a whole write of the keyboard in the editor, against the
// simulated keyboard with the real intervals, on both links. Each is timed
// from the command to the transfer's end and reported as a ratio to its
// protocol floor, the sum of the fixed intervals and waits it cannot beat
// (budget: within 3% of it):
//   USB write     2 detections x 200 ms + 64 ticks x 280 ms + 250 ms = 18.57 s
//   USB read      2 detections x 200 ms + 64 ticks x 250 ms + 200 ms = 16.60 s
//   driver write  64 ticks x 200 ms                                   = 12.80 s
//   driver read   64 ticks x 200 ms                                   = 12.80 s
// A command detects the keyboard twice before it starts; on USB each
// detection's lookup reads package 0, which waits 200 ms. The view's timer
// then moves one package per tick, the first tick one interval after the
// start; the last tick's own wait ends the transfer: the 250 ms after a
// written USB package, the 200 ms inside a USB package read. The driver's
// detection and package calls have no fixed waits.
//
// Counters: seconds, floor_s, ratio (seconds / floor_s) and x_budget (ratio /
// 1.03). A transfer counts only when the keyboard's memory and the document
// agree afterwards and every package has moved; otherwise the benchmark fails.
//
// Each transfer runs the editor in a process of its own (this program again,
// bench/editor/TransferScene.h), on an X server of its own.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "bench/editor/AssertEnds.h"
#include "bench/editor/TransferCommand.h"
#include "bench/editor/TransferScene.h"
#include "editor/view/ViewCommands.h"
#include "link/HidReport.h"
#include "models/KeyboardModel.h"
#include "template/KeyCodec.h"
#include "tests/editor/EditorHome.h"
#include "tests/editor/EditorParts.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/RecordingSink.h"

namespace {

using zeph::test::CloseEditor;
using zeph::test::Doc;
using zeph::test::Frame;
using zeph::test::Shown;
using zeph::test::Template;
using zeph::test::View;

using zeph::bench::TransferLink;

constexpr double kBudgetRatio = 1.03;
// The protocol's figures, not the code's, so a wrong pace in the code shows.
constexpr int kPackages = 64;
constexpr int kUsbProbeMs = 200;  // the read of package 0 in each USB detection
constexpr int kUsbReadIntervalMs = 250;
constexpr int kUsbReadWaitMs = 200;
constexpr int kUsbWriteIntervalMs = 280;
constexpr int kUsbWriteSettleMs = 250;
constexpr int kDriverIntervalMs = 200;
constexpr double kUsbWriteFloorSeconds =
    (2 * kUsbProbeMs + kPackages * kUsbWriteIntervalMs + kUsbWriteSettleMs) / 1000.0;
constexpr double kUsbReadFloorSeconds =
    (2 * kUsbProbeMs + kPackages * kUsbReadIntervalMs + kUsbReadWaitMs) / 1000.0;
constexpr double kDriverFloorSeconds = (kPackages * kDriverIntervalMs) / 1000.0;

// Longer than any transfer's floor, with room for a slow machine.
constexpr std::chrono::seconds kTransferLimit{60};

// ---------------------------------------------------------------------------
// The editor's side, in its own process.

// Lets the editor handle what is waiting for a while: its start, with the
// first detection, is over then.
void Settle() {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  while (std::chrono::steady_clock::now() < end) {
    wxTheApp->Yield(true);
    wxTheApp->ProcessIdle();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void WriteImage(const std::filesystem::path& file) {
  const zeph::ImageBytes& bytes = Template().Image().bytes;
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

int Fail(const std::string& why) {
  std::fprintf(stderr, "%s\n", why.c_str());
  return 1;
}

// The command on the running editor; the exit code of the editor's side.
int RunTransfer(std::string_view command, const std::filesystem::path& folder) {
  const bool write = command == zeph::bench::kWriteCommand;
  if (!write && command != zeph::bench::kReadCommand)
    return Fail("unknown command " + std::string(command));
  if (View().PortName() == "No")
    return Fail("the editor found no keyboard at its start");
  if (write)
    zeph::bench::FillBenchKeys(Template(), "ed");
  else
    WriteImage(folder / zeph::bench::kImageBeforeFile);

  const std::size_t messages = Shown().size();
  std::string error;
  const std::optional<double> seconds = zeph::bench::TimeTransferCommand(
      Frame(), View().Transfers(), write ? zeph::cmd::kWriteIntoKb : zeph::cmd::kReadFromKb,
      kTransferLimit, error);
  if (!seconds)
    return Fail(error);
  // A transfer that gave up ends with its message; a complete one has moved
  // the last package.
  if (Shown().size() != messages)
    return Fail("the transfer ended with the message \"" + Shown().back() + "\"");
  if (View().Transfers().Percent() != 100)
    return Fail("the transfer ended at " + std::to_string(View().Transfers().Percent()) + "%");
  WriteImage(folder / zeph::bench::kDocumentImageFile);
  std::printf("%.6f\n", *seconds);
  return 0;
}

int RunEditorSide(char* programName, std::string_view command,
                  const std::filesystem::path& folder) {
  zeph::test::EditorHome home;
  if (!home.Ready())
    return Fail("no X server could be started");
  home.Folder().Write("config/zeph/link.conf",
                      zeph::test::ReadText(folder / zeph::bench::kLinkSettingsFile));
  wxSetAssertHandler(zeph::bench::EndOnAssert);
  if (!zeph::test::StartEditorInProcess(programName))
    return Fail("the editor did not start");
  int code = 0;
  {
    wxEventLoop loop;
    wxEventLoopActivator active(&loop);
    Settle();
    code = RunTransfer(command, folder);
    CloseEditor();
  }
  wxTheApp->OnExit();
  wxEntryCleanup();
  return code;
}

// ---------------------------------------------------------------------------
// The benchmarks.

const zeph::bench::TransferPrograms& Programs() {
  static const zeph::bench::TransferPrograms programs{
      std::filesystem::read_symlink("/proc/self/exe").string(), ZEPH_HIDSIM_PATH, ZEPH_KBSIM_PATH};
  return programs;
}

// A programmed template of the editor's default model: what the read brings
// into the new document the editor starts with.
std::string TemplateMemory() {
  zeph::TemplateDocument keyboard(zeph::kDefaultTypeCode, "");
  keyboard.ResetTemplate();
  zeph::bench::FillBenchKeys(keyboard, "kb");
  zeph::KeyTexts texts = keyboard.Texts();
  zeph::TemplateImage image = keyboard.Image();
  zeph::BuildImage(texts, image, keyboard.TypeCode());
  return std::string(image.bytes.begin(), image.bytes.end());
}

// Bytes no template holds, so every package the write stores shows.
std::string PatternMemory() {
  std::string memory(zeph::kImageSize, '\0');
  for (std::size_t i = 0; i < memory.size(); ++i)
    memory[i] = static_cast<char>(i * 7 + 0x5B);
  return memory;
}

// The first package in which the two images agree (equal) or differ (not
// equal), or -1.
int FirstPackage(const std::string& a, const std::string& b, bool equal) {
  for (int package = 0; package < kPackages; ++package) {
    const std::size_t at = static_cast<std::size_t>(package) * zeph::kPackageSize;
    if ((a.compare(at, zeph::kPackageSize, b, at, zeph::kPackageSize) == 0) == equal)
      return package;
  }
  return -1;
}

// Why the transfer's result is not the keyboard's memory and the document
// agreeing, or empty.
std::string CheckResult(zeph::bench::TransferScene& scene, bool write) {
  const std::string document = scene.Read(zeph::bench::kDocumentImageFile);
  const std::string memory = scene.Memory();
  if (document.size() != static_cast<std::size_t>(zeph::kImageSize))
    return "the editor's side left no document image";
  if (write) {
    if (const int same = FirstPackage(document, scene.InitialMemory(), true); same >= 0)
      return "package " + std::to_string(same) + " of the template is what the keyboard held";
    if (memory != document)
      return "the keyboard's memory differs from the written template from package " +
             std::to_string(FirstPackage(memory, document, false)) + " on";
    return {};
  }
  if (scene.Read(zeph::bench::kImageBeforeFile) == scene.InitialMemory())
    return "the document held the keyboard's template before the read";
  if (memory != scene.InitialMemory())
    return "the read changed the keyboard's memory";
  if (document != memory)
    return "the document's image is not the keyboard's after the read";
  return {};
}

void Transfer(benchmark::State& state, TransferLink link, bool write) {
  const double floorSeconds = link == TransferLink::Driver ? kDriverFloorSeconds
                              : write                      ? kUsbWriteFloorSeconds
                                                           : kUsbReadFloorSeconds;
  double seconds = 0;
  for (auto _ : state) {
    zeph::bench::TransferScene scene(Programs(), link, write ? PatternMemory() : TemplateMemory());
    std::string error;
    if (!scene.StartLink(error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    const std::optional<double> took =
        scene.RunEditor(write ? zeph::bench::kWriteCommand : zeph::bench::kReadCommand, error);
    if (!took) {
      state.SkipWithError(error.c_str());
      return;
    }
    if (const std::string wrong = CheckResult(scene, write); !wrong.empty()) {
      state.SkipWithError(wrong.c_str());
      return;
    }
    state.SetIterationTime(*took);
    seconds += *took;
  }
  const double mean = seconds / static_cast<double>(state.iterations());
  state.counters["seconds"] = mean;
  state.counters["floor_s"] = floorSeconds;
  state.counters["ratio"] = mean / floorSeconds;
  state.counters["x_budget"] = mean / floorSeconds / kBudgetRatio;
}

void UsbWrite(benchmark::State& state) {
  Transfer(state, TransferLink::Usb, true);
}
void UsbRead(benchmark::State& state) {
  Transfer(state, TransferLink::Usb, false);
}
void DriverWrite(benchmark::State& state) {
  Transfer(state, TransferLink::Driver, true);
}
void DriverRead(benchmark::State& state) {
  Transfer(state, TransferLink::Driver, false);
}

BENCHMARK(UsbWrite)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(UsbRead)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(DriverWrite)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(DriverRead)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]).rfind(zeph::bench::kTransferOption, 0) == 0)
    return RunEditorSide(
        argv[0], std::string_view(argv[1]).substr(zeph::bench::kTransferOption.size()), argv[2]);

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
