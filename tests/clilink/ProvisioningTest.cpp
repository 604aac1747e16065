// zeph-cli list, --device, the keyboard lock and doctor against a simulated
// system of several keyboards, each with its own memory file: the hidapi shim
// preloaded into the built program, and the port driver service on its socket.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "clilink/CliLinkFixture.h"

namespace zeph {
namespace {

using namespace std::chrono_literals;
using test::ChildProcess;

// Two keyboards of the family, a device node this user may not open, and a
// device of another maker on the first keyboard's memory: a write to it would
// show in a.bin.
constexpr const char* kTwoKeyboards =
    "memory=a.bin\n"
    "serial=KB-A\n"
    "keyboard=KB-B b.bin\n"
    "device=/dev/hidraw-sim0 0d3d 0480 keyboard PX0480U Simulated\n"
    "device=/dev/hidraw-sim1 0d3d 0480 keyboard:KB-B PX0480U Second\n"
    "device=/dev/hidraw-sim2 0d3d 0480 denied PX0480U\n"
    "device=/dev/hidraw-sim3 1234 5678 keyboard Other device\n";

class Provisioning : public test::CliLinkTest {
 protected:
  // googletest builds a fresh fixture for each test, so each one starts from this set of
  // keyboards. A test that needs another set writes sim.conf again before it runs zeph-cli.
  Provisioning() { folder.Write("sim.conf", kTwoKeyboards); }
};

// Runs list as text and then as JSON over the same simulated system. The exit code is 0 although
// one node is denied and the port driver is unreachable, because two keyboards answer.
TEST_F(Provisioning, ListShowsEveryKeyboardOfTheFamilyWithItsState) {
  const Result text = Cli({"list"});
  ASSERT_EQ(text.exitCode, 0) << text.errors;
  EXPECT_NE(text.output.find("usb    /dev/hidraw-sim0  0d3d:0480  product \"PX0480U Simulated\"  "
                             "serial \"KB-A\"  answers\n"),
            std::string::npos)
      << text.output;
  EXPECT_NE(text.output.find("/dev/hidraw-sim1  0d3d:0480  product \"PX0480U Second\"  serial "
                             "\"KB-B\"  answers\n"),
            std::string::npos)
      << text.output;
  EXPECT_NE(text.output.find("/dev/hidraw-sim2  0d3d:0480  product \"PX0480U\"  serial -  denied"),
            std::string::npos)
      << text.output;
  EXPECT_EQ(text.output.find("hidraw-sim3"), std::string::npos) << "not of the family";
  // This test starts no service, yet the port driver still gets a line of its own, with the socket
  // path that was tried.
  EXPECT_NE(text.output.find("driver driver  unreachable: the service cannot be reached (port "
                             "driver at " +
                             Socket() + ")"),
            std::string::npos)
      << text.output;

  const Result json = Cli({"list", "--json"});
  ASSERT_EQ(json.exitCode, 0) << json.errors;
  const nlohmann::json document = nlohmann::json::parse(json.output);
  EXPECT_EQ(document["schemaVersion"], 1);
  EXPECT_EQ(document["exitCode"], 0);
  const auto& keyboards = document["keyboards"];
  // Three hidraw nodes of the family plus the port driver make 4; the node with 1234:5678 is not
  // counted. On another size the assertion ends the test here, since the loops and keyboards[3]
  // below index the array without a check.
  ASSERT_EQ(keyboards.size(), 4u) << json.output;
  const std::vector<std::string> states = {"answers", "answers", "denied", "unreachable"};
  // One entry shorter than states: the port driver's serial is null and is checked apart below.
  // The denied node has an empty string here, where the text form prints a dash.
  const std::vector<std::string> serials = {"KB-A", "KB-B", ""};
  for (std::size_t i = 0; i < states.size(); ++i) {
    EXPECT_EQ(keyboards[i]["state"], states[i]) << i;
    EXPECT_EQ(keyboards[i]["link"], i < 3 ? "usb" : "driver") << i;
  }
  for (std::size_t i = 0; i < serials.size(); ++i) {
    // The index doubles as the node number, so this also expects the list to keep the order of
    // sim.conf: entry 1 must be /dev/hidraw-sim1 with serial KB-B.
    EXPECT_EQ(keyboards[i]["device"], "/dev/hidraw-sim" + std::to_string(i));
    EXPECT_EQ(keyboards[i]["serial"], serials[i]);
    EXPECT_EQ(keyboards[i]["vendorId"], "0d3d");
    EXPECT_EQ(keyboards[i]["productId"], "0480");
  }
  EXPECT_EQ(keyboards[3]["device"], "driver");
  EXPECT_TRUE(keyboards[3]["serial"].is_null());
  EXPECT_NE(keyboards[2]["detail"].get<std::string>().find("may not open"), std::string::npos);
  // Listing asks each keyboard for a package but writes nothing.
  EXPECT_FALSE(Has("a.bin") || Has("b.bin"));
}

// With no keyboard answering, the exit code gives the reason: 11 for a node this user may not
// open, 12 for a keyboard that stays silent, 13 when no device of the family is there. Each case
// replaces the whole sim.conf with a single device, so that no answering keyboard of the fixture's
// set hides the code.
TEST_F(Provisioning, ListWithoutAnAnsweringKeyboardEndsWithTheDetectionsCode) {
  struct Case {
    const char* sim;
    const char* service;  // null: no service
    int exitCode;
    const char* driverState;
  };
  const Case cases[] = {
      {"device=/dev/hidraw-sim2 0d3d 0480 denied PX0480U\n", nullptr, 11, "unreachable"},
      {"device=/dev/hidraw-sim0 0d3d 0480 silent PX0480U\n", "driver_status=1\n", 12, "silent"},
      {"device=/dev/hidraw-sim3 1234 5678 keyboard Other\n", nullptr, 13, "unreachable"},
  };
  for (const Case& c : cases) {
    folder.Write("sim.conf", c.sim);
    // Declared outside the if so that the service outlives it and is still there when list runs;
    // it is released at the end of the pass, before the next case, which may expect no service.
    std::unique_ptr<ChildProcess> service;
    if (c.service != nullptr)
      service = StartService(c.service);
    const Result result = Cli({"list", "--json"});
    EXPECT_EQ(result.exitCode, c.exitCode) << c.sim << result.errors;
    const nlohmann::json document = nlohmann::json::parse(result.output);
    EXPECT_EQ(document["exitCode"], c.exitCode);
    // The port driver is the last entry, after the USB nodes. In the third case the foreign device
    // is filtered out, and back() still finds the driver's entry.
    EXPECT_EQ(document["keyboards"].back()["state"], c.driverState) << c.sim;
  }
}

// The marked templates differ, so the content of a memory file tells which push reached it. The
// steps go through a USB node, a symbolic link to that node and the port driver, and a.bin must
// still be missing at the end.
TEST_F(Provisioning, DeviceChoosesTheKeyboardOnEitherLink) {
  const std::string first = WriteMarkedTemplate("first.tpl", "one");
  const std::string second = WriteMarkedTemplate("second.tpl", "two");
  Result result = Cli({"push", folder / "second.tpl", "--device", "/dev/hidraw-sim1"});
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  EXPECT_EQ(folder.Read("b.bin"), second);
  EXPECT_FALSE(Has("a.bin")) << "the other keyboard is left alone";

  // The value is joined with an equals sign here and given as a separate argument above; both
  // spellings must choose the same keyboard.
  result = Cli({"pull", folder / "back.tpl", "--device=/dev/hidraw-sim1"});
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  EXPECT_EQ(folder.Read("back.tpl"), second);

  // A link to the device node, as a udev rule makes one, names the node.
  std::filesystem::create_symlink("/dev/hidraw-sim1", folder.Path() / "kb-b");
  // The link points to a node that exists in the simulator; create_symlink does not need its
  // target to exist. The name passed to --device is thus a path in the test folder, which has to
  // be resolved before it can match a listed node.
  EXPECT_EQ(Cli({"pull", folder / "link.tpl", "--device", folder / "kb-b"}).exitCode, 0);
  EXPECT_EQ(folder.Read("link.tpl"), second);

  auto service = StartService("memory=driver.bin\n");
  result = Cli({"push", folder / "first.tpl", "--device", "driver"});
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  EXPECT_EQ(service->Stop(10s), 0);
  EXPECT_EQ(folder.Read("driver.bin"), first);
  EXPECT_FALSE(Has("a.bin"));
}

// Start returns while its program still runs, so the two pushes overlap, whereas Cli returns a
// finished result. Both must end with 0: a lock shared by different keyboards would refuse one of
// them with 17.
TEST_F(Provisioning, TwoPushesAtOnceToTwoKeyboardsEachEndWithTheirTemplate) {
  const std::string first = WriteMarkedTemplate("first.tpl", "one");
  const std::string second = WriteMarkedTemplate("second.tpl", "two");
  auto a = Start({"push", folder / "first.tpl", "--device", "/dev/hidraw-sim0"}, "a");
  auto b = Start({"push", folder / "second.tpl", "--device", "/dev/hidraw-sim1"}, "b");
  EXPECT_EQ(a->Wait(120s), 0) << folder.Read("a.err");
  EXPECT_EQ(b->Wait(120s), 0) << folder.Read("b.err");
  EXPECT_EQ(folder.Read("a.bin"), first);
  EXPECT_EQ(folder.Read("b.bin"), second);
}

TEST_F(Provisioning, TwoPushesAtOnceToOneKeyboardNeverMixTheirPackages) {
  const std::string first = WriteMarkedTemplate("first.tpl", "one");
  const std::string second = WriteMarkedTemplate("second.tpl", "two");
  // With --device and without: the detection passes over a keyboard in use
  // too, and with only one keyboard there is nothing else to take.
  folder.Write("sim.conf", "memory=a.bin\ndevice=/dev/hidraw-sim0 0d3d 0480 keyboard PX0480U\n");
  for (const bool device : {true, false}) {
    std::vector<std::string> pushFirst = {"push", folder / "first.tpl"};
    std::vector<std::string> pushSecond = {"push", folder / "second.tpl"};
    if (device) {
      pushFirst.insert(pushFirst.end(), {"--device", "/dev/hidraw-sim0"});
      pushSecond.insert(pushSecond.end(), {"--device", "/dev/hidraw-sim0"});
    }
    auto a = Start(pushFirst, "a");
    // A head start for the first push to take the lock. If the second one got there first, the
    // codes 0 and 17 expected below would be swapped.
    std::this_thread::sleep_for(300ms);
    auto b = Start(pushSecond, "b");
    const auto second_code = b->Wait(120s);
    const auto first_code = a->Wait(120s);
    EXPECT_EQ(first_code, 0) << folder.Read("a.err");
    EXPECT_EQ(second_code, 17) << folder.Read("b.err");
    EXPECT_NE(folder.Read("b.err").find(
                  "The keyboard /dev/hidraw-sim0 is in use by another program (process " +
                  std::to_string(a->Pid()) + "); try again when it has finished."),
              std::string::npos)
        << folder.Read("b.err");
    EXPECT_EQ(folder.Read("a.bin"), first);
    // Afterwards the keyboard is free again.
    ASSERT_EQ(Cli({"push", folder / "second.tpl"}).exitCode, 0);
    EXPECT_EQ(folder.Read("a.bin"), second);
    // The memory file now holds the second template; removing it lets the pass without --device
    // start with no memory file, as the first pass did.
    std::filesystem::remove(folder.Path() / "a.bin");
  }
}

// The port driver's keyboard has no hidraw node, so the refusal names the service's socket
// instead. The second command is a pull: reading is refused as well while a push holds the
// keyboard, and it leaves no output file.
TEST_F(Provisioning, TheLockHoldsThePortDriversKeyboardToo) {
  const std::string first = WriteMarkedTemplate("first.tpl", "one");
  WriteMarkedTemplate("second.tpl", "two");
  auto service = StartService("memory=driver.bin\n");
  auto a = Start({"push", folder / "first.tpl", "--device", "driver"}, "a");
  std::this_thread::sleep_for(300ms);
  const Result b = Cli({"pull", folder / "back.tpl", "--device", "driver"});
  EXPECT_EQ(b.exitCode, 17) << b.errors;
  EXPECT_NE(b.errors.find("The keyboard behind the port driver at " + Socket() +
                          " is in use by another program"),
            std::string::npos)
      << b.errors;
  EXPECT_FALSE(Has("back.tpl"));
  EXPECT_EQ(a->Wait(120s), 0) << folder.Read("a.err");
  EXPECT_EQ(service->Stop(10s), 0);
  EXPECT_EQ(folder.Read("driver.bin"), first);
}

// push holds the keyboard from its backup read to the end of its verifying
// read: another push that comes while it verifies is refused, not mixed in.
TEST_F(Provisioning, TheLockCoversTheWholePushWithVerify) {
  const std::string first = WriteMarkedTemplate("first.tpl", "one");
  WriteMarkedTemplate("second.tpl", "two");
  auto a = Start({"push", folder / "first.tpl", "--device", "/dev/hidraw-sim0", "--backup",
                  folder / "before.tpl", "--verify"},
                 "a");
  // The memory holds the whole template once the write is through; the
  // verifying read follows at once and takes as long as the write.
  for (int i = 0; i < 900 && !(Has("a.bin") && folder.Read("a.bin") == first); ++i)
    std::this_thread::sleep_for(100ms);
  // The wait above gives up after 900 times 100 ms, which is 90 s. Ending here on a template that
  // never arrived keeps a slow or failed write from looking like a lock that did not hold.
  ASSERT_EQ(folder.Read("a.bin"), first) << folder.Read("a.err");
  const Result b = Cli({"push", folder / "second.tpl", "--device", "/dev/hidraw-sim0"});
  EXPECT_EQ(b.exitCode, 17) << b.errors;
  EXPECT_NE(b.errors.find("The keyboard /dev/hidraw-sim0 is in use by another program (process " +
                          std::to_string(a->Pid()) + ")"),
            std::string::npos)
      << b.errors;
  EXPECT_EQ(a->Wait(120s), 0) << folder.Read("a.err");
  EXPECT_EQ(folder.Read("a.bin"), first);
  // The keyboard had no memory file when the push began and reads as 2048 zero bytes. Finding
  // those in the backup shows that it was read before the write; a backup taken later would hold
  // the first template.
  EXPECT_EQ(folder.Read("before.tpl"), std::string(2048, '\0'));
}

// --device names the keyboard of every transfer of push --backup --verify
// and of diff --keyboard; the other keyboard is neither read nor written.
TEST_F(Provisioning, DeviceChoosesTheKeyboardForBackupVerifyAndDiff) {
  // Three different templates tell the transfers apart. The second, held by the chosen keyboard,
  // must end up in the backup; the third must be in b.bin after the write; the first must stay in
  // a.bin, which no transfer may touch.
  const std::string first = WriteMarkedTemplate("first.tpl", "one");
  const std::string second = WriteMarkedTemplate("second.tpl", "two");
  const std::string third = WriteMarkedTemplate("third.tpl", "six");
  folder.Write("a.bin", first);
  folder.Write("b.bin", second);

  Result result = Cli({"push", folder / "third.tpl", "--device", "/dev/hidraw-sim1", "--backup",
                       folder / "before.tpl", "--verify"});
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  EXPECT_EQ(folder.Read("before.tpl"), second);
  EXPECT_EQ(folder.Read("b.bin"), third);
  EXPECT_EQ(folder.Read("a.bin"), first);

  struct Case {
    const char* device;
    int exitCode;
  };
  // After the push above, sim1 holds the third template, so diff ends with 0 and equal is true.
  // Sim0 still holds the first, so diff ends with 1 and equal is false: code 1 means a difference,
  // not a failed read.
  for (const Case& c : {Case{"/dev/hidraw-sim1", 0}, Case{"/dev/hidraw-sim0", 1}}) {
    result = Cli({"diff", folder / "third.tpl", "--keyboard", "--device", c.device, "--json"});
    EXPECT_EQ(result.exitCode, c.exitCode) << c.device << result.errors;
    const nlohmann::json document = nlohmann::json::parse(result.output);
    EXPECT_EQ(document["equal"], c.exitCode == 0) << c.device;
    EXPECT_EQ(document["second"]["keyboard"], true);
  }
  // --device means a keyboard: diff takes it only with a keyboard side.
  result =
      Cli({"diff", folder / "first.tpl", folder / "third.tpl", "--device", "/dev/hidraw-sim0"});
  // Code 2 is for a wrong command line, here two files and no keyboard side, and is distinct from
  // the 1 that diff gives for files that differ.
  EXPECT_EQ(result.exitCode, 2) << result.errors;
  EXPECT_NE(result.errors.find("diff takes --device only with --keyboard"), std::string::npos)
      << result.errors;
  EXPECT_EQ(folder.Read("a.bin"), first);
}

TEST_F(Provisioning, ADeviceThatIsNotAKeyboardOfTheFamilyIsRefusedBeforeAnythingIsWritten) {
  WriteMarkedTemplate("first.tpl", "one");
  struct Case {
    const char* device;
    int exitCode;
    const char* message;
  };
  // Three ways to miss: a HID device with other identifiers, a path that exists but is no HID
  // device, and a keyboard of the family that this user may not open. The last one gets 11 instead
  // of 10, and its message points to the udev rule.
  const Case cases[] = {
      {"/dev/hidraw-sim3", 10,
       "/dev/hidraw-sim3 is not a keyboard of the family: its identifiers are 1234:5678, the "
       "family's 0d3d:0480"},
      {"/dev/null", 10,
       "/dev/null is not a keyboard of the family: the system lists no HID device"},
      {"/dev/hidraw-sim2", 11, "70-zeph-keyboard.rules"},
  };
  for (const Case& c : cases) {
    // Both directions are tried, so the check has to come before a push writes and before a pull
    // creates its output file.
    for (const char* command : {"push", "pull"}) {
      const std::string file =
          std::string(command) == "push" ? folder / "first.tpl" : folder / "back.tpl";
      const Result result = Cli({command, file, "--device", c.device});
      EXPECT_EQ(result.exitCode, c.exitCode) << command << ' ' << c.device << result.errors;
      EXPECT_NE(result.errors.find(c.message), std::string::npos) << result.errors;
    }
  }
  EXPECT_FALSE(Has("a.bin") || Has("b.bin") || Has("back.tpl"));
  // These three are errors of the command line and give 2: --device without its value, and
  // --device given to check and list, which do not take it even with a value that push accepts.
  EXPECT_EQ(Cli({"push", folder / "first.tpl", "--device"}).exitCode, 2);
  EXPECT_EQ(Cli({"check", folder / "first.tpl", "--device", "driver"}).exitCode, 2);
  EXPECT_EQ(Cli({"list", "--device", "driver"}).exitCode, 2);
}

TEST_F(Provisioning, AKeyboardUnpluggedDuringAWriteEndsWithItsMessage) {
  WriteMarkedTemplate("first.tpl", "one");
  // The added line makes the simulated keyboard vanish after 10 packages, and the message below
  // must report that same number as Count=10. The setting stays in sim.conf, so the later pull
  // loses its keyboard too.
  folder.Write("sim.conf", std::string(kTwoKeyboards) + "unplug_after_package=10\n");
  const Result result = Cli({"push", folder / "first.tpl", "--device", "/dev/hidraw-sim1"});
  EXPECT_EQ(result.exitCode, 14) << result.errors;
  EXPECT_NE(result.errors.find("Count=10\n unplug/plug keyboard"), std::string::npos)
      << result.errors;
  // a.bin belongs to the keyboard that was not chosen. The memory of the chosen one, b.bin, is not
  // checked, since the write was already under way when the keyboard went.
  EXPECT_FALSE(Has("a.bin"));
  // A read that loses its keyboard leaves no file behind.
  const Result pull = Cli({"pull", folder / "back.tpl", "--device", "/dev/hidraw-sim1"});
  EXPECT_EQ(pull.exitCode, 14) << pull.errors;
  EXPECT_FALSE(Has("back.tpl"));
}

// Walks one denied node, sim2, through the states of the udev rule, and the fix offered for it
// changes with them: no rule installed, a rule for other identifiers, the right rule seen over
// SSH, and the right rule in a local session. The steps build on each other, because each rewrites
// the rule file that the former one left.
TEST_F(Provisioning, DoctorNamesEachProblemWithItsFix) {
  // No rule, a node this user may not open, no service.
  Result result = Cli({"doctor"});
  // FAIL lines alone do not make the exit code non-zero: two keyboards answer, so doctor ends with
  // 0 here.
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  std::string out = result.output;
  EXPECT_NE(out.find("info  link settings from " + (folder / "config/zeph/link.conf") +
                     ": VendorId=0d3d ProductId=0480 DriverSocket=" + Socket() +
                     " LockFolder=" + (folder / "locks")),
            std::string::npos)
      << out;
  // The fix names the rule where the package installs it.
  EXPECT_NE(out.find("FAIL  the udev rule 70-zeph-keyboard.rules is not installed -- fix: install "
                     "the package zeph, which puts the rule in "
                     "/usr/lib/udev/rules.d/70-zeph-keyboard.rules"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("ok    the hidraw node /dev/hidraw-sim0 (PX0480U Simulated): this user may "
                     "open it, and the keyboard answers"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("FAIL  the hidraw node /dev/hidraw-sim2 (PX0480U): this user may not open "
                     "it -- fix: no udev rule gives access"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("FAIL  the port driver service at " + Socket() + " cannot be reached"),
            std::string::npos)
      << out;

  // A rule for other identifiers.
  folder.Write("rules/70-zeph-keyboard.rules",
               "KERNEL==\"hidraw*\", ATTRS{idVendor}==\"1234\", ATTRS{idProduct}==\"0480\", "
               "TAG+=\"uaccess\"\n");
  out = Cli({"doctor"}).output;
  EXPECT_NE(out.find("names 1234:0480, link.conf 0d3d:0480 -- fix: "), std::string::npos) << out;
  EXPECT_NE(out.find("/dev/hidraw-sim2 (PX0480U): this user may not open it -- fix: the udev "
                     "rule " +
                     (folder / "rules/70-zeph-keyboard.rules") +
                     " does not name this keyboard's identifiers"),
            std::string::npos)
      << out;

  // The right rule, seen from an SSH login, and from the local session.
  folder.Write("rules/70-zeph-keyboard.rules",
               "KERNEL==\"hidraw*\", ATTRS{idVendor}==\"0D3D\", ATTRS{idProduct}==\"0480\", "
               "TAG+=\"uaccess\"\n");
  // The rule spells the vendor as 0D3D and link.conf as 0d3d; doctor must take them as equal. The
  // variables describe the login, because uaccess grants a node to the user of the active local
  // session and a remote login does not count as one.
  out = Cli({"doctor"}, {"SSH_CONNECTION=10.0.0.1 5000 10.0.0.2 22", "XDG_SESSION_ID=3"}).output;
  EXPECT_NE(out.find("ok    the udev rule " + (folder / "rules/70-zeph-keyboard.rules") +
                     " matches 0d3d:0480"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("not the active local session, so uaccess does not apply"), std::string::npos)
      << out;
  out = Cli({"doctor"}, {"SSH_CONNECTION=", "XDG_SESSION_ID=3"}).output;
  EXPECT_NE(out.find("the udev rule is not applied yet: unplug and plug the keyboard"),
            std::string::npos)
      << out;

  // Only the port driver, and it answers.
  folder.Write("sim.conf", "device=/dev/hidraw-sim2 0d3d 0480 denied PX0480U\n");
  // sim.conf now lists just the denied node, so the port driver is the one way to a keyboard, and
  // the exit code 0 below depends on it alone. Once the service is stopped, the same system gives
  // 11.
  auto service = StartService("memory=driver.bin\n");
  result = Cli({"doctor"});
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("ok    the port driver service at " + Socket() +
                               " answers and a keyboard is behind it"),
            std::string::npos)
      << result.output;
  EXPECT_EQ(service->Stop(10s), 0);
  // Nothing to reach: the exit code says why, as list's does.
  EXPECT_EQ(Cli({"doctor"}).exitCode, 11);
}

// Every string doctor shows from outside (device strings and paths, rule
// lines, settings) has its control characters escaped as list shows them, so
// that a device cannot drive the administrator's terminal.
TEST_F(Provisioning, DoctorShowsStringsFromOutsideEscaped) {
  // A hex escape in a C++ literal takes in all hex digits that follow it. Here a bracket or a
  // backslash ends each one; a digit or a letter from a to f placed right after it would change
  // the character.
  folder.Write("sim.conf",
               "memory=a.bin\n"
               "device=/dev/hidraw-sim\x1b[2J0 0d3d 0480 keyboard PX0480U "
               "\x1b]0;owned\x07\x1b[41mSimulated\n");
  // This replaces the whole settings file, so LockFolder is named again beside the socket path
  // under test.
  folder.Write("config/zeph/link.conf", "DriverSocket=" + (folder / "pk\x1b[8m.sock") +
                                            "\nLockFolder=" + (folder / "locks") + "\n");
  // The escape sequence makes the rule's vendor differ from 0d3d, which leads doctor to print the
  // mismatch and with it the text taken from the rule.
  folder.Write("rules/70-zeph-keyboard.rules",
               "KERNEL==\"hidraw*\", ATTRS{idVendor}==\"\x1b[8m0d3d\", ATTRS{idProduct}==\"0480\", "
               "TAG+=\"uaccess\"\n");
  const std::string out = Cli({"doctor"}).output;
  // find_first_of looks for either character, not for the pair, so a single raw escape or bell
  // anywhere in the output fails the test.
  EXPECT_EQ(out.find_first_of("\x1b\x07"), std::string::npos) << out;
  // The doubled backslash stands for a printed one: the escape character has to appear as the four
  // visible characters \x1B, with upper-case hex digits.
  EXPECT_NE(out.find("ok    the hidraw node /dev/hidraw-sim\\x1B[2J0 (PX0480U "
                     "\\x1B]0;owned\\x07\\x1B[41mSimulated): this user may open it"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("names \\x1B[8m0d3d:0480, link.conf 0d3d:0480"), std::string::npos) << out;
  EXPECT_NE(out.find("DriverSocket=" + (folder / "pk\\x1B[8m.sock") + " LockFolder="),
            std::string::npos)
      << out;
}

// A rule file that is not a regular file is not waited on, one too large for
// a rule not read; either is named as the rule udev uses, unreadable.
TEST_F(Provisioning, DoctorReadsOnlyARuleFileOfARulesSize) {
  const std::string rule = folder / "rules/70-zeph-keyboard.rules";
  const struct {
    const char* what;
    // The lambdas capture nothing and so convert to this plain function pointer. They return void
    // because ASSERT_EQ leaves a function with a bare return; a failure in one ends the lambda,
    // not the test.
    void (*make)(const std::string& rule);
    const char* why;
  } cases[] = {
      {"FIFO without a writer",
       [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
       "Not a regular file"},
      {"too large",
       [](const std::string& path) {
         // The file starts with a rule that would match, followed by 1 << 20, that is 1048576,
         // filler characters. Reading just the beginning would report a match, so the case shows
         // that the size decides. The temporary stream is closed at the end of the statement,
         // before doctor runs.
         std::ofstream(path) << "KERNEL==\"hidraw*\", ATTRS{idVendor}==\"0d3d\", "
                                "ATTRS{idProduct}==\"0480\", TAG+=\"uaccess\"\n"
                             << std::string(1 << 20, '#');
       },
       "File too large"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The FIFO of the first case must be gone before the second one: opening it for writing would
    // block for lack of a reader. Removing a file that is not there is no error.
    std::filesystem::remove(rule);
    c.make(rule);
    // An ordinary open of a FIFO for reading blocks until a writer comes, and none does here, so a
    // doctor that opened it that way would hang at this call.
    const Result result = Cli({"doctor"});
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_NE(result.output.find("FAIL  the udev rule " + rule + " cannot be read: " + c.why +
                                 " -- fix: "),
              std::string::npos)
        << result.output;
    // The denied node's fix must name the same unreadable rule, rather than say that no rule gives
    // access or that the rule names other identifiers.
    EXPECT_NE(result.output.find("/dev/hidraw-sim2 (PX0480U): this user may not open it -- fix: "
                                 "the udev rule " +
                                 rule + " cannot be read"),
              std::string::npos)
        << result.output;
  }
}

}  // namespace
}  // namespace zeph
