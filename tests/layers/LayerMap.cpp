/*
 * Parses the layer map and answers whether one folder may include another by following its arrows
 * downward. A bad line is reported and skipped, and the rest of the map is still used.
 */
#include "layers/LayerMap.h"

#include <sstream>

namespace zeph::layers {

bool LayerMap::Allows(const std::string& from, const std::string& to) const {
  // Each folder is queued once, so the search ends even when the map has a circle.
  std::set<std::string> seen{from};
  std::vector<std::string> open{from};
  while (!open.empty()) {
    const std::string folder = open.back();
    open.pop_back();
    if (folder == to)
      return true;
    const auto found = below.find(folder);
    if (found == below.end())
      continue;
    for (const std::string& next : found->second) {
      if (seen.insert(next).second)
        open.push_back(next);
    }
  }
  return false;
}

LayerMap ParseLayerMap(std::istream& in, std::vector<std::string>& problems) {
  LayerMap map;
  std::map<std::string, int> namedBelowOnLine;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string folder;
    if (!(words >> folder))
      continue;
    const std::string where = "line " + std::to_string(number) + ": ";
    // The colon must touch the name: "a : b" is reported.
    if (folder.back() != ':') {
      problems.push_back(where + "expected \"folder: folders below\"");
      continue;
    }
    folder.pop_back();
    if (map.below.count(folder) != 0) {
      problems.push_back(where + folder + " has a line already");
      continue;
    }
    std::set<std::string>& below = map.below[folder];
    for (std::string next; words >> next;) {
      below.insert(next);
      // Keeps the first line that names the folder, for the message below.
      namedBelowOnLine.emplace(next, number);
    }
  }
  // Checked after the whole map is read, since a folder may be named before its own line comes.
  for (const auto& [folder, number] : namedBelowOnLine) {
    if (map.below.count(folder) == 0)
      problems.push_back("line " + std::to_string(number) + ": " + folder +
                         " is named below a folder but has no line of its own");
  }
  return map;
}

}  // namespace zeph::layers
