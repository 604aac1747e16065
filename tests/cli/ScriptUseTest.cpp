// zeph-cli as scripts use it: command lines run by the shell, with pipes,
// redirections, links, standard streams and endless inputs.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "cli/ShellRun.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

namespace zeph {
namespace {

using namespace std::chrono_literals;
using test::ChildProcess;
using test::ProgramStart;

using test::ShellResult;

class ScriptUse : public ::testing::Test {
 protected:
  ScriptUse() {
    Sh("$Z new t.tpl && $Z export t.tpl t.txt");
    image = folder.Read("t.tpl");
    text = folder.Read("t.txt");
  }

  // Runs a command line in the test's folder; $Z is the built zeph-cli.
  ShellResult Sh(const std::string& script) { return test::RunShell(folder, script); }

  bool Contains(const std::string& haystack, const std::string& needle) {
    return haystack.find(needle) != std::string::npos;
  }

  test::TempFolder folder;
  std::string image;  // a fresh PX0480 template, t.tpl
  std::string text;   // its text template, t.txt
};

TEST_F(ScriptUse, AFailedWriteToStandardOutputIsAnError) {
  for (const char* script :
       {"$Z dump t.tpl >/dev/full", "$Z dump t.tpl >&-", "$Z --help >/dev/full", "$Z --version >&-",
        "$Z export t.tpl - >/dev/full", "$Z new - >/dev/full"}) {
    const ShellResult r = Sh(script);
    EXPECT_EQ(r.exitCode, 8) << script;
    EXPECT_TRUE(Contains(r.err, "zeph-cli: standard output cannot be written: "))
        << script << r.err;
  }
  // A closed standard output takes no file the program opens for itself.
  const ShellResult r = Sh("$Z export t.tpl out.txt >&-");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(folder.Read("out.txt"), text);
}

TEST_F(ScriptUse, StandardStreamsStandInForFiles) {
  EXPECT_EQ(Sh("cat t.tpl | $Z check -").exitCode, 0);
  EXPECT_EQ(Sh("$Z check - < t.txt").exitCode, 3) << "a text template is no template file";
  ShellResult r = Sh("$Z dump - < t.tpl");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(Contains(r.out, "Model: PX0480"));
  // Out as text and back in as a template, through two pipes.
  r = Sh("cat t.tpl | $Z export - - --model MT0230 | $Z import - - --model MT0230 > back.tpl");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Sh("$Z new fresh.tpl --model MT0230").exitCode, 0);
  EXPECT_EQ(folder.Read("back.tpl"), folder.Read("fresh.tpl"));

  r = Sh("$Z import - out.tpl --base - < t.txt");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(Contains(r.err, "standard input can be read only once")) << r.err;
}

TEST_F(ScriptUse, AnOutputThatIsAnInputIsRefusedBeforeAnythingIsWritten) {
  Sh("ln -s t.tpl link.tpl && ln t.tpl hard.tpl && ln -s t.txt link.txt");
  for (const char* script :
       {"$Z export t.tpl t.tpl", "$Z export t.tpl link.tpl", "$Z export link.tpl hard.tpl",
        "$Z export t.tpl - >>t.tpl", "$Z export - t.tpl <t.tpl", "$Z import t.txt t.txt",
        "$Z import link.txt t.txt --base t.tpl"}) {
    const ShellResult r = Sh(script);
    EXPECT_EQ(r.exitCode, 2) << script;
    EXPECT_TRUE(Contains(r.err, "is the same file as the input")) << script << r.err;
    EXPECT_EQ(folder.Read("t.tpl"), image) << script;
    EXPECT_EQ(folder.Read("t.txt"), text) << script;
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / "link.tpl"));
  }
  // The base may be the output: it is read whole before the output is written.
  Sh("cp t.tpl b.tpl");
  const ShellResult r = Sh("$Z import t.txt b.tpl --base b.tpl");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(folder.Read("b.tpl"), image);
  // Reading and writing the same terminal or null device is no conflict.
  EXPECT_EQ(Sh("$Z import - - </dev/null >/dev/null").exitCode, 9);
}

TEST_F(ScriptUse, ABaseThatFailsTheLoadChecksIsRefused) {
  std::string corrupted = image;
  corrupted[2045] = 0;  // the signature
  folder.Write("corrupted.tpl", corrupted);
  std::string full = image;
  for (int i = 0; i < 1968 - 175; ++i)
    full[i] = 'x';  // room for 175 key records only
  folder.Write("full.tpl", full);
  const struct {
    const char* base;
    int exitCode;
    const char* message;
  } cases[] = {{"corrupted.tpl", 4, "The template data file is corrupted !"},
               {"full.tpl", 5, "The key number is wrong"}};
  for (const auto& c : cases) {
    const ShellResult r = Sh(std::string("$Z import t.txt out.tpl --base ") + c.base);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.base;
    EXPECT_TRUE(Contains(r.err, c.message)) << c.base << r.err;
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "out.tpl")) << c.base;
  }
}

