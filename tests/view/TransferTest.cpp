#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "editor/view/EditorTransfers.h"
#include "sim/KeyboardSim.h"
#include "sim/SimDriver.h"
#include "sim/SimHidBackend.h"
#include "template/KeyCodec.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestLinkSettings.h"
#include "tests/support/TestOsVersions.h"
#include "tests/view/ViewFixture.h"
#include "texts/EditorTexts.h"
#include "texts/SharedTexts.h"
#include "texts/TextFormat.h"

namespace zeph::test {
namespace {

constexpr int kUsbRead = 1;
constexpr int kUsbWrite = 2;
constexpr int kDriverRead = 3;
constexpr int kDriverWrite = 4;

// A message box and what was still going on when it was shown.
struct Shown {
  std::string text;
  bool timerRunning;
  bool progressShown;
};

// The view's window as the transfers see it.
class TransferRecorder final : public TransferHost {
 public:
  void StartTimer(int timerId, int intervalMs) override {
    running[timerId] = intervalMs;
    started.push_back({timerId, intervalMs});
  }
  void StopTimer(int timerId) override { running.erase(timerId); }
  void Show(const std::string& text) override {
    shown.push_back({text, !running.empty(), progressShown});
  }
  void RepaintView() override { ++repaints; }
  void CreateProgress() override {
    EXPECT_FALSE(progressShown);
    progressShown = true;
  }
  void StepProgress(int percent) override { percents.push_back(percent); }
  void DestroyProgress() override {
    EXPECT_TRUE(progressShown);
    progressShown = false;
  }
  void ReloadModelTables() override { ++tablesReloaded; }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Shown& s : shown)
      texts.push_back(s.text);
    return texts;
  }

  std::map<int, int> running;  // timer id -> interval
  std::vector<std::pair<int, int>> started;
  std::vector<Shown> shown;
  std::vector<int> percents;
  bool progressShown = false;
  int repaints = 0;
  int tablesReloaded = 0;
};

// A simulated system: a keyboard on USB (once plugged) and one behind the
// port driver of an NT system.
struct SimSystem {
  explicit SimSystem(std::shared_ptr<sim::KeyboardSim> driverSide)
      : driverKeyboard(std::move(driverSide)), driver(driverKeyboard) {}

  void PlugUsb(std::shared_ptr<sim::KeyboardSim> keyboard) {
    hid.Devices().push_back({"/dev/hidraw-sim0",
                             settings.vendorId,
                             settings.productId,
                             "PX0480U Simulated",
                             "Maker",
                             sim::SimRole::Keyboard,
                             std::move(keyboard),
                             {},
                             0});
  }

  test::TempFolder locks;
  LinkSettings settings = test::LinkSettingsLockedIn(locks);
  std::shared_ptr<sim::KeyboardSim> driverKeyboard;
  sim::SimHidBackend hid{{}};
  sim::SimDriverConnector driver;
  FakeClock clock;
  TransferRecorder recorder;
  LinkSession link{hid, driver, clock, settings, &NtVersion};
};

// The editor's document and view on MT0230 with the transfers on a
// simulated system.
class TransferFixture : public ViewFixture {
 protected:
  TransferFixture() : ViewFixture(kMt0230) { NewSystem(driverKeyboard); }

  void NewSystem(std::shared_ptr<sim::KeyboardSim> driverSide) {
    transfers.reset();
    system = std::make_unique<SimSystem>(std::move(driverSide));
    transfers = std::make_unique<EditorTransfers>(system->link, doc, view, system->recorder);
  }

  EditorTransfers& Transfers() { return *transfers; }
  TransferRecorder& Recorder() { return system->recorder; }

  // Ticks the running timer until the transfer ends; one that never ends fails.
  void RunToEnd() {
    auto& running = Recorder().running;
    for (int tick = 0; tick < 5000 && !running.empty(); ++tick) {
      system->clock.now += running.begin()->second;
      Transfers().Tick(running.begin()->first);
    }
    ASSERT_TRUE(running.empty());
    EXPECT_FALSE(Transfers().Active());
  }

  // Key texts whose bytes differ from key to key.
  void ProgramKeys() {
    for (int k = 0; k < 40; ++k)
      doc.SetKeyText(static_cast<std::size_t>(k), "key " + std::to_string(k));
    doc.SetKeyText(100, "[Ctrl][A]");
  }

