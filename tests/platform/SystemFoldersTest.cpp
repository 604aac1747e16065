// The settings and data folders as the system's conventions name them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/SystemFolders.h"
#include "support/ScopedEnvironment.h"

namespace zeph {
namespace {

using test::ScopedEnvironment;

TEST(FolderList, AbsoluteEntriesInOrderWithoutTrailingSlashes) {
  struct Case {
    const char* list;
    std::vector<std::string> folders;
  };
  // In the third row the entries are "share", "/b", "", "./c" and "/a", of which the two absolute
  // ones remain. The fourth row ends with no folder at all: the fallback replaces an empty list
  // only, not one whose entries were all dropped. The root folder keeps its slash, since nothing
  // would be left without it.
  const Case cases[] = {
      // Empty means the fallback.
      {"", {"/usr/local/share", "/usr/share"}},
      {"/data/a:/data/b/", {"/data/a", "/data/b"}},
      // Relative and empty entries would depend on the working folder.
      {"share:/b::./c:/a", {"/b", "/a"}},
      {"share:.", {}},
      {"/", {"/"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    EXPECT_EQ(FolderList(c.list, "/usr/local/share:/usr/share"), c.folders);
  }
}

TEST(SystemFolders, TheEnvironmentOrTheStandardFolders) {
  {
    ScopedEnvironment data("XDG_DATA_DIRS", "");
    ScopedEnvironment config("XDG_CONFIG_DIRS", "");
    EXPECT_EQ(SystemDataFolders(), (std::vector<std::string>{"/usr/local/share", "/usr/share"}));
    EXPECT_EQ(SystemConfigFolders(), std::vector<std::string>{"/etc/xdg"});
  }
  // Set variables replace the standard folders and pass the same filter: "rel" is dropped and
  // "/d2/" loses its slash.
  ScopedEnvironment data("XDG_DATA_DIRS", "/d1:rel:/d2/");
  ScopedEnvironment config("XDG_CONFIG_DIRS", "/etc/shop:/etc/xdg");
  EXPECT_EQ(SystemDataFolders(), (std::vector<std::string>{"/d1", "/d2"}));
  EXPECT_EQ(SystemConfigFolders(), (std::vector<std::string>{"/etc/shop", "/etc/xdg"}));
}

TEST(SystemFolders, TheUsersSettingsFolderIsAnAbsolutePathOrNone) {
  struct Case {
    const char* configHome;
    const char* home;
    const char* folder;
  };
  // An empty or relative XDG_CONFIG_HOME gives way to .config under HOME. When HOME isn't absolute
  // either, the result is an empty string.
  const Case cases[] = {
      {"/cfg", "/home/u", "/cfg"},
      {"", "/home/u", "/home/u/.config"},
      {"relative", "/home/u", "/home/u/.config"},
      {"", "relative", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.configHome) + " | " + c.home);
    ScopedEnvironment configHome("XDG_CONFIG_HOME", c.configHome);
    ScopedEnvironment home("HOME", c.home);
    EXPECT_EQ(UserConfigFolder(), c.folder);
  }
}

}  // namespace
}  // namespace zeph
