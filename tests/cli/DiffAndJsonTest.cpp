// zeph-cli diff of template files, and the --json documents of check, dump and
// diff, run as a script runs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "cli/ShellRun.h"
#include "document/TemplateDocument.h"
#include "models/KeyLayout.h"
#include "support/ChildProcess.h"
#include "support/RecordingSink.h"
#include "support/TempFolder.h"
#include "template/FeatureFlags.h"

namespace zeph {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using test::ChildProcess;
using test::ProgramStart;

using test::ShellResult;

bool Contains(const std::string& haystack, const std::string& needle) {
  return haystack.find(needle) != std::string::npos;
}

// Each test gets a new fixture object with its own folder and fresh templates, so a test may
// overwrite or damage a.tpl without disturbing the others.
class DiffAndJson : public ::testing::Test {
 protected:
  // a.tpl: a few keys; b.tpl: one key and the key beep changed.
  DiffAndJson() {
    // Save stops at a failed ASSERT but cannot stop this constructor. GoogleTest skips the test
    // body after a fatal failure here, so no test runs on templates that were not written.
    Save("a.tpl", 2013, {{0, "abc"}, {5, "[F1]"}}, false);
    Save("b.tpl", 2013, {{0, "abd"}, {5, "[F1]"}}, true);
  }

  void Save(const std::string& name, int typeCode,
            const std::vector<std::pair<int, std::string>>& keys, bool keyBeep) {
    TemplateDocument doc(typeCode, "");
    doc.ResetTemplate();
    for (const auto& [key, text] : keys)
      doc.SetKeyText(key, text);
    // The settings start as a copy of the document's own image, so the key beep is the one flag
    // this function changes in them. The document gets the change through ApplySettings.
    TemplateImage settings = doc.Image();
    WriteFlag(settings, card_reader_flags::KeyBeep, keyBeep);
    doc.ApplySettings(settings, EditKind::CardReaderProperties, false);
    test::RecordingSink messages;
    ASSERT_EQ(doc.Save(folder / name, messages), DocumentStatus::Ok);
  }

  ShellResult Sh(const std::string& script) { return test::RunShell(folder, script); }

  test::TempFolder folder;
};

TEST_F(DiffAndJson, EqualTemplatesExitZeroAndPrintNothing) {
  // The commands are joined with &&, so the first one that fails ends the script and gives its
  // exit code. The last diff takes its first side from standard input, which holds the same bytes
  // as a.tpl.
  const ShellResult r = Sh("cp a.tpl c.tpl && $Z diff a.tpl c.tpl && $Z diff - a.tpl < c.tpl");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "");
}

TEST_F(DiffAndJson, DifferingTemplatesNameEachKeyAndSetting) {
  const ShellResult r = Sh("$Z diff a.tpl b.tpl");
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_EQ(r.err, "");
  // Key 0 of PX0480 and the key beep; nothing else.
  EXPECT_TRUE(Contains(r.out, "<a.tpl> -> <b.tpl> (PX0480): 1 key and 1 setting differ\n"))
      << r.out;
  // The key line is tested in two pieces, its start and its end, because the position and legend
  // between them depend on the keyboard's layout.
  EXPECT_TRUE(Contains(r.out, ": \"abc\" -> \"abd\"\n")) << r.out;
  EXPECT_TRUE(Contains(r.out, "key 0 at position ")) << r.out;
  EXPECT_TRUE(Contains(r.out, "setting KeyBeep: 0 -> 1\n")) << r.out;
  // Three lines are the summary, the key and the setting. A further difference would add a line
  // and fail here.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 3) << r.out;
}

