// A whole tpush write against the simulated keyboard with the real intervals.
// The pace is set by the protocol's fixed intervals and waits, so a run is
// reported as ratios to that floor:
//   run_ratio       the whole run, from starting the program to its end;
//   transfer_ratio  the same less the program's start-up, measured in the same
//                   benchmark by a reference run that ends at its first message
//                   (no keyboard on either link) — the write's own overhead.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "tests/tpush/TpushScene.h"

namespace {

using zeph::test::TpushScene;

const zeph::test::TpushPrograms kPrograms{ZEPH_TPUSH_PATH, ZEPH_HIDSIM_PATH, ZEPH_KBSIM_PATH};

// USB: the lookup's read of package 0 waits 200 ms; 64 ticks at 280 ms; the
// last written package is followed by the 250 ms settle wait.
constexpr double kUsbFloorSeconds = (200 + 64 * 280 + 250) / 1000.0;
// Port driver: 64 ticks at 200 ms.
constexpr double kDriverFloorSeconds = (64 * 200) / 1000.0;

constexpr const char* kNoKeyboardMessage = "Can't access programmable keyboard!";

std::string TemplateBytes() {
  std::string bytes(2048, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<char>(i * 3 + 1);
  return bytes;
}

// Seconds from starting tpush until it has found no keyboard and says so.
double StartupSeconds(benchmark::State& state) {
  TpushScene scene(kPrograms);
  if (!scene.DisplayReady()) {
    state.SkipWithError("Xvfb did not start");
    return 0;
  }
  scene.WriteInputs(TemplateBytes());
  scene.SetUsb(TpushScene::NoUsbKeyboard());
  const zeph::test::TpushOutcome outcome = scene.Run(kNoKeyboardMessage);
  if (outcome.messageSeconds <= 0)
    state.SkipWithError(("the reference run did not end as expected: " + outcome.errors).c_str());
  return outcome.messageSeconds;
}

void RunWrite(benchmark::State& state, bool usb) {
  const double floorSeconds = usb ? kUsbFloorSeconds : kDriverFloorSeconds;
  double runs = 0;
  double startups = 0;
  for (auto _ : state) {
    startups += StartupSeconds(state);
    TpushScene scene(kPrograms);
    if (!scene.DisplayReady()) {
      state.SkipWithError("Xvfb did not start");
      return;
    }
    scene.WriteInputs(TemplateBytes());
    scene.SetUsb(usb ? scene.UsbKeyboard() : TpushScene::NoUsbKeyboard());
    if (!usb && !scene.StartDriver()) {
      state.SkipWithError("the driver service did not start");
      return;
    }
    const auto start = std::chrono::steady_clock::now();
    const zeph::test::TpushOutcome outcome = scene.Run();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (outcome.exitCode != 0) {
      state.SkipWithError(("tpush did not write: " + outcome.errors).c_str());
      return;
    }
    state.SetIterationTime(took.count());
    runs += took.count();
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["floor_s"] = floorSeconds;
  state.counters["startup_s"] = startups / n;
  state.counters["run_ratio"] = runs / n / floorSeconds;
  state.counters["transfer_ratio"] = (runs - startups) / n / floorSeconds;
}

void BM_TpushUsbWrite(benchmark::State& state) {
  RunWrite(state, true);
}
void BM_TpushDriverWrite(benchmark::State& state) {
  RunWrite(state, false);
}

BENCHMARK(BM_TpushUsbWrite)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_TpushDriverWrite)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