  TemplateImage Built() {
    KeyTexts texts = doc.Texts();
    TemplateImage image = doc.Image();
    BuildImage(texts, image, doc.TypeCode());
    return image;
  }

  void ExpectIdleAgain() {
    EXPECT_TRUE(Transfers().Flags().readEnabled);
    EXPECT_TRUE(Transfers().Flags().writeEnabled);
    EXPECT_FALSE(Recorder().progressShown);
    EXPECT_EQ(system->hid.OpenHandles(), 0);
    EXPECT_EQ(F().selectedPosition, 0);
  }

  std::shared_ptr<sim::KeyboardSim> usbKeyboard = std::make_shared<sim::KeyboardSim>();
  std::shared_ptr<sim::KeyboardSim> driverKeyboard = std::make_shared<sim::KeyboardSim>();
  std::unique_ptr<SimSystem> system;
  std::unique_ptr<EditorTransfers> transfers;
};

std::vector<int> ExpectedPercents() {
  std::vector<int> percents;
  for (int n = 0; n < kPackageCount; ++n)
    percents.push_back(((n + 1) * 100) / 64);
  return percents;
}

TEST_F(TransferFixture, UsbWriteThenReadBringsTheKeysBack) {
  system->PlugUsb(usbKeyboard);
  ProgramKeys();
  const TemplateImage expected = Built();
  view.SelectPosition(5);

  Transfers().Write();
  EXPECT_TRUE(Transfers().Active());
  EXPECT_FALSE(Transfers().Flags().writeEnabled);
  EXPECT_FALSE(Transfers().Flags().readEnabled);
  EXPECT_TRUE(Recorder().progressShown);
  EXPECT_EQ(Recorder().started, (std::vector<std::pair<int, int>>{{kUsbWrite, 280}}));
  RunToEnd();
  EXPECT_EQ(usbKeyboard->Memory(), expected.bytes);
  EXPECT_EQ(doc.Image().bytes, expected.bytes);
  EXPECT_EQ(Recorder().percents, ExpectedPercents());
  EXPECT_TRUE(Recorder().shown.empty());
  EXPECT_EQ(usbKeyboard->EndWriteCalls(), 0);  // no driver detection has happened
  ExpectIdleAgain();

  // Another template in the document, then the keyboard's read back.
  const KeyTexts written = doc.Texts();
  doc.ResetTemplate();
  view.SelectPosition(7);
  Recorder().percents.clear();
  Transfers().Read();
  EXPECT_EQ(Recorder().started.back(), (std::pair<int, int>{kUsbRead, 250}));
  RunToEnd();
  EXPECT_EQ(doc.Texts(), written);
  EXPECT_EQ(doc.Image().bytes, expected.bytes);
  EXPECT_FALSE(doc.Blank()[0]);
  EXPECT_TRUE(doc.Modified());  // the keys read replaced the template's: Exit asks
  ASSERT_EQ(doc.UndoKind(), EditKind::ReadFromKb);
  view.Undo();
  EXPECT_EQ(doc.Texts(), KeyTexts{});
  EXPECT_FALSE(doc.Modified());
  EXPECT_EQ(Recorder().percents, ExpectedPercents());
  ExpectIdleAgain();
}

TEST_F(TransferFixture, DriverWriteThenReadBringsTheKeysBack) {
  ProgramKeys();
  const TemplateImage expected = Built();

  Transfers().Write();
  EXPECT_EQ(Recorder().started, (std::vector<std::pair<int, int>>{{kDriverWrite, 200}}));
  RunToEnd();
  EXPECT_EQ(driverKeyboard->Memory(), expected.bytes);
  EXPECT_EQ(driverKeyboard->EndWriteCalls(), 1);
  EXPECT_EQ(Recorder().percents, ExpectedPercents());
  EXPECT_EQ(system->link.PortName(), "PS2");

  const KeyTexts written = doc.Texts();
  doc.ResetTemplate();
  Recorder().percents.clear();
  Transfers().Read();
  EXPECT_EQ(Recorder().started.back(), (std::pair<int, int>{kDriverRead, 200}));
  RunToEnd();
  EXPECT_EQ(doc.Texts(), written);
  EXPECT_EQ(driverKeyboard->EndWriteCalls(), 1);  // reads do not end a write
  EXPECT_EQ(Recorder().percents, ExpectedPercents());
  EXPECT_TRUE(Recorder().shown.empty());
  ExpectIdleAgain();
}