TEST_F(DiffAndJson, DiffJsonNamesKeysWithPositionAndLegend) {
  const ShellResult r = Sh("$Z diff a.tpl b.tpl --json --model PX0480");
  // Exit code 1 means that the sides differ, with --json as without it.
  EXPECT_EQ(r.exitCode, 1) << r.err;
  const json doc = json::parse(r.out);
  EXPECT_EQ(doc["schemaVersion"], 1);
  EXPECT_EQ(doc["equal"], false);
  EXPECT_EQ(doc["model"]["name"], "PX0480");
  EXPECT_EQ(doc["model"]["typeCode"], 2013);
  EXPECT_EQ(doc["first"]["file"], "a.tpl");
  EXPECT_EQ(doc["first"]["keyboard"], false);
  EXPECT_EQ(doc["second"]["check"], "ok");
  // This must be an ASSERT: the document is const, and reading element 0 of an empty const array
  // is undefined behaviour. The same holds for the settings below.
  ASSERT_EQ(doc["keys"].size(), 1u);
  EXPECT_EQ(doc["keys"][0]["key"], 0);
  // Position and legend come from the layout, so only their JSON types are tested.
  EXPECT_TRUE(doc["keys"][0]["position"].is_number_integer());
  EXPECT_TRUE(doc["keys"][0]["legend"].is_string());
  EXPECT_EQ(doc["keys"][0]["first"], "abc");
  EXPECT_EQ(doc["keys"][0]["second"], "abd");
  ASSERT_EQ(doc["settings"].size(), 1u);
  EXPECT_EQ(doc["settings"][0], (json{{"name", "KeyBeep"}, {"first", false}, {"second", true}}));
}

// Equal means all 2048 bytes equal, as push --verify compares them: c.tpl is
// a.tpl with one field changed, told by the key, the setting, or the offsets
// of bytes that no key or setting shows.
TEST_F(DiffAndJson, DiffIsEqualOnlyWhenEveryByteIs) {
  const std::string a = folder.Read("a.tpl");
  // The cases below write at 1522, 1523 and 1792 and expect no key to change. That holds only
  // while the records end earlier; longer key texts in a.tpl would fail here first, with a clear
  // reason. The 300 bytes reach to 1821 and so cover all three offsets.
  ASSERT_EQ(a.substr(1522, 300), std::string(300, '\0')) << "the records end before 1522";
  // Every call starts again from the bytes of a.tpl, so changes do not add up from case to case.
  // An empty list writes an exact copy.
  const auto changed = [&](std::initializer_list<std::pair<int, char>> bytes) {
    std::string image = a;
    for (const auto& [offset, value] : bytes)
      image[static_cast<std::size_t>(offset)] = value;
    folder.Write("c.tpl", image);
  };
  struct Case {
    const char* what;
    // Run by the loop just before its diff, not while the table is built, because all cases write
    // the same c.tpl.
    std::function<void()> make;
    int exitCode;
    std::string line;  // the one difference line
    std::size_t keys;
    const char* setting;  // the setting that differs, or nullptr
    json otherBytes;
  };
  const Case cases[] = {
      {"nothing", [&] { changed({}); }, 0, "", 0, nullptr, json::array()},
      {"a key text",
       [&] {
         Save("c.tpl", 2013, {{0, "abd"}, {5, "[F1]"}}, false);
       },
       1, ": \"abc\" -> \"abd\"\n", 1, nullptr, json::array()},
      {"a setting",
       [&] {
         Save("c.tpl", 2013, {{0, "abc"}, {5, "[F1]"}}, true);
       },
       1, "setting KeyBeep: 0 -> 1\n", 0, "KeyBeep", json::array()},
      {"bytes after the last key record",
       [&] {
         // 1522 is 0x05F2 and 1523 is 0x05F3, so these neighbours are told as one range of length
         // 2. 1792 is 0x0700 and stands alone with length 1.
         changed({{1522, 'X'}, {1523, 'Y'}, {1792, 1}});
       },
       1, "bytes 0x05F2-0x05F3, 0x0700 differ though no key or setting does\n", 0, nullptr,
       json::array({{{"offset", 1522}, {"length", 2}}, {{"offset", 1792}, {"length", 1}}})},
      {"the reserved byte",
       [&] {
         // ResetImage fills the card area, this byte included, with 0xFF for type 2013, hence 255
         // on the first side; 0x5A is 90.
         changed({{field::Reserved, 0x5A}});
       },
       1, "setting Reserved: 255 -> 90\n", 0, "Reserved", json::array()},
  };
  for (const Case& c : cases) {
    c.make();
    ShellResult r = Sh("$Z diff a.tpl c.tpl");
    EXPECT_EQ(r.exitCode, c.exitCode) << c.what << "\n" << r.err;
    EXPECT_EQ(r.err, "") << c.what;
    if (c.exitCode == 0) {
      EXPECT_EQ(r.out, "") << c.what;
    } else {
      EXPECT_TRUE(Contains(r.out, "<a.tpl> -> <c.tpl> (PX0480): ")) << c.what << "\n" << r.out;
      EXPECT_TRUE(Contains(r.out, c.line)) << c.what << "\n" << r.out;
      // The summary and one difference line. A change told twice, for example as a setting and
      // again as bytes, would make three.
      EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2) << c.what << "\n" << r.out;
    }
    r = Sh("$Z diff a.tpl c.tpl --json");
    EXPECT_EQ(r.exitCode, c.exitCode) << c.what << "\n" << r.err;
    const json doc = json::parse(r.out);
    EXPECT_EQ(doc["equal"], c.exitCode == 0) << c.what;
    EXPECT_EQ(doc["keys"].size(), c.keys) << c.what;
    // Also keeps the read of element 0 below within the array when a setting is expected.
    ASSERT_EQ(doc["settings"].size(), c.setting != nullptr ? 1u : 0u) << c.what;
    if (c.setting != nullptr) {
      EXPECT_EQ(doc["settings"][0]["name"], c.setting) << c.what;
    }
    // Compared whole in every case, so a changed key or setting must leave this array empty.
    EXPECT_EQ(doc["otherBytes"], c.otherBytes) << c.what;
  }
}

