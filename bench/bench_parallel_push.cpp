// zeph-cli push against the simulated keyboards with the real intervals: one
// push alone, and two pushes at once to two keyboards (each with --device).
// The pair runs each push at the full pace, so it should take no longer than
// 1.05 times one push:
//   pair_ratio    the pair's wall time over the one push's;
//   single_floor  one push over the protocol's floor for a USB write;
//   pair_floor    the pair over the same floor.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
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

class PushScene {
 public:
  PushScene() {
    std::filesystem::create_directories(folder_.Path() / "config" / "zeph");
    folder_.Write("config/zeph/link.conf", "DriverSocket=" + (folder_ / "none.sock") +
                                               "\nLockFolder=" + folder_.Path().string() + "\n");
    folder_.Write("sim.conf",
                  "memory=a.bin\nserial=KB-A\nkeyboard=KB-B b.bin\n"
                  "device=/dev/hidraw-sim0 0d3d 0480 keyboard PX0480U Simulated\n"
                  "device=/dev/hidraw-sim1 0d3d 0480 keyboard:KB-B PX0480U Simulated\n");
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

 private:
  zeph::test::TempFolder folder_;
};

void BM_ParallelPushes(benchmark::State& state) {
  double single = 0;
  double pair = 0;
  for (auto _ : state) {
    PushScene scene;
    const double one = scene.Push({"/dev/hidraw-sim0"});
    const double two = scene.Push({"/dev/hidraw-sim0", "/dev/hidraw-sim1"});
    if (one <= 0 || two <= 0) {
      state.SkipWithError("a push did not end with exit code 0");
      return;
    }
    state.SetIterationTime(two);
    single += one;
    pair += two;
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["single_s"] = single / n;
  state.counters["pair_s"] = pair / n;
  state.counters["pair_ratio"] = pair / single;
  state.counters["single_floor"] = single / n / kUsbWriteFloorSeconds;
  state.counters["pair_floor"] = pair / n / kUsbWriteFloorSeconds;
}

BENCHMARK(BM_ParallelPushes)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);

}  // namespace
