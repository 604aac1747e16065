// The settings file as the editor finds it: something other than its own
// settings there is neither waited on nor replaced.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "editor/shell/ProfileSettings.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace zeph::test {
namespace {

// Puts an unsuitable file at the settings path, then reads and writes one value through
// ProfileSettings. The read must fall back to its default, the written value must hold in memory,
// and the file must keep its type and size. The FIFO case would hang the test if the file were
// opened for a plain blocking read, as no writer ever comes.
TEST(ProfileSettingsFile, OnlyARegularFileOfSettingsSizeIsReadOrReplaced) {
  const struct {
    const char* what;
    void (*make)(const std::string& path);
    const char* why;
  } cases[] = {
      {"FIFO without a writer",
       [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
       "Not a regular file"},
      {"too large",
       [](const std::string& path) {
         // The valid Value=5 comes first, so a reader that took only the start of the file would
         // return 5 instead of the default 7. The filler alone is kMaxFileBytes long, so the
         // header pushes the file over the limit.
         std::ofstream(path) << "[Section]\nValue=5\n"
                             << std::string(ProfileSettings::kMaxFileBytes, '#');
       },
       "File too large"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const ScopedEnvironment home("XDG_CONFIG_HOME", folder / "config");
    const std::string path = ProfileSettings::FilePath();
    // Neither mkfifo nor ofstream creates missing parent folders.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    c.make(path);
    const auto before = std::filesystem::status(path);
    // Only a regular file has its size taken, because file_size throws for a FIFO.
    const auto size =
        before.type() == std::filesystem::file_type::regular ? std::filesystem::file_size(path) : 0;

    testing::internal::CaptureStderr();
    ProfileSettings settings;
    EXPECT_EQ(settings.ReadInt("Section", "Value", 7), 7);
    settings.WriteInt("Section", "Value", 3);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(settings.ReadInt("Section", "Value", 7), 3) << "kept for this run";
    EXPECT_NE(errors.find("ZEPH: the settings could not be read from " + path + ": " + c.why),
              std::string::npos)
        << errors;
    EXPECT_EQ(std::filesystem::status(path).type(), before.type());
    if (before.type() == std::filesystem::file_type::regular) {
      EXPECT_EQ(std::filesystem::file_size(path), size);
    }
  }
}

}  // namespace
}  // namespace zeph::test