TEST_F(TransferFixture, PercentagesRunAsTheKeyboardShows) {
  const std::vector<int> percents = ExpectedPercents();
  EXPECT_EQ(std::vector<int>(percents.begin(), percents.begin() + 6),
            (std::vector<int>{1, 3, 4, 6, 7, 9}));
  EXPECT_EQ(percents[62], 98);
  EXPECT_EQ(percents[63], 100);
}

// Once a driver detection has found the NT family, every write ends with the
// driver's end of write, over USB too, complete or not.
TEST_F(TransferFixture, EndWriteFollowsEveryWriteAfterADriverDetection) {
  EXPECT_EQ(Transfers().Detect(), DetectionResult::Found);  // the driver, no USB yet
  EXPECT_EQ(Recorder().tablesReloaded, 1);
  system->PlugUsb(usbKeyboard);
  Transfers().Write();
  RunToEnd();
  EXPECT_EQ(usbKeyboard->Memory(), Built().bytes);
  EXPECT_EQ(driverKeyboard->EndWriteCalls(), 1);
  // The status is asked after every written package.
  EXPECT_EQ(driverKeyboard->StatusCalls(), 1 + kPackageCount);

  usbKeyboard->Faults().unplugAfterPackage = 10;
  Transfers().Write();
  RunToEnd();
  EXPECT_EQ(driverKeyboard->EndWriteCalls(), 2);
  ASSERT_EQ(Recorder().shown.size(), 1u);
  EXPECT_EQ(Recorder().shown[0].text, FormatText(kUsbWriteErrorMessage, {10}));
}

struct FaultCase {
  const char* what;
  int timerId;
  // The fault that makes package k fail for good.
  std::function<void(sim::SimFaults&, int k)> fault;
  std::string_view message;
};

// A fault at any package ends the transfer with that package's number, its
// message after the timer stopped, and the view usable again. A read that
// gives up leaves the document as it was; a write that gives up has sent
// only the packages before.
TEST_F(TransferFixture, AFaultAtAnyPackageEndsWithItsCount) {
  // Each fault makes package k fail for good.
  const FaultCase cases[] = {
      // The two detections' probes make nine get-feature calls each, then each
      // package read nine; a failed attempt stops at its first call.
      {"USB read", kUsbRead,
       [](sim::SimFaults& f, int k) {
         for (int attempt = 1; attempt <= 5; ++attempt)
           f.failGetFeature.insert(18 + 9 * k + attempt);
       },
       kUsbReadErrorMessage},
      // The probes make one set-feature call each, each package written ten.
      {"USB write", kUsbWrite,
       [](sim::SimFaults& f, int k) {
         for (int attempt = 1; attempt <= 5; ++attempt)
           f.failSetFeature.insert(2 + 10 * k + attempt);
       },
       kUsbWriteErrorMessage},
      // Driver calls count from 1, one per package.
      {"driver read", kDriverRead,
       [](sim::SimFaults& f, int k) {
         for (int call = 1; call <= 5; ++call)
           f.failDriverRead.insert(k + call);
       },
       kDriverReadErrorMessage},
      {"driver write", kDriverWrite,
       [](sim::SimFaults& f, int k) {
         for (int call = 1; call <= 5; ++call)
           f.failDriverWrite.insert(k + call);
       },
       kDriverWriteErrorMessage},
  };
  ProgramKeys();
  const KeyTexts programmed = doc.Texts();
  const TemplateImage built = Built();
  for (const FaultCase& c : cases) {
    for (int k = 0; k < kPackageCount; ++k) {
      SCOPED_TRACE(std::string(c.what) + ", package " + std::to_string(k));
      const bool usb = c.timerId == kUsbRead || c.timerId == kUsbWrite;
      const bool write = c.timerId == kUsbWrite || c.timerId == kDriverWrite;
      auto keyboard = std::make_shared<sim::KeyboardSim>();
      keyboard->Memory().fill(0xA5);
      NewSystem(keyboard);
      if (usb)
        system->PlugUsb(keyboard);
      for (int key = 0; key < kKeyCount; ++key)
        if (doc.Texts()[static_cast<std::size_t>(key)] != programmed[static_cast<std::size_t>(key)])
          doc.SetKeyText(key, programmed[static_cast<std::size_t>(key)]);
      const ImageBytes before = doc.Image().bytes;
      c.fault(keyboard->Faults(), k);

      write ? Transfers().Write() : Transfers().Read();
      ASSERT_EQ(Recorder().started.size(), 1u);
      EXPECT_EQ(Recorder().started[0].first, c.timerId);
      RunToEnd();

      ASSERT_EQ(Recorder().shown.size(), 1u);
      EXPECT_EQ(Recorder().shown[0].text, FormatText(c.message, {k}));
      EXPECT_FALSE(Recorder().shown[0].timerRunning);
      EXPECT_EQ(Recorder().percents.size(), static_cast<std::size_t>(k));
      ExpectIdleAgain();
      if (write) {
        const auto sent = static_cast<std::ptrdiff_t>(k * kPackageSize);
        EXPECT_TRUE(std::equal(built.bytes.begin(), built.bytes.begin() + sent,
                               keyboard->Memory().begin()));
        EXPECT_EQ(keyboard->EndWriteCalls(), usb ? 0 : 1);
      } else {
        EXPECT_EQ(doc.Image().bytes, before);
        EXPECT_EQ(doc.Texts(), programmed);
      }
    }
  }
}

