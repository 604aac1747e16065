// zeph-cli push --verify against the simulated keyboard with the real
// intervals, on both links. The pace is set by the protocol's fixed intervals
// and waits, so each run is reported as a ratio to its floor:
//   verify_ratio  push --verify against the write floor plus the read floor;
//   push_ratio    a plain push against the write floor, for reference.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "document/TemplateDocument.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::chrono_literals;
using zeph::test::ChildProcess;
using zeph::test::ProgramStart;

// USB: the lookup's read of package 0 waits 200 ms before each transfer; a
// write ticks 64 times at 280 ms and settles 250 ms after its last package; a
// read ticks 64 times at 250 ms and its last package waits 200 ms for the answer.
constexpr double kUsbWriteFloor = (200 + 64 * 280 + 250) / 1000.0;
constexpr double kUsbReadFloor = (200 + 64 * 250 + 200) / 1000.0;
// Port driver: 64 ticks at 200 ms each way.
constexpr double kDriverWriteFloor = (64 * 200) / 1000.0;
constexpr double kDriverReadFloor = (64 * 200) / 1000.0;

class Collect : public zeph::MessageSink {
 public:
  void Show(const std::string& text) override { texts += text; }
  std::string texts;
};

// A folder with a template, the simulator's file and the link settings; the
// port driver service runs for the driver link.
class Scene {
 public:
  explicit Scene(bool usb) {
    std::filesystem::create_directories(folder_.Path() / "config" / "zeph");
    folder_.Write("config/zeph/link.conf", "DriverSocket=" + (folder_ / "pkdev.sock") + "\n");
    zeph::TemplateDocument doc(2013, "");
    doc.ResetTemplate();
    for (int k = 0; k < zeph::kKeyCount; k += 3)
      doc.SetKeyText(k, "[F1][A]");
    Collect messages;
    if (doc.Save(folder_ / "t.tpl", messages) != zeph::DocumentStatus::Ok)
      saveError_ = messages.texts;
    folder_.Write("sim.conf",
                  std::string("memory=mem.bin\n") +
                      (usb ? "" : "device=/dev/hidraw-sim9 1234 5678 keyboard Other device\n"));
    if (!usb) {
      service_ = std::make_unique<ChildProcess>(
          ProgramStart{{ZEPH_KBSIM_PATH, "--socket", folder_ / "pkdev.sock", folder_ / "sim.conf"},
                       {},
                       folder_.Path().string(),
                       folder_ / "service.out",
                       folder_ / "service.err"});
      zeph::test::WaitForText(folder_ / "service.out", "ready", 10s);
    }
  }

  // Seconds of one zeph-cli run, or a negative number when it failed.
  double Run(const std::vector<std::string>& arguments, std::string& errors) {
    std::vector<std::string> argv = {ZEPH_CLI_PATH};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const auto start = std::chrono::steady_clock::now();
    ChildProcess cli(ProgramStart{
        argv,
        {std::string("LD_PRELOAD=") + ZEPH_HIDSIM_PATH, "ZEPH_KBSIM=" + (folder_ / "sim.conf"),
         "XDG_CONFIG_HOME=" + (folder_ / "config")},
        folder_.Path().string(),
        folder_ / "cli.out",
        folder_ / "cli.err"});
    const auto code = cli.Wait(120s);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    errors = folder_.Read("cli.err");
    return code == 0 ? took.count() : -1;
  }

  // Why the template could not be saved, or empty.
  const std::string& SaveError() const { return saveError_; }

 private:
  zeph::test::TempFolder folder_;
  std::string saveError_;
  std::unique_ptr<ChildProcess> service_;
};

void RunVerify(benchmark::State& state, bool usb) {
  const double writeFloor = usb ? kUsbWriteFloor : kDriverWriteFloor;
  const double verifyFloor = writeFloor + (usb ? kUsbReadFloor : kDriverReadFloor);
  double pushes = 0;
  double verifies = 0;
  for (auto _ : state) {
    Scene scene(usb);
    if (!scene.SaveError().empty()) {
      state.SkipWithError(("the template was not saved: " + scene.SaveError()).c_str());
      return;
    }
    std::string errors;
    const double push = scene.Run({"push", "t.tpl"}, errors);
    const double verify = scene.Run({"push", "t.tpl", "--verify"}, errors);
    if (push < 0 || verify < 0) {
      state.SkipWithError(("zeph-cli did not write: " + errors).c_str());
      return;
    }
    state.SetIterationTime(verify);
    pushes += push;
    verifies += verify;
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["floor_s"] = verifyFloor;
  state.counters["verify_ratio"] = verifies / n / verifyFloor;
  state.counters["push_ratio"] = pushes / n / writeFloor;
}

void BM_CliUsbPushVerify(benchmark::State& state) {
  RunVerify(state, true);
}
void BM_CliDriverPushVerify(benchmark::State& state) {
  RunVerify(state, false);
}

BENCHMARK(BM_CliUsbPushVerify)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_CliDriverPushVerify)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
