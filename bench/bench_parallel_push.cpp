// zeph-cli push against the simulated keyboards with the real intervals: one
// push alone, and two pushes at once to two keyboards (each with --device).
// The pair runs each push at the full pace, so it should take no longer than
// 1.05 times one push:
//   pair_ratio    the pair's wall time over the one push's;
//   single_floor  one push over the protocol's floor for a USB write;
//   pair_floor    the pair over the same floor.
// push --all with four keyboards against push --all with one (budget 1.05):
//   all_ratio     four keyboards' wall time over one keyboard's;
//   all_floor     four keyboards over the USB write's floor.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::chrono_literals;
using zeph::test::ChildProcess;
using zeph::test::ProgramStart;

// The detection's read of package 0 and the second detection's each wait
// 200 ms, 64 ticks at 280 ms, and the settle wait after the last package.
constexpr double kUsbWriteFloorSeconds = (2 * 200 + 64 * 280 + 250) / 1000.0;

// A simulated system of keyboards, each with its serial number and memory.
std::string Keyboards(int count) {
  std::string config = "memory=a.bin\nserial=KB-0\n";
  for (int k = 1; k < count; ++k)
    config += "keyboard=KB-" + std::to_string(k) + " " + std::to_string(k) + ".bin\n";
  for (int k = 0; k < count; ++k) {
    config += "device=/dev/hidraw-sim" + std::to_string(k) + " 0d3d 0480 keyboard" +
              (k == 0 ? std::string() : ":KB-" + std::to_string(k)) + " PX0480U Simulated\n";
  }
  return config;
}

class PushScene {
 public:
  explicit PushScene(int keyboards = 2) {
    std::filesystem::create_directories(folder_.Path() / "config" / "zeph");
    folder_.Write("config/zeph/link.conf", "DriverSocket=" + (folder_ / "none.sock") +
                                               "\nLockFolder=" + folder_.Path().string() + "\n");
    folder_.Write("sim.conf", Keyboards(keyboards));
    // A template that passes the load checks: a fresh one from zeph-cli.
    Start({"new", folder_ / "t.tpl"}, "new")->Wait(30s);
  }

  std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& arguments,
                                      const std::string& name) {
    std::vector<std::string> argv = {ZEPH_CLI_PATH};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return std::make_unique<ChildProcess>(ProgramStart{
        argv,
        {std::string("LD_PRELOAD=") + ZEPH_HIDSIM_PATH, "ZEPH_KBSIM=" + (folder_ / "sim.conf"),
         "XDG_CONFIG_HOME=" + (folder_ / "config")},
        folder_.Path().string(),
        {},
        folder_ / (name + ".err")});
  }

  // Seconds until every push has ended; negative when one failed.
  double Push(const std::vector<std::string>& devices) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::unique_ptr<ChildProcess>> pushes;
    for (const std::string& device : devices)
      pushes.push_back(Start({"push", folder_ / "t.tpl", "--device", device}, "push"));
    bool ok = true;
    for (auto& push : pushes)
      ok = push->Wait(120s) == 0 && ok;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return ok ? took.count() : -1;
  }

  // Seconds of push --all; negative when it failed.
  double PushAll() {
    const auto start = std::chrono::steady_clock::now();
    const bool ok = Start({"push", "--all", folder_ / "t.tpl"}, "all")->Wait(120s) == 0;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return ok ? took.count() : -1;
  }

 private:
  zeph::test::TempFolder folder_;
};

// The counters of a measured run beside its reference: each one's seconds,
// their ratio, and each against the USB write's floor.
struct CounterNames {
  const char* reference;
  const char* measured;
  const char* ratio;
  const char* referenceFloor;
  const char* measuredFloor;
};

// time() runs one iteration and returns the reference's seconds and the
// measured run's, either negative when a push failed.
template <typename Time>
void ReportRatio(benchmark::State& state, const CounterNames& names, Time time) {
  double reference = 0;
  double measured = 0;
  for (auto _ : state) {
    const auto [first, second] = time();
    if (first <= 0 || second <= 0) {
      state.SkipWithError("a push did not end with exit code 0");
      return;
    }
    state.SetIterationTime(second);
    reference += first;
    measured += second;
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters[names.reference] = reference / n;
  state.counters[names.measured] = measured / n;
  state.counters[names.ratio] = measured / reference;
  state.counters[names.referenceFloor] = reference / n / kUsbWriteFloorSeconds;
  state.counters[names.measuredFloor] = measured / n / kUsbWriteFloorSeconds;
}

void BM_ParallelPushes(benchmark::State& state) {
  ReportRatio(state, {"single_s", "pair_s", "pair_ratio", "single_floor", "pair_floor"}, [] {
    PushScene scene;
    const double one = scene.Push({"/dev/hidraw-sim0"});
    return std::pair(one, scene.Push({"/dev/hidraw-sim0", "/dev/hidraw-sim1"}));
  });
}

BENCHMARK(BM_ParallelPushes)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);

void BM_PushAll(benchmark::State& state) {
  ReportRatio(state, {"one_s", "four_s", "all_ratio", "one_floor", "all_floor"}, [] {
    PushScene single(1);
    PushScene fleet(4);
    const double one = single.PushAll();
    return std::pair(one, fleet.PushAll());
  });
}

BENCHMARK(BM_PushAll)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);

}  // namespace
