#pragma once

#include <wx/event.h>

#include "editor/view/EditorLink.h"
#include "editor/view/EditorTransfers.h"
#include "editor/view/EditorView.h"
#include "editor/view/OutputPanel.h"
#include "editor/view/ViewDocument.h"

class ViewCanvas;

// The view's commands: the Key Edit menu with its input dialogs, the keyboard
// transfers, the two settings dialogs, the keyboard output test, and the
// update rules of every command the view answers for. They reach the view
// through its event handler.
class ViewCommandHandlers {
 public:
  struct Parts {
    zeph::ViewDocument& document;
    zeph::EditorView& editor;
    zeph::EditorTransfers& transfers;
    zeph::EditorLink& link;
    zeph::OutputPanel& outputTest;
    ViewCanvas& canvas;
  };
  ViewCommandHandlers(wxEvtHandler& view, Parts parts);

 private:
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
  void OnUndo(wxCommandEvent& event);
  void OnRedo(wxCommandEvent& event);
  void OnUpdateUndo(wxUpdateUIEvent& event);
  void OnUpdateRedo(wxUpdateUIEvent& event);
  bool HistoryOpen() const;
  void OnCut(wxCommandEvent& event);
  void OnCopy(wxCommandEvent& event);
  void OnPaste(wxCommandEvent& event);

  Parts parts_;
};
