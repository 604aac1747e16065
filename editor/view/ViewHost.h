#pragma once

#include <string>

#include "editor/view/ViewGeometry.h"

namespace zeph {

// What the editor view asks of the window that shows it.
class ViewHost {
 public:
  virtual ~ViewHost() = default;
  // A modal message box with an OK button, captioned with the program's name.
  virtual void ShowMessage(const std::string& text) = 0;
  // Repaints the area with erasing at the next paint.
  virtual void Invalidate(ViewArea area) = 0;
};

}  // namespace zeph