// USB write: five failures before the first good package, three after one;
// driver write: five in all, wherever they fall.
TEST_F(TransferFixture, FailureBudgetsOfTheWrites) {
  struct Case {
    const char* what;
    bool usb;
    std::set<int> failingCalls;
    int count;  // where the write ended
  };
  // Over USB the two detections' probes make one set-feature call each, then
  // each written package ten; a failed attempt stops at its first call.
  auto usbAttempt = [](int package, int attempt) { return 2 + 10 * package + attempt; };
  const Case cases[] = {
      {"USB, four failures at package 0",
       true,
       {usbAttempt(0, 1), usbAttempt(0, 2), usbAttempt(0, 3), usbAttempt(0, 4)},
       kPackageCount},
      {"USB, five failures at package 0",
       true,
       {usbAttempt(0, 1), usbAttempt(0, 2), usbAttempt(0, 3), usbAttempt(0, 4), usbAttempt(0, 5)},
       0},
      {"USB, two failures at package 10",
       true,
       {usbAttempt(10, 1), usbAttempt(10, 2)},
       kPackageCount},
      {"USB, three failures at package 10",
       true,
       {usbAttempt(10, 1), usbAttempt(10, 2), usbAttempt(10, 3)},
       10},
      {"driver, four scattered failures", false, {4, 20, 41, 60}, kPackageCount},
      {"driver, a fifth failure", false, {4, 20, 41, 60, 66}, 61},
  };
  ProgramKeys();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto keyboard = std::make_shared<sim::KeyboardSim>();
    NewSystem(keyboard);
    if (c.usb) {
      system->PlugUsb(keyboard);
      keyboard->Faults().failSetFeature = c.failingCalls;
    } else {
      keyboard->Faults().failDriverWrite = c.failingCalls;
    }
    Transfers().Write();
    RunToEnd();
    if (c.count == kPackageCount) {
      EXPECT_TRUE(Recorder().shown.empty());
      EXPECT_EQ(keyboard->Memory(), Built().bytes);
    } else {
      EXPECT_EQ(Recorder().Texts(),
                std::vector<std::string>{FormatText(
                    c.usb ? kUsbWriteErrorMessage : kDriverWriteErrorMessage, {c.count})});
    }
  }
}

