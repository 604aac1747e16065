#pragma once

#include <wx/docview.h>

class ViewCanvas;
class wxDocManager;

// The main window: menu, toolbar with tool tips and fly-by prompts, status
// bar with the message pane and the lock key indicators, and the window the
// view draws in.
class CMainFrame final : public wxDocParentFrame {
 public:
  explicit CMainFrame(wxDocManager& manager);
  // Makes the menu, toolbar, status bar and the view's window; false when the
  // toolbar or the status bar cannot be made.
  bool Create();

  ViewCanvas& Canvas() { return *canvas_; }
  // The keyboard goes to the view.
  void FocusView();

 private:
  bool CreateToolBarFromResource();
  bool CreateStatusPanes();

  void OnKeyWordList(wxCommandEvent& event);
  void OnExitCommand(wxCommandEvent& event);
  void OnToggleToolBar(wxCommandEvent& event);
  void OnToggleStatusBar(wxCommandEvent& event);
  void OnUpdateToggleToolBar(wxUpdateUIEvent& event);
  void OnUpdateToggleStatusBar(wxUpdateUIEvent& event);
  // The accelerator commands without a handler: they take their keys and do
  // nothing, and stay disabled.
  void OnUnhandledAccelerator(wxCommandEvent& event);
  void OnUpdateUnhandled(wxUpdateUIEvent& event);
  void OnIdle(wxIdleEvent& event);
  void OnActivate(wxActivateEvent& event);

  wxDocManager& manager_;
  ViewCanvas* canvas_ = nullptr;  // a child window, owned by this frame
};
