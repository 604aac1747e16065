// zeph-cli doctor run by a shell against the simulator: the udev rule read as
// udev reads it, and each failed check with the fix for its own cause.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "clilink/CliLinkFixture.h"
#include "platform/UniqueFd.h"

namespace zeph {
namespace {

// The whole line of out that starts with start; empty when none does.
std::string LineStarting(const std::string& out, const std::string& start) {
  // A match at the very start of out needs its own test, because the search for a newline plus
  // start can't see the first line. Text in the middle of a line does not count: with start
  // "FAIL", the line "ok FAIL" is passed over.
  const std::size_t at = out.rfind(start, 0) == 0 ? 0 : out.find("\n" + start);
  if (at == std::string::npos)
    return {};
  // When found after a newline, at points to that newline, so the line itself begins one character
  // later.
  const std::size_t begin = at == 0 ? 0 : at + 1;
  // A last line without a newline works too: find gives npos, the count stays huge after the
  // subtraction, and substr cuts it at the end of out.
  return out.substr(begin, out.find('\n', begin) - begin);
}

class Doctor : public test::CliLinkTest {
 protected:
  // This lies in the folder that WithSimulator hands to zeph-cli as ZEPH_UDEV_RULES_PATH. The
  // expected messages contain the full path, so it must name the same file that the test writes.
  std::string Rule() const { return folder / "rules/70-zeph-keyboard.rules"; }
};

// One node this user may not open, seen from an SSH login: the rule alone
// decides what the node's line blames, and a rule udev would apply blames the
// session.
TEST_F(Doctor, ReadsTheRuleAsUdevDoes) {
  // The node stays denied in every case, so only the text of the rule file changes what doctor
  // reports.
  WriteSim("device=/dev/hidraw-sim2 0d3d 0480 denied PX0480U\n");
  const std::string named = "the udev rule " + Rule();
  const std::string mismatch =
      "FAIL  " + named +
      " names no identifiers, link.conf 0d3d:0480 -- fix: make ATTRS{idVendor} and "
      "ATTRS{idProduct} in the rule match VendorId and ProductId (with TAG+=\"uaccess\"), then "
      "unplug and plug the keyboard";
  // This text and the two reasons below, session and notApplied, are only the beginnings of a fix;
  // the check of the node's line lets more text follow them.
  const std::string notNamed =
      named +
      " does not name this keyboard's identifiers: fix it, then unplug and plug the keyboard";
  const std::string matches = "ok    " + named + " matches 0d3d:0480";
  const std::string session = "this is not the active local session, so uaccess does not apply";
  const std::string notApplied = "the udev rule is not applied yet: unplug and plug the keyboard";
  // Each case pairs a rule file with two expectations: check must run to the end of its line,
  // while denied need only begin the node's fix.
  const struct {
    const char* what;
    const char* rule;
    std::string check;   // the rule's line
    std::string denied;  // the start of the node's fix
  } cases[] = {
      {"only rule commented out",
       "# Gives the logged-in user access to the keyboard.\n"
       "# SUBSYSTEM==\"hidraw\", ATTRS{idVendor}==\"0d3d\", ATTRS{idProduct}==\"0480\", "
       "TAG+=\"uaccess\"\n"
       "  \t#KERNEL==\"hidraw*\", ATTRS{idVendor}==\"0d3d\", ATTRS{idProduct}==\"0480\", "
       "TAG+=\"uaccess\"\n\n",
       mismatch, notNamed},
      {"rule continued over lines, a comment among them",
       "KERNEL==\"hidraw*\", SUBSYSTEM==\"hidraw\", \\\n"
       "    ATTRS{idVendor}==\"0d3d\", \\\n"
       "    # the product of the PX series\n"
       "    ATTRS{idProduct}==\"0480\", \\\r\n"
       "    TAG+=\"uaccess\"\n",
       matches, session},
      {"rule still continued at the end of the file",
       "ATTRS{idVendor}==\"0d3d\", ATTRS{idProduct}==\"0480\", TAG+=\"uaccess\" \\\n", mismatch,
       notNamed},
      {"blanks around the operators",
       "KERNEL == \"hidraw*\" , ATTRS{idVendor} == \"0d3d\",ATTRS{idProduct}==  \"0480\" ,TAG += "
       "\"uaccess\"\n",
       matches, session},
      {"identifiers without uaccess",
       "ATTRS{idVendor}==\"0d3d\", ATTRS{idProduct}==\"0480\", ENV{NOTE}=\"no uaccess here\"\n"
       "TAG+=\"uaccess\"\n",
       "FAIL  " + named +
           " names 0d3d:0480 but gives no access: it has no TAG+=\"uaccess\" -- fix: add "
           "TAG+=\"uaccess\" to the rule that names them, then unplug and plug the keyboard",
       named + " names this keyboard's identifiers but has no TAG+=\"uaccess\""},
      {"MODE for every user in place of uaccess",
       "SUBSYSTEM==\"hidraw\", ATTRS{idVendor}==\"0d3d\", ATTRS{idProduct}==\"0480\", "
       "MODE=\"0666\"\n",
       "ok    " + named +
           " matches 0d3d:0480 and gives every user access with MODE=\"0666\" (TAG+=\"uaccess\" "
           "would give it to the active local session only)",
       notApplied},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case writes the same file name, so the folder holds one rule file and no case sees the
    // rule of another.
    folder.Write("rules/70-zeph-keyboard.rules", c.rule);
    // The two variables are set for this one command, which makes the login look remote wherever
    // the tests run; the cases that expect the session as the cause depend on it.
    const Result result =
        Sh("SSH_CONNECTION='10.0.0.1 5000 10.0.0.2 22' XDG_SESSION_ID=3 \"$Z\" doctor");
    // The code is 11 even when the rule's own line is ok, since the node still can't be opened.
    EXPECT_EQ(result.exitCode, 11) << result.errors;
    // The added newline pins the end of the line. Without it the expectation "matches 0d3d:0480"
    // would also accept the MODE line, which goes on with "and gives every user access".
    EXPECT_NE(result.output.find(c.check + "\n"), std::string::npos) << result.output;
    // A rule that names no identifiers must not also be reported as matching somewhere else in the
    // output. The expected mismatch text itself has "match" but not "matches", so it does not trip
    // this.
    if (c.check == mismatch) {
      EXPECT_EQ(result.output.find("matches"), std::string::npos) << result.output;
    }
    EXPECT_NE(result.output.find("FAIL  the hidraw node /dev/hidraw-sim2 (PX0480U): this user may "
                                 "not open it -- fix: " +
                                 c.denied),
              std::string::npos)
        << result.output;
  }
}

// A keyboard that answers is found, and each check that fails names the fix
// for its cause: the lock folder or file when the lock cannot be made, never
// the cable or plugging the keyboard in again.
TEST_F(Doctor, GivesEachFailedCheckTheFixForItsCause) {
  // Both nodes carry the same identifiers and differ in the product string. No service is started
  // in this test, so the port driver's line fails in every case as well.
  WriteSim(
      "device=/dev/hidraw-sim0 0d3d 0480 keyboard PX0480U Simulated\n"
      "device=/dev/hidraw-sim4 0d3d 0480 keyboard Other device\n");
  const std::string node = "FAIL  the hidraw node /dev/hidraw-sim0 (PX0480U Simulated): ";
  const std::string locks = folder / "locks";
  // The lock file is named after the device path with each slash written as %2F: /dev/hidraw-sim0
  // gives zeph-%2Fdev%2Fhidraw-sim0.lock.
  const std::string lockFile = locks + "/zeph-%2Fdev%2Fhidraw-sim0.lock";
  const std::string gone = folder / "gone";
  const std::string plain = folder / "plain";
  const std::string open = folder / "open";
  const std::string openSocket = open + "/pk.sock";
  const auto linkConf = [&](const std::string& socket, const std::string& lockFolder) {
    folder.Write("config/zeph/link.conf",
                 "DriverSocket=" + socket + "\nLockFolder=" + lockFolder + "\n");
  };
  const std::string createFix =
      "create the folder " + gone +
      " so that every user may write in it and it is sticky (mode 1777, as /run/lock is), or set "
      "LockFolder in link.conf to such a folder";
  const std::string notFolderFix =
      plain +
      " is not a folder: set LockFolder in link.conf to a folder that every user may write in "
      "and that is sticky (mode 1777, as /run/lock is)";
  const std::string stickyFix = "make the folder " + locks + " sticky (chmod +t " + locks +
                                "), or set LockFolder in link.conf to a folder that is";
  // Expected where the lock folder is usable and the socket is merely not served. A bad lock
  // folder gives the driver's line the folder's fix instead, while a bad lock file of one node
  // leaves this one in place.
  const std::string startFix =
      "start the port driver service, or set DriverSocket in link.conf (not needed when the "
      "keyboard is on USB)";
  const std::string refusedFix =
      "run the port driver service as root or as this user, with its socket in a folder that "
      "only they may write or that is sticky, or set DriverSocket in link.conf";
  // make spoils one thing in a setup that the loop has just restored, so a case states only its
  // difference from the good state.
  const struct {
    const char* what;
    std::function<void()> make;
    std::string line;       // a whole line of the output
    std::string driverFix;  // the fix of the port driver's line
    int exitCode;
  } cases[] = {
      {"missing LockFolder", [&] { linkConf(Socket(), gone); },
       node + "The keyboard lock " + gone +
           "/zeph-%2Fdev%2Fhidraw-sim0.lock cannot be made: No such file or directory (LockFolder "
           "in link.conf). -- fix: " +
           createFix,
       createFix, 19},
      {"LockFolder that is a file",
       [&] {
         folder.Write("plain", "");
         linkConf(Socket(), plain);
       },
       node + "The keyboard lock " + plain +
           "/zeph-%2Fdev%2Fhidraw-sim0.lock cannot be made: Not a directory (LockFolder in "
           "link.conf). -- fix: " +
           notFolderFix,
       notFolderFix, 19},
      {"LockFolder that every user may write, not sticky",
       [&] { ASSERT_EQ(::chmod(locks.c_str(), 0777), 0); },
       node + "The keyboard lock " + lockFile +
           " cannot be made: the folder is writable by every user but not sticky, so anyone "
           "could swap the file (LockFolder in link.conf). -- fix: " +
           stickyFix,
       stickyFix, 19},
      {"lock file that is a link", [&] { std::filesystem::create_symlink("/dev/null", lockFile); },
       node + "The keyboard lock " + lockFile +
           " cannot be made: it is not a plain file of its own (a link, a FIFO or another file's "
           "second name) (LockFolder in link.conf). -- fix: remove the lock file " +
           lockFile +
           ", which the next program makes anew, or set LockFolder in link.conf to another "
           "folder",
       startFix, 19},
      {"device of another product with the identifiers", [] {},
       "FAIL  the hidraw node /dev/hidraw-sim4 (Other device): its product string does not "
       "start with PX0480U -- fix: it is another device with the identifiers of link.conf: "
       "check VendorId and ProductId in link.conf",
       startFix, 0},
      {"port driver socket refused",
       [&] {
         std::filesystem::create_directories(open);
         // The mode is set by chmod because the umask would trim the one given at creation;
         // without the sticky bit it is the folder that gets refused.
         ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
         // A plain file is enough here: the expected refusal is about the folder, so nothing has
         // to listen at the path.
         folder.Write("open/pk.sock", "");
         linkConf(openSocket, locks);
       },
       "FAIL  the port driver service at " + openSocket + " (refused: its folder " + open +
           " is writable by every user but not sticky) cannot be reached -- fix: " + refusedFix,
       refusedFix, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // These three steps undo what an earlier case changed: the configuration, the folder's mode
    // and the lock file. They must come before make, which would otherwise be undone itself.
    linkConf(Socket(), locks);
    ASSERT_EQ(::chmod(locks.c_str(), 0755), 0);
    // This removes a link itself, not its target /dev/null. The name must also be free for the
    // case that creates the link, since create_symlink fails on an existing file.
    std::filesystem::remove(lockFile);
    c.make();
    const Result result = Sh("\"$Z\" doctor");
    // Only a keyboard whose lock can't be made gives 19. The foreign device and the refused socket
    // still print FAIL lines, but the run ends with 0 because the other keyboard answers.
    EXPECT_EQ(result.exitCode, c.exitCode) << result.errors;
    EXPECT_NE(result.output.find(c.line + "\n"), std::string::npos) << result.output;
    const std::string driver = LineStarting(result.output, "FAIL  the port driver service at ");
    // The 9 is the length of " -- fix: ", so the comparison covers the whole rest of the line and
    // extra advice would fail it.
    EXPECT_EQ(driver.substr(driver.find(" -- fix: ") + 9), c.driverFix) << result.output;
    for (const std::string& line :
         {LineStarting(result.output, "FAIL  the hidraw node /dev/hidraw-sim0"), driver}) {
      // In these cases the expected line found above is the node's own, so these searches don't
      // pass merely because LineStarting returned an empty string.
      if (c.exitCode == 19) {
        EXPECT_EQ(line.find("unplug"), std::string::npos) << line;
        EXPECT_EQ(line.find("cable"), std::string::npos) << line;
      }
    }
  }
}

// A keyboard another program holds: the fix names that program's process.
TEST_F(Doctor, NamesTheProcessToWaitFor) {
  WriteSim("device=/dev/hidraw-sim0 0d3d 0480 keyboard PX0480U Simulated\n");
  const std::string lockFile = folder / "locks/zeph-%2Fdev%2Fhidraw-sim0.lock";
  // The descriptor must stay open until doctor has run, as closing it would release the lock.
  // O_CLOEXEC keeps the shell and zeph-cli from inheriting it.
  const UniqueFd held(::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
  ASSERT_TRUE(held.IsOpen());
  const std::string pid = std::to_string(::getpid());
  // The file holds the process number and a newline, hence the size plus one: for 1234, five
  // bytes.
  ASSERT_EQ(::write(held.Get(), (pid + "\n").data(), pid.size() + 1),
            static_cast<ssize_t>(pid.size() + 1));
  // A flock belongs to the open file, so zeph-cli, which opens the file anew, conflicts with it.
  // LOCK_NB makes the test fail at once instead of waiting if the lock is taken.
  ASSERT_EQ(::flock(held.Get(), LOCK_EX | LOCK_NB), 0);
  const Result result = Sh("\"$Z\" doctor");
  EXPECT_EQ(result.exitCode, 17) << result.errors;
  // The number must appear both in the reason and in the fix, and it is this test's own process,
  // which holds the lock.
  EXPECT_NE(result.output.find("FAIL  the hidraw node /dev/hidraw-sim0 (PX0480U Simulated): The "
                               "keyboard /dev/hidraw-sim0 is in use by another program (process " +
                               pid +
                               "); try again when it has finished. -- fix: wait for the other "
                               "program (process " +
                               pid + ") to finish\n"),
            std::string::npos)
      << result.output;
}

}  // namespace
}  // namespace zeph