// Nothing is sent when the template would not work in the keyboard.
TEST_F(TransferFixture, WritesRefusedBeforeAnythingIsSent) {
  struct Case {
    const char* what;
    std::function<void()> prepare;
    std::string_view message;
  };
  const Case cases[] = {
      {"the key being edited holds an unknown word", [this] { SelectWithText(3, "[Nonsense]"); },
       kWrongWordMessage},
      {"another key holds an unknown word", [this] { doc.SetKeyText(150, "ab[Nonsense]"); },
       kWrongWordMessage},
      {"the texts need more room than there is",
       [this] {
         for (int key = 0; key < kKeyCount; ++key)
           doc.SetKeyText(key, std::string(20, 'x'));
       },
       ""},  // the save's message for the bytes missing
  };
  for (bool usb : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (usb ? " (USB)" : " (driver)"));
      doc.ResetTemplate();
      view.ResetSelection();
      auto keyboard = std::make_shared<sim::KeyboardSim>();
      NewSystem(keyboard);
      if (usb)
        system->PlugUsb(keyboard);
      c.prepare();
      const ImageBytes before = doc.Image().bytes;
      const std::string message =
          c.message.empty() ? DoesNotFitMessage(-SpaceLeft(doc.Texts())) : FormatText(c.message);
      Transfers().Write();
      EXPECT_FALSE(Transfers().Active());
      EXPECT_TRUE(Recorder().started.empty());
      EXPECT_FALSE(Recorder().progressShown);
      ASSERT_FALSE(Recorder().shown.empty());
      EXPECT_EQ(Recorder().Texts(), std::vector<std::string>{message});
      EXPECT_EQ(keyboard->PackagesWritten(), 0);
      EXPECT_EQ(doc.Image().bytes, before);
      EXPECT_EQ(system->hid.OpenHandles(), 0);
      EXPECT_TRUE(Transfers().Flags().writeEnabled);
    }
  }
}

TEST_F(TransferFixture, CommandsWithoutAKeyboard) {
  // Nothing on either link: the detection's message, nothing starts.
  auto silent = std::make_shared<sim::KeyboardSim>();
  silent->Faults().driverStatus = 1;
  NewSystem(silent);
  Transfers().Read();
  Transfers().Write();
  EXPECT_EQ(Recorder().Texts(), (std::vector<std::string>{FormatText(kNoKeyboardMessage),
                                                          FormatText(kNoKeyboardMessage)}));
  EXPECT_TRUE(Recorder().started.empty());
  EXPECT_FALSE(Transfers().Flags().keyboardFound);
  EXPECT_EQ(Recorder().tablesReloaded, 0);

  // A keyboard that may not be opened is named with the udev rule.
  NewSystem(silent);
  system->hid.Devices().push_back({"/dev/hidraw7",
                                   system->settings.vendorId,
                                   system->settings.productId,
                                   "",
                                   "",
                                   sim::SimRole::Denied,
                                   nullptr,
                                   {},
                                   0});
  Transfers().Read();
  EXPECT_EQ(Recorder().Texts(),
            std::vector<std::string>{FormatText(kPermissionDeniedMessage, {"/dev/hidraw7"})});

  // Found by the detection, gone when asked again: no message at all.
  auto leaving = std::make_shared<sim::KeyboardSim>();
  leaving->Faults().unplugAfterPackage = 0;  // the first detection's probe reads package 0
  NewSystem(silent);
  system->PlugUsb(leaving);
  Transfers().Write();
  EXPECT_TRUE(Recorder().shown.empty());
  EXPECT_TRUE(Recorder().started.empty());
  EXPECT_EQ(leaving->PackagesWritten(), 0);
}

// A port driver whose keyboard changes its status once both detections have
// asked it: only the transfer's start sees the change.
class ChangingDriver final : public DriverConnector {
 public:
  ChangingDriver(std::shared_ptr<sim::KeyboardSim> keyboard, int statusLater)
      : keyboard_(keyboard), inner_(keyboard), statusLater_(statusLater) {}
  std::unique_ptr<DriverChannel> Open() override {
    return std::make_unique<Channel>(*this, inner_.Open());
  }

 private:
  class Channel final : public DriverChannel {
   public:
    Channel(ChangingDriver& owner, std::unique_ptr<DriverChannel> inner)
        : owner_(owner), inner_(std::move(inner)) {}
    bool Control(std::uint32_t code, const DriverBuffer& input, DriverBuffer& output,
                 std::uint32_t& bytesReturned) override {
      const bool result = inner_->Control(code, input, output, bytesReturned);
      constexpr std::size_t kCommandByte = 33;
      constexpr std::uint8_t kStatusCommand = 2;
      if (input[kCommandByte] == kStatusCommand && ++owner_.statusCalls_ == 2)
        owner_.keyboard_->Faults().driverStatus = owner_.statusLater_;
      return result;
    }

   private:
    ChangingDriver& owner_;
    std::unique_ptr<DriverChannel> inner_;
  };

  std::shared_ptr<sim::KeyboardSim> keyboard_;
  sim::SimDriverConnector inner_;
  int statusLater_;
  int statusCalls_ = 0;
};

