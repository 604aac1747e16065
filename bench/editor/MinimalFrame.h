#pragma once

#include <wx/app.h>
#include <wx/window.h>

namespace zeph::bench {

// The reference for the editor's start: a plain frame with the editor's menu,
// toolbar and status bar from the same resources, and a client window that
// only clears itself. No document, no view, no keyboard link.
class MinimalClientArea final : public wxWindow {
 public:
  explicit MinimalClientArea(wxWindow* parent);

 private:
  void OnPaint(wxPaintEvent& event);
};

class MinimalFrameApp final : public wxApp {
 public:
  bool OnInit() override;
};

}  // namespace zeph::bench
