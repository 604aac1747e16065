// Where "Load Default" finds the model's default text template.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "texttemplates/DefaultTextTemplateSearch.h"

namespace zeph {
namespace {

using test::TempFolder;

TEST(DefaultTextTemplateDataFolders, InstallationFirstThenTheSystemsDataFolders) {
  struct Case {
    const char* programPath;
    std::vector<std::string> dataFolders;
    std::vector<std::string> folders;
  };
  const Case cases[] = {
      {"/opt/zeph/bin/ZEPH",
       {"/usr/local/share", "/usr/share"},
       {"/opt/zeph/bin/../share/zeph/texttemplates", "/usr/local/share/zeph/texttemplates",
        "/usr/share/zeph/texttemplates"}},
      {"/usr/bin/ZEPH", {}, {"/usr/bin/../share/zeph/texttemplates"}},
      // Without the program's path only the system's folders are left.
      {"", {"/x"}, {"/x/zeph/texttemplates"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.programPath);
    EXPECT_EQ(DefaultTextTemplateDataFolders(c.programPath, c.dataFolders), c.folders);
  }
}

TEST(LocateDefaultTextTemplate, StartUpFolderFirstThenDataFoldersInOrder) {
  TempFolder root;
  const std::string start = root / "start";
  const std::vector<std::string> data = {root / "data1", root / "data2"};
  // Where each model's file lies: PX0480 (2013) everywhere, MT0230 (2018) in
  // both data folders, MT0250 (2016) in the second only, MT0260 (2019) in none;
  // a folder named like PX0410's file (2014) is no file.
  const auto put = [](const std::string& folder, const char* name) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/" + name) << "x\n";
  };
  put(start, "PX0480.txt");
  for (const std::string& folder : data) {
    put(folder, "PX0480.txt");
    put(folder, "MT0230.txt");
  }
  put(data[1], "MT0250.txt");
  std::filesystem::create_directories(start + "/PX0410.txt");
  put(data[1], "PX0410.txt");

  struct Case {
    int typeCode;
    std::string path;
  };
  const Case cases[] = {
      {2013, start + "/PX0480.txt"},
      {2018, data[0] + "/MT0230.txt"},
      {2016, data[1] + "/MT0250.txt"},
      {2014, data[1] + "/PX0410.txt"},
      // Missing everywhere: the start-up folder's path, which the failure names.
      {2019, start + "/MT0260.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typeCode);
    EXPECT_EQ(LocateDefaultTextTemplate(start, c.typeCode, data), c.path);
  }
  // No data folders at all: today's single place.
  EXPECT_EQ(LocateDefaultTextTemplate(start, 2018, {}), start + "/MT0230.txt");
}

}  // namespace
}  // namespace zeph
