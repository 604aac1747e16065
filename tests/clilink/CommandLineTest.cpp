// zeph-cli's command line as scripts write it, against the simulated keyboard:
// what is wrong with it is told before any keyboard is looked for, --device
// names a keyboard however its path is spelt, and push in a script's
// background job reads standard input and ignores SIGINT as pull does.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "clilink/CliLinkFixture.h"

namespace zeph {
namespace {

bool Contains(const std::string& haystack, const std::string& needle) {
  return haystack.find(needle) != std::string::npos;
}

bool IsEmptyFolder(const std::filesystem::path& path) {
  return std::filesystem::is_empty(path);
}

using CommandLine = test::OldTemplateInKeyboard;

// Each of these would lose a backup, write unverified, or read the keyboard
// for 16 s only to fail afterwards. The keyboard drops package 3 of a write,
// as in a push that fails its verify; the lock folder stays empty while no
// keyboard is looked for.
TEST_F(CommandLine, WhatCannotWorkIsRefusedBeforeAnyKeyboardIsLookedFor) {
  WriteSim("serial=KB-1\ndrop_write_package=3\n");
  folder.Write("kept.tpl", "an earlier backup");
  std::filesystem::create_directory(folder.Path() / "backups");
  struct Case {
    const char* script;
    int exitCode;
    const char* message;
  };
  const Case cases[] = {
      // An empty variable left out by the shell: --verify would be the backup's name.
      {"BK=''; $Z push new.tpl --backup $BK --verify", 2,
       "zeph-cli: --backup needs a value, not the option --verify (write --backup=--verify for a "
       "value that starts with --) (see --help)\n"},
      {"BK=''; $Z push new.tpl --backup \"$BK\" --verify", 2,
       "zeph-cli: --backup needs a value, not an empty one (see --help)\n"},
      {"$Z push new.tpl --backup= --verify", 2, "--backup needs a value, not an empty one"},
      {"$Z push new.tpl --backup-dir= --verify", 2, "--backup-dir needs a value, not an empty one"},
      {"$Z pull p.tpl --device=", 2, "--device needs a value, not an empty one"},
      {"$Z push new.tpl --device /dev/hidraw-sim0 --device=driver", 2,
       "zeph-cli: --device is given twice (see --help)\n"},
      {"$Z push new.tpl --verify --verify", 2, "--verify is given twice"},
      {"$Z push new.tpl --backup b.tpl --backup-dir backups", 2,
       "push takes --backup or --backup-dir, not both"},
      // A backup never replaces a file.
      {"$Z push new.tpl --backup kept.tpl --verify", 2,
       "zeph-cli: the backup <kept.tpl> exists; a backup never replaces a file: name a new one, "
       "or a folder with --backup-dir; nothing was read or written\n"},
      // Outputs that cannot be written.
      {"$Z push new.tpl --backup missing/b.tpl", 8, "The file <missing/b.tpl> can't be saved"},
      {"$Z push new.tpl --backup-dir missing --verify", 8,
       "zeph-cli: no backup can be saved in the folder <missing> (No such file or directory); "
       "nothing was read or written\n"},
      {"$Z push new.tpl --backup-dir kept.tpl", 8, "(Not a directory)"},
      {"$Z pull missing/p.tpl", 8, "The file <missing/p.tpl> can't be saved"},
      {"$Z pull backups", 8, "The file <backups> can't be saved"},
  };
  for (const Case& c : cases) {
    const Result r = Sh(c.script);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.script << "\n" << r.errors;
    EXPECT_TRUE(Contains(r.errors, c.message)) << c.script << "\n" << r.errors;
    EXPECT_EQ(r.output, "") << c.script;
    EXPECT_TRUE(IsEmptyFolder(folder.Path() / "locks")) << c.script << ": a keyboard was opened";
    std::filesystem::remove_all(folder.Path() / "locks");
    std::filesystem::create_directory(folder.Path() / "locks");
    EXPECT_TRUE(folder.Read("mem.bin") == oldImage) << c.script << ": the keyboard was written";
    folder.Write("mem.bin", oldImage);
    EXPECT_EQ(folder.Read("kept.tpl"), "an earlier backup") << c.script;
    EXPECT_TRUE(IsEmptyFolder(folder.Path() / "backups")) << c.script;
    for (const char* name : {"--verify", "b.tpl", "p.tpl"}) {
      EXPECT_FALSE(Has(name)) << c.script << " wrote " << name;
      std::filesystem::remove(folder.Path() / name);
    }
  }
}

// The system lists the node by its plain absolute path; a path spelt another
// way names the same keyboard, under the same lock. The node is one this user
// may not open: exit code 11, where a path the system does not list is 10.
TEST_F(CommandLine, DevicePathsAreComparedInTheirPlainForm) {
  const std::filesystem::path here = std::filesystem::canonical(folder.Path());
  WriteSim("device=" + (here / "hidraw0").string() + " 0d3d 0480 denied PX0480U\n");
  std::filesystem::create_directory(folder.Path() / "sub");
  for (const std::string& device :
       {std::string("./hidraw0"), std::string("hidraw0"), std::string("sub/../hidraw0"),
        here.string() + "//hidraw0", here.string() + "/./hidraw0"}) {
    const Result r = Cli({"pull", "p.tpl", "--device", device});
    EXPECT_EQ(r.exitCode, 11) << device << "\n" << r.errors;
    EXPECT_TRUE(Contains(r.errors, (here / "hidraw0").string())) << device << "\n" << r.errors;
    EXPECT_FALSE(Has("p.tpl"));
  }
}

// A script's background job starts with SIGINT ignored, so that Ctrl+C at the
// terminal stops only the script's foreground: push keeps ignoring it during
// the write, as pull does during its read, and the write completes. The
// template comes from standard input, as for the other commands.
TEST_F(CommandLine, PushInABackgroundJobReadsStandardInputAndIgnoresSigint) {
  WriteSim("");
  const Result r = Sh("$Z push - < new.tpl & job=$!; sleep 4; kill -INT $job; wait $job");
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_EQ(r.errors, "");
  EXPECT_EQ(folder.Read("mem.bin"), newImage);
}

}  // namespace
}  // namespace zeph