// Every usage error of every command exits 2 and does nothing, diff's too,
// whether it is found before the command is known or after. Without a
// keyboard here, a push or pull that went on would end with 10 or 13.
TEST_F(ScriptUse, UsageErrorsOfEveryCommandExitWithTwoAndDoNothing) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"$Z push t.tpl --model MT0230", "push takes --model only with --verify"},
      {"$Z pull p.tpl --model=MT0230", "pull takes no --model option"},
      {"$Z new n.tpl --base t.tpl", "new takes no --base option"},
      {"$Z check t.tpl --model MT0240", "check takes no --model option"},
      {"$Z export t.tpl n.txt --base t.tpl", "export takes no --base option"},
      {"$Z new n.tpl --x", "unknown option --x"},
      {"$Z new n.tpl --model", "--model needs a value"},
      {"$Z diff t.tpl t.tpl --bogus", "unknown option --bogus"},
      {"$Z diff t.tpl t.tpl --model", "--model needs a value"},
      {"$Z diff t.tpl t.tpl --json=1", "unknown option --json=1"},
      // A value is never the next option, nor empty: an empty variable the
      // shell leaves out must not make --verify the backup's name.
      {"BK=''; $Z push t.tpl --backup $BK --verify", "--backup needs a value, not the option"},
      {"$Z push t.tpl --backup '' --verify", "--backup needs a value, not an empty one"},
      {"$Z new n.tpl --model --json", "--model needs a value, not the option --json"},
      {"$Z diff t.tpl t.tpl --model=", "--model needs a value, not an empty one"},
      {"$Z import t.txt n.tpl --base --model MT0230", "--base needs a value, not the option"},
      // Options given twice are not "the last wins".
      {"$Z new n.tpl --model MT0230 --model=PX0480", "--model is given twice"},
      {"$Z pull p.tpl --device /dev/hidraw0 --device /dev/hidraw1", "--device is given twice"},
      {"$Z check t.tpl --json --json", "--json is given twice"},
      {"$Z push t.tpl --verify --verify", "--verify is given twice"},
      {"$Z push t.tpl --backup n.tpl --backup-dir .",
       "push takes --backup or --backup-dir, not both"},
      {"$Z push t.tpl --backup t.txt", "the backup <t.txt> exists"},
      // The options that choose and wait for a keyboard, and what goes together.
      {"$Z push t.tpl --device /dev/hidraw0 --serial A1",
       "push takes --device or --serial, not both"},
      {"$Z push t.tpl --all --serial A1", "push takes --all or --serial, not both"},
      {"$Z push t.tpl --all --backup n.tpl", "push takes --all or --backup, not both"},
      {"$Z pull p.tpl --quiet --progress", "pull takes --quiet or --progress, not both"},
      {"$Z diff t.tpl t.tpl --serial A1", "diff takes --serial only with --keyboard"},
      {"$Z diff t.tpl t.tpl --wait 5", "diff takes --wait only with --keyboard"},
      {"$Z pull p.tpl --all", "pull takes no --all option"},
      {"$Z list --wait 5", "list takes no --wait option"},
      {"$Z push t.tpl --wait 30s", "--wait needs a number of seconds from 0 to 86400, not 30s"},
      {"$Z push t.tpl --wait=-1", "--wait needs a number of seconds from 0 to 86400, not -1"},
      {"$Z pull - --json", "pull --json writes its document to standard output"},
      {"$Z push t.tpl --backup - --json", "push --json writes its document to standard output"},
      {"$Z push t.tpl --serial= --verify", "--serial needs a value, not an empty one"},
  };
  for (const Case& c : cases) {
    const ShellResult r = Sh(c.script);
    EXPECT_EQ(r.exitCode, 2) << c.script << "\n" << r.err;
    EXPECT_TRUE(Contains(r.err, std::string("zeph-cli: ") + c.message)) << c.script << "\n"
                                                                        << r.err;
    EXPECT_TRUE(r.out.empty()) << c.script;
    for (const char* name : {"n.tpl", "n.txt", "p.tpl", "--verify", "--json"})
      EXPECT_FALSE(std::filesystem::exists(folder.Path() / name)) << c.script;
    EXPECT_EQ(folder.Read("t.txt"), text) << c.script;
  }
  // A value that starts with -- is given as --name=value.
  ShellResult r = Sh("cp t.tpl ./--b.tpl && $Z import t.txt n.tpl --base=--b.tpl");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // --model=MODEL as well as --model MODEL, and -- before a name that starts with a dash.
  r = Sh("$Z new --model=MT0230 -- -m.tpl && $Z new m.tpl --model MT0230");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(folder.Read("-m.tpl"), folder.Read("m.tpl"));
  EXPECT_NE(folder.Read("-m.tpl"), image);
  r = Sh(
      "$Z export t.tpl n.txt --model=MT0230 && $Z import n.txt n.tpl --base=t.tpl --model=MT0230");
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

