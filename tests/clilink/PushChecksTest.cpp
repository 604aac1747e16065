// push --backup and --verify, and diff with the keyboard as a side, against
// the simulated keyboard on both links, faults included.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "clilink/CliLinkFixture.h"
#include "models/KeyLayout.h"
#include "template/FeatureFlags.h"

namespace zeph {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using test::ChildProcess;
using test::kNoKeyboard;

enum class Link { Usb, Driver };

bool Contains(const std::string& haystack, const std::string& needle) {
  return haystack.find(needle) != std::string::npos;
}

// Each test follows one order: put the starting memory in mem.bin if the fixture's own will not
// do, write the simulator's settings and faults, run zeph-cli, then compare its exit code, its
// messages and the memory left behind.
class PushChecks : public test::OldTemplateInKeyboard {
 protected:
  // The simulator reached over the link; the service is started for the driver.
  std::unique_ptr<ChildProcess> Keyboard(Link link, const std::string& faults = "") {
    // A null service stands for the USB link, where no second process runs; Memory() accepts it
    // and skips the stop.
    if (link == Link::Usb) {
      WriteSim(faults);
      return nullptr;
    }
    // The faults are appended to the text that takes the USB keyboard away, so zeph-cli has only
    // the driver left. The settings are written before the service starts.
    WriteSim(std::string(kNoKeyboard) + faults);
    return StartService();
  }

  // The memory as the simulator left it: the service writes it when it stops.
  std::string Memory(std::unique_ptr<ChildProcess>& service) {
    if (service) {
      EXPECT_EQ(service->Stop(10s), 0);
    }
    return folder.Read("mem.bin");
  }

  // "at position P (legend L)" of a PX0480 key, as the messages name it.
  static std::string Where(int key) {
    // A position is the index into the layout, not the key number, so the number is searched for
    // among the layout's keys. A number not found gives a text of its own, which shows up in the
    // failed comparison.
    KeyLayout layout;
    LoadLayout(2013, layout);
    for (int p = 0; p < layout.keyCount; ++p) {
      if (layout.keyNumber[p] == key)
        return "at position " + std::to_string(p) + " (legend " + layout.legend[p] + ")";
    }
    return "(not on the model's layout)";
  }

  // The folder's files but zeph-cli's captured output.
  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
      names.insert(entry.path().filename().string());
    // These two appear with the first run of zeph-cli, so a set taken before that run could
    // otherwise never equal one taken after it.
    names.erase("cli.out");
    names.erase("cli.err");
    return names;
  }
};

TEST_F(PushChecks, BackupWriteAndVerifyOnBothLinks) {
  for (const Link link : {Link::Usb, Link::Driver}) {
    // The first pass leaves the new template in the keyboard, so the old one is put back for the
    // second.
    folder.Write("mem.bin", oldImage);
    auto service = Keyboard(link);
    // Through the driver the backup goes to standard output.
    const std::string backup = link == Link::Usb ? "backup.tpl" : "-";
    const auto r = Cli({"push", "new.tpl", "--backup", backup, "--verify"});
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(r.errors, "");
    // The comparison is exact, so on standard output nothing but the template's bytes may appear.
    EXPECT_EQ(link == Link::Usb ? folder.Read("backup.tpl") : r.output, oldImage);
    EXPECT_EQ(Memory(service), newImage);
    std::filesystem::remove(folder.Path() / "backup.tpl");
  }
}

