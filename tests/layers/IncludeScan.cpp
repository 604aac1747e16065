/*
 * Walks the source tree and records its source files and their includes, line by line. Quoted
 * includes are resolved to a folder, angle includes keep the header as written. Folder names are
 * relative to the root with forward slashes, so they can be compared with the names in a layer
 * map.
 */
#include "layers/IncludeScan.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <tuple>

namespace zeph::layers {
namespace {

namespace fs = std::filesystem;

bool IsSource(const fs::path& path) {
  static const std::set<std::string> kExtensions{".h", ".hpp", ".c", ".cc", ".cpp"};
  return kExtensions.count(path.extension().string()) != 0;
}

// The names in skipped count only directly under root: with "tests" skipped, a/tests is still
// read.
bool IsLeftOut(const fs::path& folder, const fs::path& root, const std::set<std::string>& skipped) {
  const std::string name = folder.filename().string();
  if (!name.empty() && name[0] == '.')
    return true;
  if (fs::exists(folder / "CMakeCache.txt"))
    return true;
  return folder.parent_path() == root && skipped.count(name) != 0;
}

// A file at the top has an empty folder path, which becomes ".". Normalizing turns a/wx/.. style
// paths into one spelling.
std::string FolderName(const fs::path& relative) {
  const std::string name = relative.lexically_normal().generic_string();
  return name.empty() ? "." : name;
}

std::string IncludedFolder(const fs::path& root, const fs::path& fromFolder,
                           const std::string& included) {
  const fs::path beside = fromFolder / included;
  if (fs::exists(root / beside))
    return FolderName(beside.parent_path());
  const fs::path fromTop(included);
  // A path such as c/Generated.h names its folder even when the file does not exist. A bare name
  // found nowhere counts as in the including folder and so makes no arrow.
  if (fs::exists(root / fromTop) || fromTop.has_parent_path())
    return FolderName(fromTop.parent_path());
  return FolderName(fromFolder);
}

}  // namespace

IncludeScan ScanIncludes(const fs::path& root, const std::set<std::string>& skipped) {
  // Matched against one line at a time; only blanks may stand before the #, so an include behind
  // // is not counted.
  static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
  static const std::regex kAngleInclude(R"(^\s*#\s*include\s*<([^>]+)>)");
  IncludeScan scan;
  fs::recursive_directory_iterator entry(root), end;
  for (; entry != end; ++entry) {
    if (entry->is_directory()) {
      // Skipping the entry alone would still descend into the folder, so the recursion has to be
      // turned off as well.
      if (IsLeftOut(entry->path(), root, skipped))
        entry.disable_recursion_pending();
      continue;
    }
    if (!entry->is_regular_file() || !IsSource(entry->path()))
      continue;
    const fs::path relative = entry->path().lexically_relative(root);
    const fs::path folder = relative.parent_path();
    SourceFile file{relative.generic_string(), FolderName(folder)};
    std::ifstream in(entry->path());
    std::string text;
    std::smatch match;
    for (int line = 1; std::getline(in, text); ++line) {
      if (std::regex_search(text, match, kInclude))
        scan.includes.push_back(
            {file.path, line, file.folder, IncludedFolder(root, folder, match[1].str())});
      else if (std::regex_search(text, match, kAngleInclude))
        scan.angleIncludes.push_back({file.path, line, file.folder, match[1].str()});
    }
    scan.files.push_back(file);
  }
  // The walk's order depends on the file system; reports read better sorted.
  std::sort(scan.files.begin(), scan.files.end(),
            [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
  std::sort(scan.includes.begin(), scan.includes.end(),
            [](const FolderInclude& a, const FolderInclude& b) {
              return std::tie(a.file, a.line) < std::tie(b.file, b.line);
            });
  return scan;
}

}  // namespace zeph::layers