TEST_F(DiffAndJson, ShortLongAndDamagedSidesAreToldClearly) {
  struct Case {
    const char* script;
    int exitCode;
    const char* message;
    bool compared;  // the comparison is still printed
  };
  // The exit codes keep the causes apart: 3 for a file that is too short, 1 for a plain
  // difference, 4 for failed load checks, 2 for a wrong command line or an unreadable file. The
  // damaged d.tpl also differs from a.tpl in key 0, and its result is still 4, not 1.
  const Case cases[] = {
      {"head -c 1000 a.tpl > s.tpl && $Z diff a.tpl s.tpl", 3,
       "Unexpected file format.\nzeph-cli: <s.tpl> has 1000 bytes; a template has 2048\n", false},
      {"cat b.tpl b.tpl > l.tpl && $Z diff a.tpl l.tpl", 1,
       "zeph-cli: <l.tpl> is longer than a template (2048 bytes); only its first 2048 bytes are "
       "compared\n",
       true},
      // The signature's last byte: the template fails the load checks.
      {"cp b.tpl d.tpl && printf '\\000' | dd of=d.tpl bs=1 seek=2047 conv=notrunc 2>/dev/null && "
       "$Z diff a.tpl d.tpl",
       4, "zeph-cli: <d.tpl> does not pass the load checks; it is compared as it is\n", true},
      {"$Z diff a.tpl missing.tpl", 2, "zeph-cli: <missing.tpl> cannot be read (No such file",
       false},
      {"$Z diff - - < a.tpl", 2, "standard input can be read only once", false},
      // Usage errors are never taken for a difference.
      {"$Z diff a.tpl", 2, "diff needs 2 file names", false},
      {"$Z diff a.tpl b.tpl --model XX", 2, "unknown model XX", false},
      {"$Z diff a.tpl b.tpl --verify", 2, "diff takes no --verify option", false},
      {"$Z diff --keyboard --keyboard", 2, "reads the keyboard for one side only", false},
  };
  for (const Case& c : cases) {
    const ShellResult r = Sh(c.script);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.script << "\n" << r.err;
    EXPECT_TRUE(Contains(r.err, c.message)) << c.script << "\n" << r.err;
    // Tested both ways: the key line must be there when the sides were compared and must be
    // missing when they were not. It can serve as the sign because each compared side is made from
    // b.tpl, whose key 0 is "abd".
    EXPECT_EQ(Contains(r.out, "\"abc\" -> \"abd\""), c.compared) << c.script << "\n" << r.out;
  }
}

