/*
 * Gathers the problems of a source tree measured against its layer map. The map is parsed and
 * searched for circles first, then the tree is scanned and its folders, quoted includes and angle
 * includes are checked. The includes also build a graph of folders, which goes through the same
 * circle search as the map. Problems do not stop the run, so one call reports them together.
 */
#include "layers/LayerCheck.h"

#include <map>
#include <utility>

#include "layers/FolderCircles.h"
#include "layers/IncludeScan.h"
#include "layers/LayerMap.h"

namespace zeph::layers {
namespace {

std::string Arrow(const std::string& from, const std::string& to) {
  return from + " -> " + to;
}

// The circle must not be empty, as front() is read first.
std::string CircleText(const std::vector<std::string>& circle) {
  std::string text = circle.front();
  for (std::size_t i = 1; i < circle.size(); ++i)
    text += " -> " + circle[i];
  return text;
}

// The operating system's own headers, as against the language's and the
// libraries' (the toolkit, hidapi): POSIX, Linux and Windows.
bool IsSystemHeader(const std::string& header) {
  static const std::set<std::string> kHeaders{"unistd.h", "fcntl.h",   "signal.h",  "poll.h",
                                              "spawn.h",  "dlfcn.h",   "pwd.h",     "grp.h",
                                              "dirent.h", "termios.h", "windows.h", "winsock2.h",
                                              "io.h",     "direct.h",  "pthread.h"};
  static const std::string kSystemFolders[] = {"sys/", "netinet/", "arpa/", "linux/"};
  if (kHeaders.count(header) != 0)
    return true;
  for (const std::string& folder : kSystemFolders) {
    // Matches at the start only, so sys/stat.h is the system's but wx/sys/stat.h is not.
    if (header.rfind(folder, 0) == 0)
      return true;
  }
  return false;
}

// platform/ holds the system's calls; the simulator stands in for the
// system's devices and is built for this system alone.
bool MayIncludeSystemHeaders(const std::string& folder) {
  for (const std::string top : {"platform", "sim"}) {
    // The slash keeps a folder such as platform2 out while platform/posix is let in.
    if (folder == top || folder.rfind(top + "/", 0) == 0)
      return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> CheckLayers(const std::filesystem::path& root, std::istream& layerMap,
                                     const std::set<std::string>& skipped) {
  std::vector<std::string> problems;
  const LayerMap map = ParseLayerMap(layerMap, problems);
  for (const auto& circle : FindCircles(map.below))
    problems.push_back("circle in the layer map: " + CircleText(circle));

  const IncludeScan scan = ScanIncludes(root, skipped);
  // Reports a folder once, at its first file; the files are sorted, so d/e/z.cpp is named and
  // d/e/z.h is not.
  std::set<std::string> unlisted;
  for (const SourceFile& file : scan.files) {
    if (map.below.count(file.folder) == 0 && unlisted.insert(file.folder).second)
      problems.push_back(file.path + ": folder " + file.folder + " has no line in the layer map");
  }

  // The includes between folders, each arrow with the first include that makes it.
  std::map<std::string, std::set<std::string>> arrows;
  std::map<std::pair<std::string, std::string>, std::string> firstInclude;
  for (const FolderInclude& include : scan.includes) {
    if (include.from == include.to)
      continue;
    const std::string where = include.file + ":" + std::to_string(include.line);
    arrows[include.from].insert(include.to);
    // emplace keeps the entry already there. As the includes are sorted by file and line, that is
    // the first place making the arrow.
    firstInclude.emplace(std::make_pair(include.from, include.to), where);
    if (!map.Allows(include.from, include.to))
      problems.push_back(where + ": " + Arrow(include.from, include.to) +
                         " is not an arrow of the layer map");
  }
  for (const AngleInclude& include : scan.angleIncludes) {
    if (IsSystemHeader(include.header) && !MayIncludeSystemHeaders(include.folder))
      problems.push_back(include.file + ":" + std::to_string(include.line) + ": <" +
                         include.header + "> is the system's: only platform/ and sim/ include it");
  }
  // Arrows the map forbids are in this graph too, so an include upward can give two problems: the
  // arrow and the circle it closes.
  for (const auto& circle : FindCircles(arrows)) {
    std::string text = "circle of includes: " + CircleText(circle) + " (";
    // The first folder is repeated at the end, so a, b, a has two arrows. Each was entered in
    // firstInclude together with arrows, so at() finds it.
    for (std::size_t i = 0; i + 1 < circle.size(); ++i) {
      text += (i == 0 ? "" : ", ") + Arrow(circle[i], circle[i + 1]) + " at " +
              firstInclude.at({circle[i], circle[i + 1]});
    }
    problems.push_back(text + ")");
  }
  return problems;
}

}  // namespace zeph::layers
