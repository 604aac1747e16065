// zeph-cli as administrators run it over many terminals: a keyboard chosen by
// its serial number, a write only where it changes something, a busy keyboard
// waited for, every keyboard at once, one JSON document per push, and
// progress in a log or none; each against the simulated keyboards.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "clilink/CliLinkFixture.h"

namespace zeph {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// Four keyboards, each with its own serial number and memory file.
constexpr const char* kFourKeyboards =
    "memory=a.bin\n"
    "serial=KB-A\n"
    "keyboard=KB-B b.bin\n"
    "keyboard=KB-C c.bin\n"
    "keyboard=KB-D d.bin\n"
    "device=/dev/hidraw-sim0 0d3d 0480 keyboard PX0480U Simulated\n"
    "device=/dev/hidraw-sim1 0d3d 0480 keyboard:KB-B PX0480U Simulated\n"
    "device=/dev/hidraw-sim2 0d3d 0480 keyboard:KB-C PX0480U Simulated\n"
    "device=/dev/hidraw-sim3 0d3d 0480 keyboard:KB-D PX0480U Simulated\n";

class Fleet : public test::CliLinkTest {
 protected:
  Fleet() { folder.Write("sim.conf", kFourKeyboards); }

  static json Document(const Result& result) {
    json document = json::parse(result.output, nullptr, false);
    EXPECT_FALSE(document.is_discarded()) << result.output << result.errors;
    return document;
  }
};

TEST_F(Fleet, SerialChoosesTheKeyboardWhicheverNodeItHasToday) {
  const std::string first = WriteMarkedTemplate("first.tpl", "one");
  const Result push = Cli({"push", "first.tpl", "--serial", "KB-C", "--json"});
  ASSERT_EQ(push.exitCode, 0) << push.errors;
  const json document = Document(push);
  EXPECT_EQ(document["device"], "/dev/hidraw-sim2");
  EXPECT_EQ(document["serial"], "KB-C");
  EXPECT_EQ(document["link"], "usb");
  EXPECT_EQ(document["action"], "written");
  EXPECT_EQ(document["packages"], 64);
  EXPECT_EQ(document["exitCode"], 0);
  EXPECT_EQ(folder.Read("c.bin"), first);
  for (const char* other : {"a.bin", "b.bin", "d.bin"})
    EXPECT_FALSE(Has(other)) << other;

  // After a replug the keyboard has another node: the serial number follows it.
  folder.Write("sim.conf",
               "memory=a.bin\nserial=KB-A\nkeyboard=KB-C c.bin\n"
               "device=/dev/hidraw-sim0 0d3d 0480 keyboard:KB-C PX0480U Simulated\n"
               "device=/dev/hidraw-sim5 0d3d 0480 keyboard PX0480U Simulated\n");
  const Result pull = Cli({"pull", "back.tpl", "--serial", "KB-C"});
  ASSERT_EQ(pull.exitCode, 0) << pull.errors;
  EXPECT_EQ(folder.Read("back.tpl"), first);
  const Result list = Cli({"list", "--serial", "KB-C"});
  EXPECT_EQ(list.exitCode, 0) << list.errors;
  EXPECT_EQ(list.output,
            "usb    /dev/hidraw-sim0  0d3d:0480  product \"PX0480U Simulated\"  serial \"KB-C\"  "
            "answers\n");
}

TEST_F(Fleet, ASerialNoKeyboardHasIsRefusedAndOneKeyboardsInterfacesAreOne) {
  WriteMarkedTemplate("first.tpl", "one");
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"push", "first.tpl", "--serial", "KB-X"},
        std::vector<std::string>{"list", "--serial", "KB-X"}}) {
    const Result r = Cli(command);
    EXPECT_EQ(r.exitCode, 10) << command[0];
    EXPECT_NE(r.errors.find("zeph-cli: no keyboard has the serial number \"KB-X\"; the serial "
                            "numbers seen: \"KB-A\", \"KB-B\", \"KB-C\", \"KB-D\""),
              std::string::npos)
        << r.errors;
  }
  // Two interfaces of one keyboard that both answer are one keyboard: its
  // interfaces share its lock (two keyboards with one serial number are told
  // apart by their USB devices, which the simulator does not have).
  folder.Write("sim.conf",
               "memory=a.bin\nserial=KB-A\n"
               "device=/dev/hidraw-sim0 0d3d 0480 keyboard PX0480U Simulated\n"
               "device=/dev/hidraw-sim1 0d3d 0480 keyboard PX0480U Simulated\n");
  const Result both = Cli({"pull", "both.tpl", "--serial", "KB-A", "--json"});
  EXPECT_EQ(both.exitCode, 0) << both.errors;
  EXPECT_EQ(Document(both)["device"], "/dev/hidraw-sim0");
  const Result all = Cli({"push", "--all", "first.tpl"});
  EXPECT_EQ(all.exitCode, 0) << all.errors;
  EXPECT_EQ(all.output, "/dev/hidraw-sim0  serial \"KB-A\"  written  exit 0\n");
  // A keyboard whose other interface does not answer is one keyboard.
  folder.Write("sim.conf",
               "memory=a.bin\nserial=KB-A\n"
               "device=/dev/hidraw-sim0 0d3d 0480 silent PX0480U Simulated\n"
               "device=/dev/hidraw-sim1 0d3d 0480 keyboard PX0480U Simulated\n");
  const Result one = Cli({"pull", "back.tpl", "--serial", "KB-A", "--json"});
  EXPECT_EQ(one.exitCode, 0) << one.errors;
  EXPECT_EQ(Document(one)["device"], "/dev/hidraw-sim1");
}