// The keyboard takes packages 0 and 63 without complaint but keeps their old
// bytes: the first stored key and the feature bits stay as they were.
TEST_F(PushChecks, AWriteThatDidNotTakeFailsTheVerifyNamingTheKeysAndSettings) {
  const int key = RecordOrder[0];
  // The two templates differ in one key's text and in KeyBeep. "abc" and "xyz" are equally long,
  // so the records behind them keep their offsets and the old package 0 still fits the new
  // packages that follow it.
  const auto save = [&](const std::string& name, const char* text, bool keyBeep) {
    TemplateDocument doc(2013, "");
    doc.ResetTemplate();
    doc.SetKeyText(key, text);
    doc.SetKeyText(100, "[F2]");
    TemplateImage settings = doc.Image();
    WriteFlag(settings, card_reader_flags::KeyBeep, keyBeep);
    doc.ApplySettings(settings, EditKind::CardReaderProperties, false);
    test::RecordingSink messages;
    EXPECT_EQ(doc.Save(folder / name, messages), DocumentStatus::Ok);
    return folder.Read(name);
  };
  const std::string wanted = save("new.tpl", "abc", false);
  const std::string former = save("old.tpl", "xyz", true);
  for (const Link link : {Link::Usb, Link::Driver}) {
    folder.Write("mem.bin", former);
    auto service = Keyboard(link, "drop_write_package=0,63\n");
    const auto r = link == Link::Usb ? Cli({"push", "new.tpl", "--verify"})
                                     : Cli({"push", "--model=PX0480", "new.tpl", "--verify"});
    EXPECT_EQ(r.exitCode, 18) << r.errors;
    // The left value comes from the file and the right one from the keyboard: "abc" was sent,
    // "xyz" was kept.
    EXPECT_EQ(r.errors,
              "zeph-cli: the keyboard's template differs from <new.tpl> after the write (file -> "
              "keyboard, read as PX0480):\nkey " +
                  std::to_string(key) + " " + Where(key) +
                  ": \"abc\" -> \"xyz\"\nsetting KeyBeep: 0 -> 1\n");
    // With 32 bytes to a package, package 0 is bytes 0 to 31 and package 63 is 2016 to 2047. Bytes
    // 100 to 1999 lie clear of both, so they must be the new ones.
    EXPECT_EQ(Memory(service).substr(100, 1900), wanted.substr(100, 1900));
  }
}

// Bytes of the key area after the last record hold no key text, yet a verify
// that passes says the keyboard holds exactly the file.
TEST_F(PushChecks, AVerifyComparesEveryByte) {
  std::string former = newImage;
  // Package 60 starts at 60 * 32 = 1920 and ends at 1951, the 0x0780-0x079F of the message. The
  // memory equals the file everywhere else, so dropping this package leaves these 32 bytes as the
  // only difference.
  ASSERT_EQ(former.substr(1920, 32), std::string(32, '\0')) << "the records end before 1920";
  former.replace(1920, 32, std::string(32, 'A'));
  folder.Write("mem.bin", former);
  WriteSim("drop_write_package=60\n");
  const auto r = Cli({"push", "new.tpl", "--verify"});
  EXPECT_EQ(r.exitCode, 18) << r.errors;
  EXPECT_TRUE(Contains(r.errors,
                       "after the write (file -> keyboard, read as PX0480):\nbytes "
                       "0x0780-0x079F differ though no key or setting does\n"))
      << r.errors;
}

TEST_F(PushChecks, AFailedBackupReadWritesNothingAndLeavesNoBackupFile) {
  folder.Write("kept.tpl", "an earlier backup");
  std::filesystem::create_directory(folder.Path() / "backups");
  for (const char* backup : {"--backup=fresh.tpl", "--backup-dir=backups"}) {
    folder.Write("mem.bin", oldImage);
    // The keyboard goes away during the backup read, which comes before the write; so the memory
    // must still be the old image.
    WriteSim("unplug_after_package=10\n");
    const std::set<std::string> before = Files();
    const auto r = Cli({"push", "new.tpl", backup, "--verify"});
    EXPECT_EQ(r.exitCode, 14) << r.errors;
    EXPECT_TRUE(Contains(r.errors, "Data Read Error, Count=11")) << r.errors;
    EXPECT_TRUE(Contains(r.errors, "nothing was written into the keyboard")) << r.errors;
    EXPECT_EQ(folder.Read("kept.tpl"), "an earlier backup");
    EXPECT_EQ(folder.Read("cli.out"), "");
    EXPECT_EQ(folder.Read("mem.bin"), oldImage);
    EXPECT_EQ(Files(), before) << backup;
    // Files() does not look into subdirectories, so a file left in backups needs this check of its
    // own.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path() / "backups")) << backup;
  }
}

TEST_F(PushChecks, ABackupThatCannotBeSavedWritesNothing) {
  WriteSim("");
  // The directory does not exist, so the read succeeds and the save fails; the write has to wait
  // for the save, not just for the read.
  const auto r = Cli({"push", "new.tpl", "--backup", "missing/backup.tpl"});
  EXPECT_EQ(r.exitCode, 8) << r.errors;
  EXPECT_TRUE(Contains(r.errors, "The file <missing/backup.tpl> can't be saved")) << r.errors;
  EXPECT_EQ(folder.Read("mem.bin"), oldImage);
}

TEST_F(PushChecks, AKeyboardLostDuringTheWriteEndsBeforeTheVerify) {
  WriteSim("unplug_after_package=20\n");
  const auto r = Cli({"push", "new.tpl", "--verify"});
  EXPECT_EQ(r.exitCode, 14) << r.errors;
  EXPECT_TRUE(Contains(r.errors, "Error in writing data, Count=20")) << r.errors;
  // A failed verify read also exits with 14, so only the message tells the two failures apart.
  EXPECT_FALSE(Contains(r.errors, "reading it back")) << r.errors;
}

