/*
 * Checks two version rules against fixed tables, then against the machine running the tests. The
 * tables hand EditorOsCode and UtilityVersionSupported made-up versions rather than the machine's
 * own. The last test feeds both functions what QueryOsVersion and ProbeWow64 report, so it holds
 * only on a recent enough NT.
 */
#include <gtest/gtest.h>

#include "link/OsCode.h"

namespace zeph {
namespace {

constexpr int k9x = kPlatformWin9x;
constexpr int kNt = kPlatformNt;

TEST(EditorOsCode, EveryRowOfTheTable) {
  struct Case {
    std::optional<OsVersion> version;
    Wow64Probe probe;
    int code;
  };
  const auto no = Wow64Probe::NotUnderWow64;
  const auto wow = Wow64Probe::UnderWow64;
  // The WOW64 probe matters only for some versions: NT 5.0 gives 4 either way, while 5.1 gives 5
  // without WOW64 and 6 with it. NT 7.0 and 10.0 give 0, like an unknown version.
  const Case cases[] = {
      {std::nullopt, no, 0},          {OsVersion{0, 5, 1}, wow, 0},  // neither 9x nor NT
      {OsVersion{3, 10, 0}, no, 0},   {OsVersion{k9x, 3, 95}, no, 1},
      {OsVersion{k9x, 4, 0}, wow, 1}, {OsVersion{k9x, 4, 10}, no, 2},
      {OsVersion{k9x, 4, 90}, no, 2}, {OsVersion{k9x, 5, 0}, no, 2},
      {OsVersion{kNt, 3, 51}, no, 3}, {OsVersion{kNt, 4, 0}, wow, 3},
      {OsVersion{kNt, 5, 0}, no, 4},  {OsVersion{kNt, 5, 0}, wow, 4},
      {OsVersion{kNt, 5, 1}, no, 5},  {OsVersion{kNt, 5, 1}, wow, 6},
      {OsVersion{kNt, 5, 2}, wow, 6}, {OsVersion{kNt, 6, 0}, no, 7},
      {OsVersion{kNt, 6, 3}, wow, 8}, {OsVersion{kNt, 7, 0}, wow, 0},
      {OsVersion{kNt, 10, 0}, no, 0}, {OsVersion{kNt, 10, 0}, wow, 0},
  };
  for (const Case& c : cases) {
    // Used only in the failure message; the call below still gets the empty optional.
    const OsVersion v = c.version.value_or(OsVersion{-1, -1, -1});
    EXPECT_EQ(EditorOsCode(c.version, c.probe), c.code)
        << v.platformId << " " << v.major << "." << v.minor << " wow64 "
        << (c.probe == Wow64Probe::UnderWow64);
  }
}

TEST(UtilityVersion, NtFromFivePointOne) {
  struct Case {
    std::optional<OsVersion> version;
    bool supported;
  };
  // Major decides before minor: 10.0 passes with minor 0, and 4.9 fails with minor 9. The platform
  // must also be NT, so 9x 5.1 fails.
  const Case cases[] = {
      {std::nullopt, false},         {OsVersion{kNt, 5, 0}, false}, {OsVersion{kNt, 4, 9}, false},
      {OsVersion{kNt, 5, 1}, true},  {OsVersion{kNt, 6, 0}, true},  {OsVersion{kNt, 10, 0}, true},
      {OsVersion{k9x, 5, 1}, false}, {OsVersion{0, 10, 0}, false},
  };
  for (const Case& c : cases) {
    const OsVersion v = c.version.value_or(OsVersion{-1, -1, -1});
    EXPECT_EQ(UtilityVersionSupported(c.version), c.supported)
        << v.platformId << " " << v.major << "." << v.minor;
  }
}

// This system never selects the keyboard-interface lookup and passes the
// utility's version test.
TEST(RunningSystem, IsACurrentNtWithTheHidLookup) {
  const std::optional<OsVersion> version = QueryOsVersion();
  // Must stop the test on failure, because the next line dereferences the version.
  ASSERT_TRUE(version.has_value());
  EXPECT_EQ(version->platformId, kPlatformNt);
  EXPECT_NE(ProbeWow64(), Wow64Probe::ProbeFailed);
  EXPECT_NE(EditorOsCode(version, ProbeWow64()), 6);
  EXPECT_TRUE(UtilityVersionSupported(version));
}

}  // namespace
}  // namespace zeph
