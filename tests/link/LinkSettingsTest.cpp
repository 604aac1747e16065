#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "link/LinkSettings.h"
#include "tests/support/TempFolder.h"

namespace zeph {
namespace {

// A settings file of five lines; each case puts its own text in place of one
// of them.
class LinkSettingsParse : public ::testing::Test {
 protected:
  static constexpr const char* kFile = "/etc/xdg/zeph/link.conf";
  std::vector<std::string> lines = {"# the shop's keyboards", "VendorId=0x1234", "ProductId=5678",
                                    "DriverSocket=/run/a.sock", "LockFolder=/run/locks"};
};

TEST_F(LinkSettingsParse, CommentsBlanksAndValues) {
  struct Case {
    int line;  // the line replaced, from 1
    const char* text;
    std::uint16_t vendorId;
    std::uint16_t productId;
    const char* socket;
    const char* lockFolder;
    int problemLine;      // 0: nothing is reported
    const char* problem;  // what is reported, without the place
  };
  // Before the file: vendor 0x1111, product 0x2222, socket "/s", locks "/l"; a
  // line that is not applied leaves the value from before it.
  const Case cases[] = {
      // Comments: a whole line, or from a '#' or ';' after a blank.
      {1, "   # indented", 0x1234, 0x5678, "/run/a.sock", "/run/locks", 0, ""},
      {1, "; VendorId=0x0001", 0x1234, 0x5678, "/run/a.sock", "/run/locks", 0, ""},
      {2, "VendorId=0d3d  # note", 0x0D3D, 0x5678, "/run/a.sock", "/run/locks", 0, ""},
      {2, "VendorId=0d3d\t; note", 0x0D3D, 0x5678, "/run/a.sock", "/run/locks", 0, ""},
      {5, "LockFolder=/x ; note", 0x1234, 0x5678, "/run/a.sock", "/x", 0, ""},
      {4, "DriverSocket=/run/pk#2.sock # second", 0x1234, 0x5678, "/run/pk#2.sock", "/run/locks", 0,
       ""},
      // Blanks around names and values, and a CR of a file written on Windows.
      {3, "  ProductId =  480 \t ", 0x1234, 0x0480, "/run/a.sock", "/run/locks", 0, ""},
      {4, "DriverSocket=/run/b.sock\r", 0x1234, 0x5678, "/run/b.sock", "/run/locks", 0, ""},
      {4, "DriverSocket=/a=b", 0x1234, 0x5678, "/a=b", "/run/locks", 0, ""},
      {2, "VendorId=FFFF", 0xFFFF, 0x5678, "/run/a.sock", "/run/locks", 0, ""},
      // Bad values.
      {2, "VendorId=zzzz", 0x1111, 0x5678, "/run/a.sock", "/run/locks", 2,
       "VendorId takes a hex number from 0 to ffff, not \"zzzz\""},
      {2, "VendorId=10000", 0x1111, 0x5678, "/run/a.sock", "/run/locks", 2,
       "VendorId takes a hex number from 0 to ffff, not \"10000\""},
      {3, "ProductId=0x", 0x1234, 0x2222, "/run/a.sock", "/run/locks", 3,
       "ProductId takes a hex number from 0 to ffff, not \"0x\""},
      {3, "ProductId=-1", 0x1234, 0x2222, "/run/a.sock", "/run/locks", 3,
       "ProductId takes a hex number from 0 to ffff, not \"-1\""},
      {2, "VendorId=  # none", 0x1111, 0x5678, "/run/a.sock", "/run/locks", 2,
       "VendorId takes a hex number from 0 to ffff, not \"\""},
      {2, "VendorId=#0d3d", 0x1111, 0x5678, "/run/a.sock", "/run/locks", 2,
       "VendorId takes a hex number from 0 to ffff, not \"#0d3d\""},
      {4, "DriverSocket=", 0x1234, 0x5678, "/s", "/run/locks", 4,
       "DriverSocket takes an absolute path, not \"\""},
      {5, "LockFolder=run/lock", 0x1234, 0x5678, "/run/a.sock", "/l", 5,
       "LockFolder takes an absolute path, not \"run/lock\""},
      // Unknown names, names in the wrong case, and lines without '='.
      {1, "Colour=blue", 0x1234, 0x5678, "/run/a.sock", "/run/locks", 1,
       "unknown setting \"Colour\" (the settings are VendorId, ProductId, DriverSocket and "
       "LockFolder)"},
      {2, "vendorid=0d3d", 0x1111, 0x5678, "/run/a.sock", "/run/locks", 2,
       "unknown setting \"vendorid\" (the settings are VendorId, ProductId, DriverSocket and "
       "LockFolder)"},
      {2, "VendorId 0d3d", 0x1111, 0x5678, "/run/a.sock", "/run/locks", 2, "expected Name=value"},
      {5, "LockFolder ; =/x", 0x1234, 0x5678, "/run/a.sock", "/l", 5, "expected Name=value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> file = lines;
    file[c.line - 1] = c.text;
    std::string text;
    for (const std::string& line : file)
      text += line + "\n";
    LinkSettings settings{0x1111, 0x2222, "/s", "/l"};
    const std::vector<LinkSettingsProblem> problems = ParseLinkSettings(text, kFile, settings);
    EXPECT_EQ(settings.vendorId, c.vendorId);
    EXPECT_EQ(settings.productId, c.productId);
    EXPECT_EQ(settings.driverSocket, c.socket);
    EXPECT_EQ(settings.lockFolder, c.lockFolder);
    if (c.problemLine == 0) {
      EXPECT_TRUE(problems.empty()) << problems.front().what;
      continue;
    }
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file, kFile);
    EXPECT_EQ(problems[0].line, c.problemLine);
    EXPECT_EQ(problems[0].what, c.problem);
  }
}

// Every line that is not applied is told in order, with its place; the lines
// after it still apply, and the last line that names a setting wins.
TEST_F(LinkSettingsParse, EachProblemIsToldWithItsPlace) {
  LinkSettings settings{0x1111, 0x2222, "/s", "/l"};
  const std::vector<LinkSettingsProblem> problems = ParseLinkSettings(
      "VendorId=zzzz\r\n\r\nnonsense\r\nVendorId=1\r\nVendorId=2\r\n", kFile, settings);
  EXPECT_EQ(settings.vendorId, 0x0002);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(LinkSettingsProblemText(problems[0]),
            "/etc/xdg/zeph/link.conf:1: VendorId takes a hex number from 0 to ffff, not "
            "\"zzzz\"; the line is not applied");
  EXPECT_EQ(LinkSettingsProblemText(problems[1]),
            "/etc/xdg/zeph/link.conf:3: expected Name=value; the line is not applied");
}

// Sets the variables for one test and puts the old values back.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name))
      old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class LinkSettingsLoad : public ::testing::Test {
 protected:
  void Write(const std::string& dir, const std::string& text) {
    std::filesystem::create_directories(folder.Path() / dir / "zeph");
    folder.Write(dir + "/zeph/link.conf", text);
  }
  std::string Dir(const std::string& name) { return folder / name; }

  test::TempFolder folder;
};

// The folders of XDG_CONFIG_DIRS are the more important the earlier they are
// named, and the user's file is the most important: each setting comes from
// the most important file that names it, whatever the others say.
TEST_F(LinkSettingsLoad, EachSettingFromTheMostImportantFileThatNamesIt) {
  Write("sys1", "ProductId=0x0001\nDriverSocket=/sys1.sock");
  Write("sys2", "VendorId=0x0002\nProductId=0x0002\nLockFolder=/sys2");
  Write("user", "DriverSocket=/user.sock\nVendorId=0xzz");
  std::filesystem::create_directories(folder.Path() / "empty");
  ScopedEnvironment dirs("XDG_CONFIG_DIRS", "relative:" + Dir("empty") + "::" + Dir("sys1") + ":" +
                                                Dir("sys2") + ":" + Dir("sys1"));
  ScopedEnvironment home("XDG_CONFIG_HOME", Dir("user"));

  const LoadedLinkSettings loaded = LoadLinkSettings();
  EXPECT_EQ(loaded.settings.vendorId, 0x0002);
  EXPECT_EQ(loaded.settings.productId, 0x0001);
  EXPECT_EQ(loaded.settings.driverSocket, "/user.sock");
  EXPECT_EQ(loaded.settings.lockFolder, "/sys2");
  // Applied from the least important on; a folder named twice counts once,
  // where it is most important.
  EXPECT_EQ(loaded.files, (std::vector<std::string>{Dir("sys2") + "/zeph/link.conf",
                                                    Dir("sys1") + "/zeph/link.conf",
                                                    Dir("user") + "/zeph/link.conf"}));
  ASSERT_EQ(loaded.problems.size(), 1u);
  EXPECT_EQ(loaded.problems[0].file, Dir("user") + "/zeph/link.conf");
  EXPECT_EQ(loaded.problems[0].line, 2);
}

TEST_F(LinkSettingsLoad, UserFileFallsBackToHomeConfig) {
  Write("home/.config", "VendorId=0x0BAD");
  ScopedEnvironment dirs("XDG_CONFIG_DIRS", Dir("none"));
  ScopedEnvironment configHome("XDG_CONFIG_HOME", "");
  ScopedEnvironment home("HOME", Dir("home"));
  LinkSettings expected = DefaultLinkSettings();
  expected.vendorId = 0x0BAD;
  const LinkSettings settings = LoadLinkSettings().settings;
  EXPECT_EQ(settings.vendorId, expected.vendorId);
  EXPECT_EQ(settings.productId, expected.productId);
  EXPECT_EQ(settings.driverSocket, expected.driverSocket);
}

// Nothing but a regular file of a settings file's size is read, and reading
// never waits: the file is told as passed over and the other folder's file
// applies.
TEST_F(LinkSettingsLoad, OnlyARegularFileOfASettingsFilesSizeIsRead) {
  struct Case {
    const char* what;
    void (*make)(const std::filesystem::path& file);
  };
  const Case cases[] = {
      {"folder", [](const std::filesystem::path& file) { create_directory(file); }},
      {"FIFO without a writer",
       [](const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
      {"link to an endless device",
       [](const std::filesystem::path& file) { create_symlink("/dev/zero", file); }},
      {"too large",
       [](const std::filesystem::path& file) {
         std::ofstream(file) << "VendorId=0x0001\n" << std::string(kMaxLinkSettingsBytes, '#');
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder each;
    std::filesystem::create_directories(each.Path() / "sys1" / "zeph");
    c.make(each.Path() / "sys1" / "zeph" / "link.conf");
    std::filesystem::create_directories(each.Path() / "sys2" / "zeph");
    each.Write("sys2/zeph/link.conf", "VendorId=0x0002");
    ScopedEnvironment dirs("XDG_CONFIG_DIRS", (each / "sys1") + ":" + (each / "sys2"));
    ScopedEnvironment configHome("XDG_CONFIG_HOME", each / "nobody");
    const LoadedLinkSettings loaded = LoadLinkSettings();
    EXPECT_EQ(loaded.settings.vendorId, 0x0002);
    EXPECT_EQ(loaded.files, std::vector<std::string>{each / "sys2/zeph/link.conf"});
    ASSERT_EQ(loaded.problems.size(), 1u);
    EXPECT_EQ(loaded.problems[0].file, each / "sys1/zeph/link.conf");
    EXPECT_EQ(loaded.problems[0].line, 0);
  }
}

}  // namespace
}  // namespace zeph
