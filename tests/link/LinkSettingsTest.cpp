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

TEST(LinkSettingsParse, LinesAndValues) {
  struct Case {
    const char* text;
    std::uint16_t vendorId;
    std::uint16_t productId;
    const char* socket;
  };
  // Start: vendor 0x1111, product 0x2222, socket "/s".
  const Case cases[] = {
      {"VendorId=0x0D3D", 0x0D3D, 0x2222, "/s"},
      {"VendorId=abcd\nProductId=0X00ff", 0xABCD, 0x00FF, "/s"},
      {"  ProductId =  480 \r\n", 0x1111, 0x0480, "/s"},
      {"VendorId=FFFF", 0xFFFF, 0x2222, "/s"},
      {"VendorId=10000", 0x1111, 0x2222, "/s"},
      {"VendorId=0x", 0x1111, 0x2222, "/s"},
      {"VendorId=", 0x1111, 0x2222, "/s"},
      {"VendorId=12g4", 0x1111, 0x2222, "/s"},
      {"VendorId=-1", 0x1111, 0x2222, "/s"},
      {"VendorId 0x1234", 0x1111, 0x2222, "/s"},
      {"vendorid=0x1234", 0x1111, 0x2222, "/s"},
      {"# VendorId=0x1234\n; ProductId=0x1234\n\n", 0x1111, 0x2222, "/s"},
      {"Colour=blue\nDriverSocket=/run/pk.sock", 0x1111, 0x2222, "/run/pk.sock"},
      {"DriverSocket=", 0x1111, 0x2222, "/s"},
      {"DriverSocket=/a=b", 0x1111, 0x2222, "/a=b"},
      {"VendorId=1\nVendorId=2", 0x0002, 0x2222, "/s"},
  };
  for (const Case& c : cases) {
    LinkSettings settings{0x1111, 0x2222, "/s", ""};
    ParseLinkSettings(c.text, settings);
    EXPECT_EQ(settings.vendorId, c.vendorId) << c.text;
    EXPECT_EQ(settings.productId, c.productId) << c.text;
    EXPECT_EQ(settings.driverSocket, c.socket) << c.text;
  }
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

TEST_F(LinkSettingsLoad, FirstSystemFileThenTheUsersFile) {
  Write("sys1", "ProductId=0x0001\nDriverSocket=/sys1.sock");
  Write("sys2", "VendorId=0x0002\nProductId=0x0002");
  Write("user", "DriverSocket=/user.sock");
  std::filesystem::create_directories(folder.Path() / "empty");
  ScopedEnvironment dirs("XDG_CONFIG_DIRS",
                         "relative:" + Dir("empty") + "::" + Dir("sys1") + ":" + Dir("sys2"));
  ScopedEnvironment home("XDG_CONFIG_HOME", Dir("user"));

  const LinkSettings settings = LoadLinkSettings();
  EXPECT_EQ(settings.vendorId, DefaultLinkSettings().vendorId);  // sys2 is never read
  EXPECT_EQ(settings.productId, 0x0001);
  EXPECT_EQ(settings.driverSocket, "/user.sock");
}

TEST_F(LinkSettingsLoad, UserFileFallsBackToHomeConfig) {
  Write("home/.config", "VendorId=0x0BAD");
  ScopedEnvironment dirs("XDG_CONFIG_DIRS", Dir("none"));
  ScopedEnvironment configHome("XDG_CONFIG_HOME", "");
  ScopedEnvironment home("HOME", Dir("home"));
  LinkSettings expected = DefaultLinkSettings();
  expected.vendorId = 0x0BAD;
  const LinkSettings settings = LoadLinkSettings();
  EXPECT_EQ(settings.vendorId, expected.vendorId);
  EXPECT_EQ(settings.productId, expected.productId);
  EXPECT_EQ(settings.driverSocket, expected.driverSocket);
}

// Nothing but a regular file of a settings file's size is read, and reading
// never waits: the next folder's file is taken instead.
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
    std::vector<std::string> files;
    EXPECT_EQ(LoadLinkSettings(&files).vendorId, 0x0002);
    EXPECT_EQ(files, std::vector<std::string>{each / "sys2/zeph/link.conf"});
  }
}

}  // namespace
}  // namespace zeph
