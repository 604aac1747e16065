#pragma once

#include <wx/docview.h>

#include <memory>

#include "editor/view/wx/ViewFrame.h"

class CKeyCodeOutView;
class LegendPrinting;
class OutputTestPanel;
class ViewCanvas;
class wxDocManager;

// The main window: menu, toolbar with tool tips and fly-by prompts, status
// bar with the message pane and the lock key indicators, the window the view
// draws in and the keyboard output test's panel over it.
class CMainFrame final : public wxDocParentFrame, public ViewFrame {
 public:
  explicit CMainFrame(wxDocManager& manager);
  ~CMainFrame() override;
  // Makes the menu, toolbar, status bar and the view's window; false when the
  // toolbar or the status bar cannot be made.
  bool Create();

  // ViewFrame
  ViewCanvas& Canvas() override { return *canvas_; }
  zeph::OutputPanel& MakeOutputPanel(const wxFont& font, std::function<void()> onQuit) override;
  // The output test's panel, once the view has made it.
  CKeyCodeOutView& OutputTest();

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
  std::unique_ptr<OutputTestPanel> outputTest_;
  std::unique_ptr<LegendPrinting> legendPrinting_;
};