// The port driver keeps answering status calls but every read fails.
TEST_F(PushChecks, AFailedVerifyReadIsAFailureAfterTheWrite) {
  // The list "1,2,...,400" has to outlast the retries of the verify read, since one that got
  // through could let it go on.
  std::string reads;
  for (int call = 1; call <= 400; ++call)
    reads += (call == 1 ? "" : ",") + std::to_string(call);
  auto service = Keyboard(Link::Driver, "fail_driver_read=" + reads + "\n");
  const auto r = Cli({"push", "new.tpl", "--verify"});
  EXPECT_EQ(r.exitCode, 14) << r.errors;
  EXPECT_TRUE(Contains(r.errors, "Data Read Error")) << r.errors;
  EXPECT_TRUE(Contains(
      r.errors, "zeph-cli: the template was written, but reading it back to verify it failed"))
      << r.errors;
  EXPECT_EQ(Memory(service), newImage);
}

TEST_F(PushChecks, DiffAgainstTheKeyboard) {
  WriteSim("");
  // Equal sides print nothing and exit with 0; a difference exits with 1.
  auto r = Cli({"diff", "--keyboard", "old.tpl"});
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_EQ(r.output, "");

  r = Cli({"diff", "new.tpl", "--keyboard", "--json"});
  EXPECT_EQ(r.exitCode, 1) << r.errors;
  const json doc = json::parse(r.output);
  EXPECT_EQ(doc["first"]["file"], "new.tpl");
  EXPECT_EQ(doc["second"]["keyboard"], true);
  EXPECT_TRUE(doc["second"]["file"].is_null());
  EXPECT_FALSE(doc["keys"].empty());
  EXPECT_EQ(doc["equal"], false);
}

// diff holds the keyboard equal to a file by the same bytes as push --verify:
// two bytes after the last key record make them differ.
TEST_F(PushChecks, DiffWithTheKeyboardComparesEveryByte) {
  std::string memory = oldImage;
  // 1938 is 0x0792, 18 bytes into package 60, so the range reported has to follow the bytes and
  // not the package bounds.
  ASSERT_EQ(memory.substr(1938, 2), std::string(2, '\0')) << "the records end before 1938";
  memory.replace(1938, 2, "XY");
  folder.Write("mem.bin", memory);
  WriteSim("");
  auto r = Cli({"diff", "old.tpl", "--keyboard"});
  EXPECT_EQ(r.exitCode, 1) << r.errors;
  EXPECT_EQ(r.output,
            "<old.tpl> -> the keyboard (PX0480): 0 keys and 0 settings differ\nbytes "
            "0x0792-0x0793 differ though no key or setting does\n");
  r = Cli({"diff", "old.tpl", "--keyboard", "--json"});
  EXPECT_EQ(r.exitCode, 1) << r.errors;
  const json doc = json::parse(r.output);
  EXPECT_EQ(doc["equal"], false);
  EXPECT_TRUE(doc["keys"].empty());
  EXPECT_TRUE(doc["settings"].empty());
  // The text output gives the range in hexadecimal with its last byte included; the JSON gives the
  // same two bytes as a decimal offset and a length.
  EXPECT_EQ(doc["otherBytes"], json::array({{{"offset", 1938}, {"length", 2}}}));
}

TEST_F(PushChecks, DiffWithAKeyboardThatFailsPrintsNoComparison) {
  struct Case {
    const char* sim;
    int exitCode;
    const char* message;
  };
  // No service is started here, so without a USB keyboard the driver cannot be reached either. The
  // second case finds the keyboard and loses it during the read.
  const Case cases[] = {
      {kNoKeyboard, 13, "The port driver service cannot be reached"},
      {"unplug_after_package=5\n", 14, "Data Read Error, Count=6"},
  };
  for (const Case& c : cases) {
    WriteSim(c.sim);
    const auto r = Cli({"diff", "old.tpl", "--keyboard"});
    EXPECT_EQ(r.exitCode, c.exitCode) << r.errors;
    EXPECT_TRUE(Contains(r.errors, c.message)) << r.errors;
    // Empty output is also what equal sides give, so the exit code is what marks the failure;
    // packages read before the loss must not lead to a partial comparison.
    EXPECT_EQ(r.output, "");
  }
}

}  // namespace
}  // namespace zeph
