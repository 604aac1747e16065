#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace zeph::layers {

// Circles in a graph of folders, each as the folders along it with the first
// one repeated at the end ("a -> b -> a"). Arrows from a folder to itself are
// not circles. Every graph with a circle gives at least one.
std::vector<std::vector<std::string>> FindCircles(
    const std::map<std::string, std::set<std::string>>& arrows);

}  // namespace zeph::layers
