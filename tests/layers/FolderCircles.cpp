/*
 * Finds circles by a depth-first walk that keeps the current path. An arrow to a folder still on
 * that path closes a circle; a finished folder is not walked again, so circles sharing folders may
 * not all be listed.
 */
#include "layers/FolderCircles.h"

#include <algorithm>

namespace zeph::layers {
namespace {

// A folder is kOpen exactly while it is on path_; one without a mark has not been visited.
enum class Mark { kOpen, kDone };

class CircleSearch {
 public:
  explicit CircleSearch(const std::map<std::string, std::set<std::string>>& arrows)
      : arrows_(arrows) {}

  std::vector<std::vector<std::string>> Run() {
    for (const auto& entry : arrows_) {
      if (marks_.count(entry.first) == 0)
        Visit(entry.first);
    }
    return circles_;
  }

 private:
  void Visit(const std::string& folder) {
    marks_[folder] = Mark::kOpen;
    path_.push_back(folder);
    const auto found = arrows_.find(folder);
    if (found != arrows_.end()) {
      for (const std::string& next : found->second) {
        if (next == folder)
          continue;
        const auto mark = marks_.find(next);
        if (mark == marks_.end()) {
          Visit(next);
        } else if (mark->second == Mark::kOpen) {
          // An arrow back to a folder on the current path closes a circle.
          std::vector<std::string> circle(std::find(path_.begin(), path_.end(), next), path_.end());
          circle.push_back(next);
          circles_.push_back(circle);
        }
      }
    }
    path_.pop_back();
    marks_[folder] = Mark::kDone;
  }

  // Held by reference, so the map must outlive the search.
  const std::map<std::string, std::set<std::string>>& arrows_;
  std::map<std::string, Mark> marks_;
  std::vector<std::string> path_;
  std::vector<std::vector<std::string>> circles_;
};

}  // namespace

std::vector<std::vector<std::string>> FindCircles(
    const std::map<std::string, std::set<std::string>>& arrows) {
  return CircleSearch(arrows).Run();
}

}  // namespace zeph::layers
