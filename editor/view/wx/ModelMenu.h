#pragma once

#include <wx/event.h>

#include "editor/view/EditorTransfers.h"
#include "editor/view/EditorView.h"
#include "editor/view/ViewDocument.h"
#include "editor/view/ViewHost.h"

// The "Key&board" menu: seven models, each confirmed before the switch, and a
// check mark on the selected one. Its commands reach the view through its
// event handler.
class ModelMenu {
 public:
  ModelMenu(wxEvtHandler& view, zeph::ViewDocument& document, zeph::EditorView& editor,
            zeph::EditorTransfers& transfers, zeph::ViewHost& host);

  // The switch: the new model's empty template, remembered at once; the view
  // starts again at the first key, every key in ASCII Mode.
  void SwitchModel(int typeCode);

 private:
  void OnSelectModel(wxCommandEvent& event);
  void OnUpdateSelectModel(wxUpdateUIEvent& event);

  zeph::ViewDocument& document_;
  zeph::EditorView& editor_;
  zeph::EditorTransfers& transfers_;
  zeph::ViewHost& host_;
};
