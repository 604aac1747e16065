#pragma once

#include <istream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace zeph::layers {

// The allowed arrows between the project's folders, as written in
// docs/layers.txt: each folder with the folders right below it.
struct LayerMap {
  std::map<std::string, std::set<std::string>> below;

  // from may include to: the same folder, a folder below it, or a folder
  // below one of those.
  bool Allows(const std::string& from, const std::string& to) const;
};

// Reads "folder: folders below" lines; '#' starts a comment. Every problem
// (a line without a colon, a folder named twice, a folder below that has no
// line of its own) is added to problems with its line number.
LayerMap ParseLayerMap(std::istream& in, std::vector<std::string>& problems);

}  // namespace zeph::layers
