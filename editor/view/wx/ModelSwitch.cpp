// The "Key&board" menu: seven models, each confirmed before the switch.
#include "editor/shell/CZEPHApp.h"
#include "editor/shell/CZEPHDoc.h"
#include "editor/shell/ShellCommands.h"
#include "editor/view/wx/CSelectKeyboard.h"
#include "editor/view/wx/CZEPHView.h"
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

void CZEPHView::BindModelCommands() {
  for (const zeph::KeyboardModel& model : zeph::ModelCatalogue()) {
    Bind(wxEVT_MENU, &CZEPHView::OnSelectModel, this, ToWxId(model.commandId));
    Bind(wxEVT_UPDATE_UI, &CZEPHView::OnUpdateSelectModel, this, ToWxId(model.commandId));
  }
}

void CZEPHView::OnSelectModel(wxCommandEvent& event) {
  const zeph::KeyboardModel* model = ModelOfCommand(FromWxId(event.GetId()));
  if (model == nullptr)
    return;
  // The switch empties the template: no transfer may fill it again behind
  // the question.
  StopTransfer();
  CSelectKeyboard confirmation;
  if (confirmation.ShowModal() != wxID_CANCEL)
    SwitchModel(model->typeCode);
}

// A check mark on the selected model only; a code outside the catalogue
// checks none. No item is ever disabled.
void CZEPHView::OnUpdateSelectModel(wxUpdateUIEvent& event) {
  const zeph::KeyboardModel* model = ModelOfCommand(FromWxId(event.GetId()));
  event.Check(model != nullptr && model->typeCode == Template().TypeCode());
}

void CZEPHView::SwitchModel(int typeCode) {
  zeph::TemplateDocument& document = Template();
  document.SetTypeCode(typeCode);
  wxGetApp().Settings().WriteInt(zeph::kSettingsSection, zeph::kSettingsValue, typeCode);
  // The path and the modified flag stay as they were.
  document.ResetTemplate();
  Doc().LoadModelTables();
  editor_->ResetSelection();
  editor_->SetAllKeysAscii();
  Invalidate(zeph::ViewArea::Client);
}
