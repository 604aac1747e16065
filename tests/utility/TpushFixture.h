#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link/LinkSettings.h"
#include "link/TimerControl.h"
#include "sim/KeyboardSim.h"
#include "sim/SimDriver.h"
#include "sim/SimHidBackend.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestLinkSettings.h"
#include "tests/support/TestOsVersions.h"
#include "utility/TpushSession.h"

namespace zeph::test {

// An NT older than tpush runs on; the shared answers have no such system.
inline std::optional<OsVersion> Windows2000() {
  return OsVersion{kPlatformNt, 5, 0};
}

// The timers the session starts and stops.
class RecordingTimers final : public TimerControl {
 public:
  void StartTimer(int timerId, int intervalMs) override { running[timerId] = intervalMs; }
  void StopTimer(int timerId) override { running.erase(timerId); }
  std::map<int, int> running;  // timer id -> interval
};

// A message together with what was still going on when it was shown: a
// message box must not see another tick or a device left open.
struct ShownMessage {
  std::string text;
  bool timerRunning;
  int openHidHandles;
  int endWritesBefore;
};

// A simulated system for tpush: one folder with "Template.txt" and the
// template file, a keyboard on USB and one behind the port driver, a fake
// clock, and recorders for timers and messages.
class TpushSystem : private MessageSink {
 public:
  TempFolder locks;
  const LinkSettings settings = LinkSettingsLockedIn(locks);

  // A template whose packages all differ, so a package in the wrong place shows.
  static std::string TemplateBytes(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
      bytes[i] = static_cast<char>((i * 7 + i / 32) & 0xFF);
    return bytes;
  }

  void WriteInputs(std::size_t templateSize = kImageSize) {
    folder.Write("Template.txt", "Name=shop1.dat\r\n");
    folder.Write("shop1.dat", TemplateBytes(templateSize));
  }

  void AddUsbKeyboard() {
    devices.push_back({"/dev/hidraw-sim0",
                       settings.vendorId,
                       settings.productId,
                       "PX0480U Simulated",
                       "ZEPH",
                       sim::SimRole::Keyboard,
                       usbKeyboard,
                       {},
                       0});
  }
  void AddDeniedDevice(const std::string& path) {
    devices.push_back({path,
                       settings.vendorId,
                       settings.productId,
                       "",
                       "",
                       sim::SimRole::Denied,
                       nullptr,
                       {},
                       0});
  }

  TpushSession& Session() {
    if (!session) {
      hid = std::make_unique<sim::SimHidBackend>(devices);
      TpushServices services{*hid, driver, clock, *this, timers};
      services.queryVersion = queryVersion;
      services.driverQueryVersion = driverQueryVersion;
      session = std::make_unique<TpushSession>(services, settings, folder.Path().string());
    }
    return *session;
  }

  // Ticks until the write ends; a write that does not end fails the test.
  void RunToEnd() {
    for (int tick = 0; tick < 10000 && !Session().Ended(); ++tick)
      Session().Tick();
    ASSERT_TRUE(Session().Ended());
  }

  std::string Memory(const sim::KeyboardSim& keyboard) const {
    return {keyboard.Memory().begin(), keyboard.Memory().end()};
  }

  TempFolder folder;
  std::shared_ptr<sim::KeyboardSim> usbKeyboard = std::make_shared<sim::KeyboardSim>();
  std::shared_ptr<sim::KeyboardSim> driverKeyboard = std::make_shared<sim::KeyboardSim>();
  sim::SimDriverConnector driver{driverKeyboard};
  std::vector<sim::SimDevice> devices;
  std::unique_ptr<sim::SimHidBackend> hid;
  FakeClock clock;
  RecordingTimers timers;
  OsVersionQuery queryVersion = &NtVersion;
  OsVersionQuery driverQueryVersion = &NtVersion;
  std::vector<ShownMessage> shown;

 private:
  void Show(const std::string& text) override {
    shown.push_back(
        {text, !timers.running.empty(), hid->OpenHandles(), driverKeyboard->EndWriteCalls()});
  }

  std::unique_ptr<TpushSession> session;
};

class TpushFixture : public ::testing::Test, public TpushSystem {};

}  // namespace zeph::test
