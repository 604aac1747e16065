#pragma once

#include <wx/docview.h>
#include <wx/font.h>
#include <wx/timer.h>

#include <memory>
#include <optional>
#include <string>

#include "editor/keys/wx/KeyTranslation.h"
#include "editor/view/EditorTransfers.h"
#include "editor/view/EditorView.h"
#include "editor/view/TransferHost.h"
#include "editor/view/ViewHost.h"
#include "editor/view/wx/OemText.h"
#include "link/Clock.h"
#include "link/DriverChannel.h"
#include "link/HidBackend.h"
#include "link/KeyboardLink.h"
#include "link/LinkSettings.h"

class CKeyCodeOutView;
class CZEPHDoc;
class ViewCanvas;
class wxGauge;
class wxKeyEvent;

// The editor's view: the key map and the key information area, the keys and
// the mouse on the map, the Key Edit commands, the model switch, the keyboard
// transfers, the two settings dialogs and the keyboard output test. The
// window it draws in belongs to the main frame; what happens on a key press,
// a click or a command is the view core's (editor/view/EditorView.h,
// editor/view/EditorTransfers.h).
class CZEPHView final : public wxView, private zeph::ViewHost, private zeph::TransferHost {
 public:
  // The view's font and its two keyboard links.
  CZEPHView();
  ~CZEPHView() override;

  bool OnCreate(wxDocument* document, long flags) override;
  bool OnClose(bool deleteWindow) override;
  // Paints the whole picture at its fixed coordinates.
  void OnDraw(wxDC* dc) override;
  // The document has new contents: back to the starting selection, repaint.
  void OnUpdate(wxView* sender, wxObject* hint = nullptr) override;
  // The caption: the document title, " - " and the window title.
  void OnChangeFilename() override;
  // After new or open: every key in ASCII Mode; the first time also the
  // keyboard detection.
  void OnInitialUpdate();

  // From the view's window.
  void OnKeyDown(wxKeyEvent& event);
  void OnKeyUp(wxKeyEvent& event);
  void OnLButtonDown(int x, int y);

  // The model switch: the new model's empty template, remembered at once.
  void SwitchModel(int typeCode);
  // Ends a running keyboard transfer before another command takes the
  // template: a read is dropped, a write is reported as incomplete.
  void StopTransfer();

  // What the picture shows, for whoever checks it.
  const zeph::EditorView& Editor() const { return *editor_; }
  const zeph::LinkFlags& Link() const { return transfers_->Flags(); }
  const zeph::EditorTransfers& Transfers() const { return *transfers_; }
  const std::string& PortName() const { return link_.PortName(); }
  CKeyCodeOutView& OutputTest() const { return *testView_; }

 private:
  CZEPHDoc& Doc() const;
  zeph::TemplateDocument& Template() const;

  // zeph::ViewHost
  void SetModified() override;
  void ShowMessage(const std::string& text) override;
  void Invalidate(zeph::ViewArea area) override;

  // zeph::TransferHost
  void StartTimer(int timerId, int intervalMs) override;
  void StopTimer(int timerId) override;
  void Show(const std::string& text) override;
  void RepaintView() override;
  void CreateProgress() override;
  void StepProgress(int percent) override;
  void DestroyProgress() override;
  void ReloadModelTables() override;
  void OnTransferTimer(wxTimerEvent& event);

  std::optional<zeph::KeyStroke> StrokeOf(wxKeyEvent& event, bool keyUp);

  // Keyboard detection: USB, then the port driver.
  void RunDetection();

  // Drawing.
  void DrawKeyboardMap(wxDC& dc);

  // Key Edit commands with their update rules, the other view commands' rules.
  void BindViewCommands();
  void OnClearCurrentKey(wxCommandEvent& event);
  void OnSetAsciiMode(wxCommandEvent& event);
  void OnSetScanCodeMode(wxCommandEvent& event);
  void OnInsertCapsCode(wxCommandEvent& event);
  void OnInsertDelayTime(wxCommandEvent& event);
  void OnEnterLevelSeparator(wxCommandEvent& event);
  void OnEnterShiftLevel(wxCommandEvent& event);
  void OnEnterAsciiCode(wxCommandEvent& event);
  void OnSwitchAsciiDisplay(wxCommandEvent& event);
  void OnSelectScanCode(wxCommandEvent& event);
  void OnReadFromKb(wxCommandEvent& event);
  void OnWriteIntoKb(wxCommandEvent& event);
  void OnConfigKbProperties(wxCommandEvent& event);
  void OnConfigMrProperties(wxCommandEvent& event);
  void OnKeyboardOutput(wxCommandEvent& event);
  void OnUpdateViewCommand(wxUpdateUIEvent& event);
  // The seven model items.
  void BindModelCommands();
  void OnSelectModel(wxCommandEvent& event);
  void OnUpdateSelectModel(wxUpdateUIEvent& event);

  wxFont viewFont_;
  OemText oem_;
  zeph::LinkSettings linkSettings_;
  zeph::HidapiBackend hid_;
  zeph::SocketDriverConnector driver_;
  zeph::SteadyClock clock_;
  zeph::KeyboardLink link_;
  int osCode_ = 0;
  bool detected_ = false;
  std::unique_ptr<zeph::EditorView> editor_;
  std::unique_ptr<zeph::EditorTransfers> transfers_;
  wxTimer transferTimer_;
  ViewCanvas* canvas_ = nullptr;         // the main frame's
  wxGauge* progress_ = nullptr;          // the canvas's child while a transfer runs
  CKeyCodeOutView* testView_ = nullptr;  // the canvas's child

  wxDECLARE_DYNAMIC_CLASS(CZEPHView);
};
