#pragma once

#include <filesystem>
#include <istream>
#include <set>
#include <string>
#include <vector>

namespace zeph::layers {

// Checks the sources under root against the layer map: the map itself (its
// lines and no circle), every source folder has a line, every #include "..."
// follows an allowed arrow, the includes form no circle between folders, and
// only platform/ and sim/ (with their subfolders) include the operating
// system's headers, so that a port to another system touches platform/ alone.
// Gives one line per problem, naming the file, line and arrow where there is one.
std::vector<std::string> CheckLayers(const std::filesystem::path& root, std::istream& layerMap,
                                     const std::set<std::string>& skipped);

}  // namespace zeph::layers