class FleetOldTemplate : public test::OldTemplateInKeyboard {
 protected:
  FleetOldTemplate() { WriteSim(""); }
};

TEST_F(FleetOldTemplate, IfDifferentWritesOnlyWhereTheKeyboardDoesNotHoldTheFile) {
  const Result first = Cli({"push", "new.tpl", "--if-different", "--verify", "--json"});
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  json document = json::parse(first.output);
  EXPECT_EQ(document["action"], "written");
  EXPECT_EQ(document["packages"], 3 * 64) << "the compare read, the write and the verify";
  EXPECT_FALSE(document["differences"]["equal"].get<bool>());
  EXPECT_FALSE(document["differences"]["keys"].empty());
  EXPECT_TRUE(document["verify"]["equal"].get<bool>());
  EXPECT_EQ(folder.Read("mem.bin"), newImage);
  const auto written = std::filesystem::last_write_time(folder.Path() / "mem.bin");

  const Result again = Cli({"push", "new.tpl", "--if-different", "--verify", "--json"});
  ASSERT_EQ(again.exitCode, 0) << again.errors;
  document = json::parse(again.output);
  EXPECT_EQ(document["action"], "unchanged");
  EXPECT_EQ(document["packages"], 64) << "only the compare read: no write, no verify";
  EXPECT_TRUE(document["differences"]["equal"].get<bool>());
  EXPECT_TRUE(document["verify"].is_null());
  EXPECT_NE(
      again.errors.find("zeph-cli: the keyboard already holds <new.tpl>; nothing was written"),
      std::string::npos)
      << again.errors;
  EXPECT_EQ(document["messages"], json::array({"zeph-cli: the keyboard already holds <new.tpl>; "
                                               "nothing was written"}));
  EXPECT_EQ(std::filesystem::last_write_time(folder.Path() / "mem.bin"), written);
}

TEST_F(FleetOldTemplate, AKeyboardLostDuringTheCompareReadIsNotWritten) {
  folder.Write("sim.conf", "memory=mem.bin\nunplug_after_package=10\n");
  const Result r = Cli({"push", "new.tpl", "--if-different", "--json"});
  EXPECT_EQ(r.exitCode, 14) << r.errors;
  EXPECT_NE(r.errors.find("zeph-cli: the keyboard's template could not be read to compare it with "
                          "the file; nothing was written into the keyboard"),
            std::string::npos)
      << r.errors;
  const json document = json::parse(r.output);
  EXPECT_EQ(document["exitCode"], 14);
  EXPECT_EQ(document["action"], "none");
  EXPECT_EQ(folder.Read("mem.bin"), oldImage);
}

