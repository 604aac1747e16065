#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace zeph::layers {

// One source file of the project, by its path from the top of the tree.
struct SourceFile {
  std::string path;
  std::string folder;
};

// One #include "..." of a source file and the folder the included file is in.
struct FolderInclude {
  std::string file;
  int line = 0;
  std::string from;
  std::string to;
};

// One #include <...> of a source file: a header of the compiler, a library or the system.
struct AngleInclude {
  std::string file;
  int line = 0;
  std::string folder;
  std::string header;
};

struct IncludeScan {
  std::vector<SourceFile> files;
  std::vector<FolderInclude> includes;
  std::vector<AngleInclude> angleIncludes;
};

// Reads every C and C++ source under root, leaving out hidden folders, build
// folders (those with a CMakeCache.txt) and the top-level folders in skipped.
// An include is looked for beside the file first, then from the top; one that
// exists in neither place (a generated header) counts as in the folder its
// path names.
IncludeScan ScanIncludes(const std::filesystem::path& root, const std::set<std::string>& skipped);

}  // namespace zeph::layers