TEST_F(DiffAndJson, CheckJsonTellsTheResult) {
  ShellResult r = Sh("$Z check a.tpl --json");
  EXPECT_EQ(r.exitCode, 0);
  // Comparing the whole object also fails on a member too many or too few; the order of members
  // does not matter. The message is null, not left out, when the check passes.
  EXPECT_EQ(json::parse(r.out), (json{{"file", "a.tpl"},
                                      {"keyboard", false},
                                      {"check", "ok"},
                                      {"message", nullptr},
                                      {"schemaVersion", 1}}));
  // Zeroes offset 2047, the last of the three signature bytes, in a.tpl itself. The check then
  // reads the file through standard input, which is why its name in the document is "-".
  r =
      Sh("printf '\\000' | dd of=a.tpl bs=1 seek=2047 conv=notrunc 2>/dev/null; $Z check --json - "
         "< a.tpl");
  EXPECT_EQ(r.exitCode, 4);
  const json doc = json::parse(r.out);
  EXPECT_EQ(doc["check"], "corrupted");
  EXPECT_EQ(doc["file"], "-");
  EXPECT_TRUE(doc["message"].is_string());
  // Nothing to report on a file that cannot be read: no document, the message.
  r = Sh("$Z check --json missing.tpl");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.out, "");
}

// File names are the system's bytes: UTF-8 as it is, a byte that is not UTF-8
// as U+FFFD, in every source of every document.
TEST_F(DiffAndJson, JsonFileNamesAreTheNamesInUtf8) {
  struct Case {
    const char* name;     // the name on the command line
    std::string written;  // as the document has it
  };
  // The bytes C3 A9 are valid UTF-8 and pass through unchanged. FF cannot occur in UTF-8, so it is
  // replaced.
  const Case names[] = {{"caf\xC3\xA9.tpl", "caf\u00e9.tpl"}, {"bad\xFF.tpl", "bad\uFFFD.tpl"}};
  for (const Case& n : names) {
    // The single quotes let the shell hand over the name's bytes as they are.
    const std::string name = std::string("'") + n.name + "'";
    ShellResult r = Sh("cp a.tpl " + name + " && $Z check " + name + " --json");
    ASSERT_EQ(r.exitCode, 0) << n.name << "\n" << r.err;
    EXPECT_EQ(json::parse(r.out)["file"], n.written);
    r = Sh("$Z dump " + name + " --json");
    ASSERT_EQ(r.exitCode, 0) << n.name << "\n" << r.err;
    EXPECT_EQ(json::parse(r.out)["source"]["file"], n.written);
    // The first diff should exit with 1, so the script goes on to the second. If it exited with 0,
    // "exit 1" would end the script early; the exit code would still be 1, but the search for a
    // second document below would fail.
    r = Sh("$Z diff " + name + " b.tpl --json && exit 1; $Z diff b.tpl " + name + " --json");
    ASSERT_EQ(r.exitCode, 1) << n.name << "\n" << r.err;
    // Two documents, one after the other.
    const std::size_t second = r.out.find("\n{");
    ASSERT_NE(second, std::string::npos) << r.out;
    EXPECT_EQ(json::parse(r.out.substr(0, second))["first"]["file"], n.written);
    // This part still begins with the line break, which the parser skips as white space.
    EXPECT_EQ(json::parse(r.out.substr(second))["second"]["file"], n.written);
  }
}

// A file longer than a template is checked by its first 2048 bytes, and check
// says so as diff does; the exit code is the check's.
TEST_F(DiffAndJson, CheckTellsThatALongerFileIsCheckedByItsStart) {
  struct Case {
    const char* script;
    int exitCode;
    const char* err;
  };
  // A single extra byte is enough for the warning, and it does not change the exit code. In the
  // damaged case printf writes two bytes from offset 2047: the zero replaces the last signature
  // byte and the x lies just past the template. One byte too few, 2047, is refused with 3.
  const Case cases[] = {
      {"$Z check a.tpl", 0, ""},
      {"cp a.tpl l.tpl && printf x >> l.tpl && $Z check l.tpl", 0,
       "zeph-cli: <l.tpl> is longer than a template (2048 bytes); only its first 2048 bytes are "
       "checked\n"},
      {"cat a.tpl a.tpl | $Z check - --json > doc.json", 0,
       "zeph-cli: standard input is longer than a template (2048 bytes); only its first 2048 bytes "
       "are checked\n"},
      // The signature's last byte: the load checks fail, the warning stays.
      {"cp a.tpl l.tpl && printf '\\000x' | dd of=l.tpl bs=1 seek=2047 conv=notrunc 2>/dev/null && "
       "$Z check l.tpl",
       4, "only its first 2048 bytes are checked\n"},
      {"head -c 2047 a.tpl > s.tpl && $Z check s.tpl", 3, "Unexpected file format.\n"},
  };
  for (const Case& c : cases) {
    const ShellResult r = Sh(c.script);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.script << "\n" << r.err;
    // An empty expected text has to be handled apart, because every string contains the empty
    // string and an unexpected warning would go unnoticed.
    EXPECT_TRUE(*c.err == '\0' ? r.err.empty() : Contains(r.err, c.err)) << c.script << "\n"
                                                                         << r.err;
  }
  // Written by the standard input case above. That it parses shows that the warning went to
  // standard error and not into the document.
  EXPECT_EQ(json::parse(folder.Read("doc.json"))["check"], "ok");
}