// The document of a push whose write did not take: the exit code, the
// backup that keeps the former template, and the keys that differ.
TEST_F(FleetOldTemplate, JsonTellsAFailedVerifyAndWhereTheBackupIs) {
  folder.Write("sim.conf", "memory=mem.bin\nserial=KB-A\ndrop_write_package=3\n");
  std::filesystem::create_directories(folder.Path() / "backups");
  const Result r = Cli({"push", "new.tpl", "--backup-dir", "backups", "--verify", "--json"});
  EXPECT_EQ(r.exitCode, 18) << r.errors;
  const json document = json::parse(r.output);
  EXPECT_EQ(document["schemaVersion"], 1);
  EXPECT_EQ(document["command"], "push");
  EXPECT_EQ(document["exitCode"], 18);
  EXPECT_EQ(document["action"], "written");
  EXPECT_EQ(document["file"], "new.tpl");
  EXPECT_EQ(document["serial"], "KB-A");
  EXPECT_FALSE(document["verify"]["equal"].get<bool>());
  EXPECT_FALSE(document["verify"]["keys"].empty());
  EXPECT_TRUE(document["differences"].is_null());
  const std::string backup = document["backup"];
  EXPECT_EQ(backup.rfind("backups/KB-A-", 0), 0u) << backup;
  EXPECT_EQ(folder.Read(backup), oldImage);
  // Every message on standard error is in the document, in order.
  ASSERT_FALSE(document["messages"].empty());
  for (const json& message : document["messages"])
    EXPECT_NE(r.errors.find(message.get<std::string>()), std::string::npos) << message;

  const Result pull = Cli({"pull", "back.tpl", "--json"});
  ASSERT_EQ(pull.exitCode, 0) << pull.errors;
  const json pulled = json::parse(pull.output);
  EXPECT_EQ(pulled["command"], "pull");
  EXPECT_EQ(pulled["action"], "read");
  EXPECT_EQ(pulled["packages"], 64);
  EXPECT_EQ(pulled["device"], "/dev/hidraw-sim0");
  EXPECT_FALSE(pulled.contains("model"));
}

// --wait: a keyboard that another push holds is taken once it is free, or
// refused when it stays busy longer.
TEST_F(Fleet, WaitTakesAKeyboardThatFreesInTime) {
  const std::string first = WriteMarkedTemplate("first.tpl", "one");
  const std::string second = WriteMarkedTemplate("second.tpl", "two");
  auto holder = Start({"push", "first.tpl", "--device", "/dev/hidraw-sim0"}, "holder");
  std::this_thread::sleep_for(500ms);
  auto waiter =
      Start({"push", "second.tpl", "--device", "/dev/hidraw-sim0", "--wait", "120"}, "waiter");
  const auto started = std::chrono::steady_clock::now();
  const Result impatient = Cli({"push", "second.tpl", "--device", "/dev/hidraw-sim0", "--wait=1"});
  const auto waited = std::chrono::steady_clock::now() - started;
  EXPECT_EQ(impatient.exitCode, 17) << impatient.errors;
  EXPECT_GE(waited, 1s) << "it waited for the keyboard before it gave up";
  EXPECT_NE(impatient.errors.find("zeph-cli: the keyboard is in use by another program; waiting "
                                  "up to 1 s for it"),
            std::string::npos)
      << impatient.errors;
  EXPECT_NE(impatient.errors.find("The keyboard /dev/hidraw-sim0 is in use by another program"),
            std::string::npos)
      << impatient.errors;

  EXPECT_EQ(holder->Wait(120s), 0) << folder.Read("holder.err");
  EXPECT_EQ(waiter->Wait(120s), 0) << folder.Read("waiter.err");
  EXPECT_EQ(folder.Read("a.bin"), second) << "the waiting push wrote after the first";
}

TEST_F(Fleet, AllWritesEveryKeyboardEachOnItsOwnAndEndsWithTheWorstCode) {
  const std::string first = WriteMarkedTemplate("first.tpl", "one");
  std::filesystem::create_directories(folder.Path() / "backups");
  // One of the four is in use by a pull that outlasts the pushes' start.
  auto pull = Start({"pull", "held.tpl", "--device", "/dev/hidraw-sim3"}, "holder");
  std::this_thread::sleep_for(500ms);
  const Result r = Cli({"push", "--all", "first.tpl", "--backup-dir", "backups", "--json"});
  EXPECT_EQ(r.exitCode, 17) << r.errors;
  const json documents = json::parse(r.output);
  ASSERT_TRUE(documents.is_array()) << r.output;
  ASSERT_EQ(documents.size(), 4u) << r.output;
  for (int i = 0; i < 4; ++i) {
    const json& document = documents[i];
    EXPECT_EQ(document["device"], "/dev/hidraw-sim" + std::to_string(i)) << document;
    EXPECT_EQ(document["exitCode"], i == 3 ? 17 : 0) << document;
    EXPECT_EQ(document["action"], i == 3 ? "none" : "written") << document;
  }
  for (const char* memory : {"a.bin", "b.bin", "c.bin"})
    EXPECT_EQ(folder.Read(memory), first) << memory;
  EXPECT_FALSE(Has("d.bin"));
  // Each keyboard that was written keeps its own backup.
  int backups = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / "backups")) {
    EXPECT_EQ(folder.Read("backups/" + entry.path().filename().string()), std::string(2048, '\0'));
    ++backups;
  }
  EXPECT_EQ(backups, 3);
  EXPECT_NE(r.errors.find("/dev/hidraw-sim3: The keyboard /dev/hidraw-sim3 is in use by another "
                          "program"),
            std::string::npos)
      << r.errors;
  EXPECT_EQ(pull->Wait(60s), 0) << folder.Read("holder.err");

  // The text form: a result line per keyboard on standard output.
  const std::string second = WriteMarkedTemplate("second.tpl", "two");
  const Result text = Cli({"push", "--all", "second.tpl", "--if-different"});
  EXPECT_EQ(text.exitCode, 0) << text.errors;
  EXPECT_NE(text.output.find("/dev/hidraw-sim1  serial \"KB-B\"  written  exit 0\n"),
            std::string::npos)
      << text.output;
  for (const char* memory : {"a.bin", "b.bin", "c.bin", "d.bin"})
    EXPECT_EQ(folder.Read(memory), second) << memory;
}