TEST_F(TransferFixture, DriverStatusAtTheStartOfATransfer) {
  struct Case {
    bool write;
    int status;
    std::string_view message;
  };
  const Case cases[] = {
      {false, 1, kReadNoKeyboardMessage},
      {false, 2, kReadDriverUnreachableMessage},
      {true, 1, kWriteNoKeyboardMessage},
      {true, 2, kWriteDriverUnreachableMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    auto keyboard = std::make_shared<sim::KeyboardSim>();
    ChangingDriver changing(keyboard, c.status);
    FakeClock clock;
    TransferRecorder recorder;
    sim::SimHidBackend noUsb{{}};
    test::TempFolder locks;
    LinkSession link(noUsb, changing, clock, test::LinkSettingsLockedIn(locks), &NtVersion);
    EditorTransfers transfers(link, doc, view, recorder);
    c.write ? transfers.Write() : transfers.Read();
    EXPECT_EQ(recorder.Texts(), std::vector<std::string>{FormatText(c.message)});
    EXPECT_TRUE(recorder.started.empty());
    EXPECT_FALSE(recorder.progressShown);
  }
}

// Another command stops a transfer half-way: the timer, the device and the
// progress bar go at once, a read leaves the document as it was, a write is
// closed as one that gave up and said to be incomplete. Nothing runs, nothing
// is said.
TEST_F(TransferFixture, AStoppedTransferEndsAtOnceAndSaysWhatItLeft) {
  for (const bool usb : {true, false}) {
    for (const bool write : {true, false}) {
      SCOPED_TRACE(std::string(usb ? "USB " : "driver ") + (write ? "write" : "read"));
      NewSystem(std::make_shared<sim::KeyboardSim>());
      if (usb)
        system->PlugUsb(usbKeyboard);
      ProgramKeys();
      const KeyTexts before = doc.Texts();
      write ? Transfers().Write() : Transfers().Read();
      auto& running = Recorder().running;
      ASSERT_FALSE(running.empty());
      for (int tick = 0; tick < 10; ++tick) {
        system->clock.now += running.begin()->second;
        Transfers().Tick(running.begin()->first);
      }
      ASSERT_TRUE(Transfers().Active());

      Transfers().Stop();
      EXPECT_FALSE(Transfers().Active());
      EXPECT_TRUE(running.empty());
      ASSERT_EQ(Recorder().shown.size(), 1u);
      EXPECT_EQ(Recorder().shown[0].text, write ? kWriteStoppedMessage : kReadStoppedMessage);
      EXPECT_FALSE(Recorder().shown[0].timerRunning);
      EXPECT_EQ(doc.Texts(), before);
      if (!usb) {
        EXPECT_EQ(system->driverKeyboard->EndWriteCalls(), write ? 1 : 0);
      }
      ExpectIdleAgain();

      Transfers().Stop();
      EXPECT_EQ(Recorder().shown.size(), 1u);
    }
  }
}

}  // namespace
}  // namespace zeph::test

namespace zeph::test {
namespace {

// The editor holds the keyboard only while its transfer runs: a keyboard
// another program is writing is named and left alone, and one the editor has
// finished with is free for other programs.
TEST_F(TransferFixture, AKeyboardInUseByAnotherProgramIsNamedAndLeftAlone) {
  system->PlugUsb(usbKeyboard);
  driverKeyboard->Faults().driverStatus = kNoKeyboardAnswering;
  ProgramKeys();
  KeyboardLock other(system->settings.lockFolder);
  ASSERT_EQ(other.Take("/dev/hidraw-sim0"), LockOutcome::Locked);

  Transfers().Write();
  EXPECT_FALSE(Transfers().Active());
  ASSERT_EQ(Recorder().Texts().size(), 1u);
  EXPECT_NE(Recorder().Texts()[0].find("/dev/hidraw-sim0 is in use by another program"),
            std::string::npos)
      << Recorder().Texts()[0];
  EXPECT_EQ(usbKeyboard->SetFeatureCalls(), 0);

  other.Release();
  Transfers().Write();
  ASSERT_TRUE(Transfers().Active());
  EXPECT_EQ(other.Take("/dev/hidraw-sim0"), LockOutcome::Busy) << "held while it writes";
  RunToEnd();
  EXPECT_EQ(other.Take("/dev/hidraw-sim0"), LockOutcome::Locked) << "free once it is done";
  EXPECT_EQ(usbKeyboard->Memory(), Built().bytes);
}

}  // namespace
}  // namespace zeph::test
