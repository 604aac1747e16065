/*
 * Checks that ProgramPath gives the absolute path of the running executable, here the test program
 * test_platform itself.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ProgramPath.h"

namespace zeph {
namespace {

TEST(ProgramPath, NamesThisTestProgramsFile) {
  const std::filesystem::path path = ProgramPath();
  ASSERT_TRUE(path.is_absolute()) << path;
  EXPECT_EQ(path.filename(), "test_platform");
  EXPECT_TRUE(std::filesystem::is_regular_file(path));
}

}  // namespace
}  // namespace zeph
