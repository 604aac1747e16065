#include "editor/view/wx/ModelMenu.h"

#include "editor/view/CommandIds.h"
#include "editor/view/wx/CSelectKeyboard.h"
#include "models/KeyboardModel.h"

namespace {

const zeph::KeyboardModel* ModelOfCommand(int commandId) {
  for (const zeph::KeyboardModel& model : zeph::ModelCatalogue()) {
    if (model.commandId == commandId)
      return &model;
  }
  return nullptr;
}

}  // namespace

ModelMenu::ModelMenu(wxEvtHandler& view, zeph::ViewDocument& document, zeph::EditorView& editor,
                     zeph::EditorTransfers& transfers, zeph::ViewHost& host)
    : document_(document), editor_(editor), transfers_(transfers), host_(host) {
  for (const zeph::KeyboardModel& model : zeph::ModelCatalogue()) {
    view.Bind(wxEVT_MENU, &ModelMenu::OnSelectModel, this, ToWxId(model.commandId));
    view.Bind(wxEVT_UPDATE_UI, &ModelMenu::OnUpdateSelectModel, this, ToWxId(model.commandId));
  }
}

void ModelMenu::OnSelectModel(wxCommandEvent& event) {
  const zeph::KeyboardModel* model = ModelOfCommand(FromWxId(event.GetId()));
  if (model == nullptr)
    return;
  // The switch empties the template: no transfer may fill it again behind
  // the question.
  transfers_.Stop();
  CSelectKeyboard confirmation;
  if (confirmation.ShowModal() != wxID_CANCEL)
    SwitchModel(model->typeCode);
}

// A check mark on the selected model only; a code outside the catalogue
// checks none. No item is ever disabled.
void ModelMenu::OnUpdateSelectModel(wxUpdateUIEvent& event) {
  const zeph::KeyboardModel* model = ModelOfCommand(FromWxId(event.GetId()));
  event.Check(model != nullptr && model->typeCode == document_.Template().TypeCode());
}

void ModelMenu::SwitchModel(int typeCode) {
  document_.SwitchModel(typeCode);
  editor_.ResetSelection();
  editor_.SetAllKeysAscii();
  host_.Invalidate(zeph::ViewArea::Client);
}