// push reads its template from standard input as the other commands do, and
// judges it before any keyboard is looked for.
TEST_F(ScriptUse, PushReadsTheTemplateFromStandardInput) {
  std::string corrupted = image;
  corrupted[2045] = 0;  // the signature
  folder.Write("corrupted.tpl", corrupted);
  const struct {
    const char* script;
    int exitCode;
    const char* message;
  } cases[] = {{"$Z push - < corrupted.tpl", 4, "The template data file is corrupted !"},
               {"cat t.txt | $Z push -", 3, "Unexpected file format."}};
  for (const auto& c : cases) {
    const ShellResult r = Sh(c.script);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.script << "\n" << r.err;
    EXPECT_TRUE(Contains(r.err, c.message)) << c.script << "\n" << r.err;
  }
}

TEST_F(ScriptUse, HugeAndEndlessInputsEndWithAMessage) {
  Sh("truncate -s 1G huge.txt");
  for (const char* script : {"$Z import /dev/zero o.tpl", "$Z import huge.txt o.tpl",
                             "yes K,x | $Z import - o.tpl", "$Z import - o.tpl < /dev/zero"}) {
    const ShellResult r = Sh(script);
    EXPECT_EQ(r.exitCode, 2) << script << r.err;
    EXPECT_TRUE(Contains(r.err, "is larger than 1048576 bytes: it is no text template.")) << r.err;
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "o.tpl"));
  }
}

TEST_F(ScriptUse, NoInputEndsTheProgramWithASignal) {
  Sh("mkdir folder && : > empty");
  for (const char* command : {"check", "dump", "export", "import"}) {
    const std::string output =
        std::string(command) == "export" || std::string(command) == "import" ? " o.out" : "";
    for (const char* input : {"/dev/zero", "/dev/null", "folder", "empty", "- </dev/zero"}) {
      const std::string script = std::string("$Z ") + command + " " + input + output;
      const ShellResult r = Sh(script);
      ASSERT_TRUE(r.exitCode.has_value()) << script << " did not end";
      // An exit code of the table, with the message of a failure or a warning.
      EXPECT_LE(*r.exitCode, 15) << script << r.err;
      EXPECT_FALSE(r.err.empty()) << script;
    }
  }
}

TEST_F(ScriptUse, HelpListsEveryCommandAndUsageErrorsGoToStandardError) {
  ShellResult r = Sh("$Z --help");
  EXPECT_EQ(r.exitCode, 0);
  for (const char* command : {"new", "check", "dump", "export", "import", "push", "pull"})
    EXPECT_TRUE(std::regex_search(r.out, std::regex(std::string("\n  ") + command + " [A-Z]")))
        << command;
  EXPECT_TRUE(Contains(r.out, "--version"));

  r = Sh("$Z");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.out.empty());
  EXPECT_TRUE(Contains(r.err, "Usage: zeph-cli"));
}

TEST_F(ScriptUse, VersionIsThePackagesVersion) {
  // The package's version is the newest entry of its changelog.
  const std::string changelog = test::ReadText(std::string(ZEPH_SOURCE_DIR) + "/debian/changelog");
  std::smatch match;
  ASSERT_TRUE(std::regex_search(changelog, match, std::regex("^zeph \\(([0-9.]+)\\) ")));
  const ShellResult r = Sh("$Z --version");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "zeph-cli " + match[1].str() + "\n");
}

TEST_F(ScriptUse, MessagesNameWhatIsWrong) {
  // MT0240 has 17 keys; its third position is key number 107 with the legend K3.
  std::string rows;
  for (int i = 1; i <= 17; ++i)
    rows += "K" + std::to_string(i) + (i == 3 ? ",a[Nope]\r\n" : ",x\r\n");
  folder.Write("wrong.txt", rows);
  folder.Write("cut.txt", "K1,a\r\nK2,b\r\nK3,c");
  folder.Write("long.txt", rows + "extra,row\r\n");
  const struct {
    const char* script;
    int exitCode;
    const char* message;
  } cases[] = {
      {"$Z import wrong.txt o.tpl --model MT0240", 6,
       "Wrong function word or scan code word!!\nline 3 of <wrong.txt>, key K3 (key number 107): "
       "a[Nope]\n"},
      {"$Z import cut.txt o.tpl --model MT0240", 9,
       "The number of rows in the text file is wrong\n<cut.txt> has 2 rows, MT0240 needs 17 (one "
       "per key); its last line has no line end and does not count\n"},
      {"$Z import - o.tpl --model 2017 < long.txt", 9,
       "The number of rows in the text file is wrong\nstandard input has 18 rows, MT0240 needs 17 "
       "(one per key)\n"},
      {"$Z import none.txt o.tpl", 2,
       "The text file: <none.txt> is NOT in the directory !! Error code = 2 (No such file or "
       "directory)\n"},
      {"$Z export t.tpl no/out.txt", 8,
       "The text file: <no/out.txt> can't be written !! Error code = 2 (No such file or "
       "directory)\n"},
      {"$Z new o.tpl --model PX9999", 2,
       "zeph-cli: unknown model PX9999; the models are PX0480, PX0410, PX0420, MT0250, MT0240, "
       "MT0230 or MT0260, or their type codes 2013 to 2019\n"},
  };
  for (const auto& c : cases) {
    const ShellResult r = Sh(c.script);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.script;
    EXPECT_EQ(r.err, c.message) << c.script;
  }
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "o.tpl"));
}

}  // namespace
}  // namespace zeph