// Every key of the layout and every setting by name, with texts byte for byte:
// bytes above 0x7F are the characters of the same number.
TEST_F(DiffAndJson, DumpJsonListsKeysAndSettings) {
  KeyLayout layout;
  LoadLayout(2017, layout);
  // The key numbers are taken from the layout because the dump lists the layout's keys; a fixed
  // number might not be among them.
  const int first = layout.keyNumber[0];
  const int second = layout.keyNumber[1];
  // The key text holds the single byte E9, which the document must show as the character U+00E9.
  Save("x.tpl", 2017, {{first, "caf\xE9"}, {second, "[F1]"}}, true);
  const ShellResult r = Sh("$Z dump x.tpl --json --model MT0240");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const json doc = json::parse(r.out);
  EXPECT_EQ(doc["model"]["name"], "MT0240");
  EXPECT_EQ(doc["source"]["check"], "ok");
  EXPECT_TRUE(doc["spaceLeft"].is_number_integer());
  const json& keys = doc["keys"];
  ASSERT_FALSE(keys.empty());
  bool seen = false;
  for (const json& key : keys) {
    if (key["key"] == first) {
      EXPECT_EQ(key["text"], "caf\u00e9");
      EXPECT_EQ(key["mode"], "ascii");
      seen = true;
    }
    if (key["key"] == second) {
      EXPECT_EQ(key["mode"], "scanCode");
      EXPECT_EQ(key["text"], "[F1]");
    }
  }
  // Without this the loop would pass even if the key with the accented text were never listed.
  EXPECT_TRUE(seen);
  const json& settings = doc["settings"];
  EXPECT_EQ(settings["KeyBeep"], true);
  EXPECT_TRUE(settings["SerialBaud"].is_number_integer());
  EXPECT_TRUE(settings["SerialParity"].is_string());
  EXPECT_FALSE(settings.contains("CardPrefix")) << "no card reader on MT0240";
  // Offsets 2032 to 2041 hold five two-byte group offsets, and 2045 to 2047 the three signature
  // bytes.
  EXPECT_EQ(doc["groupOffsets"].size(), 5u);
  EXPECT_EQ(doc["imageSignature"].size(), 3u);
}

TEST_F(DiffAndJson, PushOptionsAreCheckedBeforeAnyKeyboardIsLookedFor) {
  struct Case {
    const char* script;
    const char* message;
  };
  // The symbolic link has another name than a.tpl but leads to the same file, so comparing the
  // names alone would not catch it. That case also uses the --backup= spelling with an equals
  // sign.
  const Case cases[] = {
      {"$Z push a.tpl --model MT0230", "push takes --model only with --verify"},
      {"$Z push a.tpl --backup a.tpl", "is the same file as the input"},
      {"ln -s a.tpl link.tpl && $Z push a.tpl --backup=link.tpl --verify", "is the same file"},
      {"$Z pull p.tpl --verify", "pull takes no --verify option"},
      {"$Z dump a.tpl --backup b.tpl", "dump takes no --backup option"},
      {"$Z export a.tpl a.txt --json", "export takes no --json option"},
  };
  for (const Case& c : cases) {
    const ShellResult r = Sh(c.script);
    EXPECT_EQ(r.exitCode, 2) << c.script;
    EXPECT_TRUE(Contains(r.err, c.message)) << c.script << "\n" << r.err;
  }
}

}  // namespace
}  // namespace zeph