// A stop sent to push --all alone reaches every push: each finishes its
// package in flight and says so, as a single push does.
TEST_F(Fleet, AStopOfAllStopsEveryWriteAfterItsPackage) {
  WriteMarkedTemplate("first.tpl", "one");
  folder.Write("sim.conf",
               "memory=a.bin\nserial=KB-A\nkeyboard=KB-B b.bin\n"
               "device=/dev/hidraw-sim0 0d3d 0480 keyboard PX0480U Simulated\n"
               "device=/dev/hidraw-sim1 0d3d 0480 keyboard:KB-B PX0480U Simulated\n");
  auto all = Start({"push", "--all", "first.tpl", "--json", "--progress"}, "all");
  ASSERT_TRUE(test::WaitForText(folder / "all.err", "Writing 16/64", 60s))
      << folder.Read("all.err");
  ::kill(all->Pid(), SIGTERM);
  EXPECT_EQ(all->Wait(60s), 16) << folder.Read("all.err");
  const json documents = json::parse(folder.Read("all.out"));
  ASSERT_EQ(documents.size(), 2u);
  for (const json& document : documents) {
    EXPECT_EQ(document["exitCode"], 16) << document;
    EXPECT_EQ(document["action"], "incomplete") << document;
  }
  const std::string errors = folder.Read("all.err");
  for (const char* device : {"/dev/hidraw-sim0: ", "/dev/hidraw-sim1: "})
    EXPECT_NE(errors.find(device + std::string("Interrupted: ")), std::string::npos) << errors;
}

// Progress lines: redrawn on a terminal unless --quiet; in a log only with
// --progress, as lines of their own.
TEST_F(Fleet, ProgressShowsOnATerminalAndInALogOnlyWhenAsked) {
  // A keyboard that holds a sound template: no warning comes between the lines.
  folder.Write("a.bin", WriteMarkedTemplate("first.tpl", "one"));
  const Result log = Sh("$Z pull a.tpl --progress 2>log.txt; echo $? >code.txt");
  EXPECT_EQ(folder.Read("code.txt"), "0\n") << folder.Read("log.txt");
  const std::string lines = folder.Read("log.txt");
  EXPECT_EQ(lines,
            "Reading 0/64 packages (0%)\nReading 16/64 packages (25%)\nReading 32/64 packages "
            "(50%)\nReading 48/64 packages (75%)\nReading 64/64 packages (100%)\n");
  const Result plain = Sh("$Z pull b.tpl 2>log.txt");
  EXPECT_EQ(plain.exitCode, 0);
  EXPECT_EQ(folder.Read("log.txt"), "") << "a log gets no progress unless asked";

  // script(1) gives the program a terminal, as a person at one has.
  const Result terminal = Sh("script -qec \"$Z pull c.tpl\" /dev/null");
  EXPECT_EQ(terminal.exitCode, 0) << terminal.errors;
  EXPECT_NE(terminal.output.find("\rReading 64/64 packages (100%)"), std::string::npos)
      << terminal.output;
  const Result quiet = Sh("script -qec \"$Z pull d.tpl --quiet\" /dev/null");
  EXPECT_EQ(quiet.exitCode, 0) << quiet.errors;
  EXPECT_EQ(quiet.output.find("Reading"), std::string::npos) << quiet.output;
  EXPECT_TRUE(Has("d.tpl"));
}

}  // namespace
}  // namespace zeph
