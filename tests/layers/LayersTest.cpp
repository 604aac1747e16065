/*
 * Runs the layer check on the project itself and on small trees written for the purpose. The
 * project tests need the source folder the build passes in and fail when its includes and its
 * layer map disagree. The table test writes each case's files into a temporary folder, feeds the
 * map from a string and compares the problems word for word, so a changed message in the checker
 * or the map parser has to be changed here too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "layers/IncludeScan.h"
#include "layers/LayerCheck.h"
#include "support/TempFolder.h"

namespace zeph::layers {
namespace {

namespace fs = std::filesystem;
using ::testing::UnorderedElementsAreArray;

// The test programs, benchmarks and fuzz targets use every layer.
const std::set<std::string> kNotLayers{"tests", "bench", "fuzz"};

std::string Lines(const std::vector<std::string>& problems) {
  std::string text;
  for (const std::string& problem : problems)
    text += problem + "\n";
  return text;
}

TEST(ProjectLayers, EveryIncludeFollowsTheLayerMap) {
  const fs::path root = ZEPH_SOURCE_DIR;
  std::ifstream map(root / "docs" / "layers.txt");
  // Without this stop an unreadable map would be parsed as an empty one, and each source folder
  // would be reported as having no line.
  ASSERT_TRUE(map) << "docs/layers.txt cannot be read";
  const std::vector<std::string> problems = CheckLayers(root, map, kNotLayers);
  EXPECT_TRUE(problems.empty()) << Lines(problems);
}

// Guards the test above: a scan that found no files would report no wrong includes and pass.
TEST(ProjectLayers, TheScanReadsTheProjectButNotItsTests) {
  const IncludeScan scan = ScanIncludes(ZEPH_SOURCE_DIR, kNotLayers);
  bool sawCli = false;
  for (const SourceFile& file : scan.files) {
    sawCli = sawCli || file.path == "cli/main.cpp";
    // rfind from position 0 gives 0 only if the folder's name begins with "tests".
    EXPECT_NE(file.folder.rfind("tests", 0), 0u) << file.path;
  }
  EXPECT_TRUE(sawCli);
}

// A small source tree, the layer map to hold it against and the problems expected; an empty list
// means the tree must pass.
struct LayerCase {
  const char* name;
  const char* map;
  std::vector<std::pair<std::string, std::string>> files;
  std::vector<std::string> problems;
};

const LayerCase kCases[] = {
    {"arrows down, also through a layer, beside the file and to a generated header",
     "a: b\nb: c\nc:\n",
     {{"a/x.cpp", "#include \"a/x.h\"\n#include \"b/y.h\"\n#include \"c/z.h\"\n"},
      {"a/x.h", "#include \"x2.h\"\n"},
      {"a/x2.h", ""},
      {"b/y.h", "#include \"c/Generated.h\"\n"},
      {"c/z.h", "#include <vector>\n"}},
     {}},
    {"an arrow that the map does not have",
     "a: b\nb:\nc:\n",
     {{"a/x.cpp", "// start\n  #  include \"c/z.h\"\n"}, {"c/z.h", ""}},
     {"a/x.cpp:2: a -> c is not an arrow of the layer map"}},
    {"an arrow up closes a circle",
     "a: b\nb:\n",
     {{"a/x.cpp", "#include \"b/y.h\"\n"}, {"b/y.h", "#include \"a/x.h\"\n"}, {"a/x.h", ""}},
     {"b/y.h:1: b -> a is not an arrow of the layer map",
      "circle of includes: a -> b -> a (a -> b at a/x.cpp:1, b -> a at b/y.h:1)"}},
    {"a subfolder is a layer of its own",
     "a:\na/wx: a\n",
     {{"a/wx/w.cpp", "#include \"a/x.h\"\n"},
      {"a/x.h", "#include \"a/wx/w.h\"\n"},
      {"a/wx/w.h", ""}},
     {"a/x.h:1: a -> a/wx is not an arrow of the layer map",
      "circle of includes: a -> a/wx -> a (a -> a/wx at a/x.h:1, a/wx -> a at a/wx/w.cpp:1)"}},
    {"a source folder without a line",
     "a:\n",
     {{"a/x.cpp", ""}, {"d/e/z.cpp", ""}, {"d/e/z.h", ""}},
     {"d/e/z.cpp: folder d/e has no line in the layer map"}},
    {"tests, build and hidden folders are not layers",
     "a:\n",
     {{"a/x.cpp", ""},
      {"tests/t.cpp", "#include \"a/x.h\"\n"},
      {"out/CMakeCache.txt", ""},
      {"out/gen.cpp", "#include \"a/x.h\"\n"},
      {".cache/c.cpp", ""}},
     {}},
    {"the system's headers only in platform/ and sim/",
     "a:\nplatform:\nplatform/posix: platform\nsim:\n",
     {{"a/x.cpp", "#include <vector>\n#include <unistd.h>\n#include <wx/wx.h>\n"},
      {"a/y.h", "  # include <sys/stat.h>\n"},
      {"platform/posix/p.cpp", "#include <fcntl.h>\n#include <sys/file.h>\n"},
      {"platform/q.cpp", "#include <signal.h>\n"},
      {"sim/s.cpp", "#include <poll.h>\n"}},
     {"a/x.cpp:2: <unistd.h> is the system's: only platform/ and sim/ include it",
      "a/y.h:1: <sys/stat.h> is the system's: only platform/ and sim/ include it"}},
    {"a circle in the map itself",
     "# layers\na: b\nb: c # below\nc: a\n",
     {{"a/x.cpp", ""}},
     {"circle in the layer map: a -> b -> c -> a"}},
    {"lines the map cannot hold",
     "a: b\nb\nc: z\nc:\n",
     {{"a/x.cpp", ""}},
     {"line 2: expected \"folder: folders below\"", "line 4: c has a line already",
      "line 1: b is named below a folder but has no line of its own",
      "line 3: z is named below a folder but has no line of its own"}},
};

TEST(LayerCheck, FindsEveryWrongArrowCircleAndMapLine) {
  for (const LayerCase& layerCase : kCases) {
    SCOPED_TRACE(layerCase.name);
    // Made anew for each case, so files of one case cannot turn up in the scan of the next.
    test::TempFolder root;
    for (const auto& [path, text] : layerCase.files) {
      // The folders on the way to the file are made before it is written.
      fs::create_directories((root.Path() / path).parent_path());
      root.Write(path, text);
    }
    std::istringstream map(layerCase.map);
    EXPECT_THAT(CheckLayers(root.Path(), map, kNotLayers),
                UnorderedElementsAreArray(layerCase.problems));
  }
}

}  // namespace
}  // namespace zeph::layers
