// The view's commands: the Key Edit menu with its input dialogs, the two
// settings dialogs, the keyboard output test, and the update rules of every
// command the view answers for.
#include "editor/dialogs/wx/InputDialogs.h"
#include "editor/dialogs/wx/PropertyDialogs.h"
#include "editor/outputtest/wx/CKeyCodeOutView.h"
#include "editor/shell/ShellCommands.h"
#include "editor/view/ViewCommands.h"
#include "editor/view/wx/CZEPHView.h"
#include "editor/view/wx/ViewCanvas.h"

void CZEPHView::BindViewCommands() {
  using Handler = void (CZEPHView::*)(wxCommandEvent&);
  struct Command {
    int id;
    Handler handler;
  };
  static constexpr Command kCommands[] = {
      {zeph::cmd::kClearCurrentKey, &CZEPHView::OnClearCurrentKey},
      {zeph::cmd::kSetAsciiMode, &CZEPHView::OnSetAsciiMode},
      {zeph::cmd::kSetScanCodeMode, &CZEPHView::OnSetScanCodeMode},
      {zeph::cmd::kInsertCapsCode, &CZEPHView::OnInsertCapsCode},
      {zeph::cmd::kInsertDelayTime, &CZEPHView::OnInsertDelayTime},
      {zeph::cmd::kEnterLevelSeparator, &CZEPHView::OnEnterLevelSeparator},
      {zeph::cmd::kEnterShiftLevel, &CZEPHView::OnEnterShiftLevel},
      {zeph::cmd::kEnterAsciiCode, &CZEPHView::OnEnterAsciiCode},
      {zeph::cmd::kSwitchAsciiDisplay, &CZEPHView::OnSwitchAsciiDisplay},
      {zeph::cmd::kSelectScanCode, &CZEPHView::OnSelectScanCode},
      {zeph::cmd::kReadFromKb, &CZEPHView::OnReadFromKb},
      {zeph::cmd::kWriteIntoKb, &CZEPHView::OnWriteIntoKb},
      {zeph::cmd::kConfigKbProperties, &CZEPHView::OnConfigKbProperties},
      {zeph::cmd::kConfigMrProperties, &CZEPHView::OnConfigMrProperties},
      {zeph::cmd::kKeyboardOutput, &CZEPHView::OnKeyboardOutput},
  };
  for (const Command& command : kCommands) {
    Bind(wxEVT_MENU, command.handler, this, ToWxId(command.id));
    Bind(wxEVT_UPDATE_UI, &CZEPHView::OnUpdateViewCommand, this, ToWxId(command.id));
  }
}

void CZEPHView::OnClearCurrentKey(wxCommandEvent& /*event*/) {
  editor_->ClearCurrentKey();
}

void CZEPHView::OnSetAsciiMode(wxCommandEvent& /*event*/) {
  editor_->SetAsciiMode();
}

void CZEPHView::OnSetScanCodeMode(wxCommandEvent& /*event*/) {
  editor_->SetScanCodeMode();
}

void CZEPHView::OnInsertCapsCode(wxCommandEvent& /*event*/) {
  editor_->InsertCapsCode();
}

void CZEPHView::OnInsertDelayTime(wxCommandEvent& /*event*/) {
  if (const std::optional<int> tenths = AskDelayTime())
    editor_->InsertDelayTime(*tenths);
}

void CZEPHView::OnEnterLevelSeparator(wxCommandEvent& /*event*/) {
  editor_->EnterLevelSeparator();
}

void CZEPHView::OnEnterShiftLevel(wxCommandEvent& /*event*/) {
  if (const std::optional<int> level = AskShiftLevel())
    editor_->EnterShiftLevel(*level);
}

void CZEPHView::OnEnterAsciiCode(wxCommandEvent& /*event*/) {
  if (const std::optional<int> code = AskAsciiCode(zeph::kAsciiCodeDialogStart))
    editor_->EnterAsciiCode(*code);
}

void CZEPHView::OnSwitchAsciiDisplay(wxCommandEvent& /*event*/) {
  editor_->SwitchAsciiDisplayMode();
}

void CZEPHView::OnSelectScanCode(wxCommandEvent& /*event*/) {
  if (const std::optional<std::string> word = AskScanCodeWord())
    editor_->SelectScanCode(*word);
}

// The feature settings change all at once after OK, and the caret goes back
// to the start of the selected key's content.
void CZEPHView::OnConfigKbProperties(wxCommandEvent& /*event*/) {
  zeph::TemplateImage& image = Template().Image();
  const int typeCode = Template().TypeCode();
  zeph::KeyboardProperties values =
      zeph::LoadKeyboardProperties(image, typeCode, link_.Kind() == zeph::LinkKind::Usb);
  if (!EditKeyboardProperties(values))
    return;
  SetModified();
  zeph::StoreKeyboardProperties(values, typeCode, image);
  editor_->ResetCaret();
  canvas_->RefreshRect(wxRect(10, 300, 740, 60), true);
}

// Card reader settings that changed make the document modified, so closing
// asks before they are lost.
void CZEPHView::OnConfigMrProperties(wxCommandEvent& /*event*/) {
  zeph::TemplateImage& image = Template().Image();
  zeph::CardReaderProperties values = zeph::LoadCardReaderProperties(image);
  if (!EditCardReaderProperties(values))
    return;
  const zeph::ImageBytes before = image.bytes;
  zeph::StoreCardReaderProperties(values, image);
  if (image.bytes != before)
    SetModified();
}

void CZEPHView::OnKeyboardOutput(wxCommandEvent& /*event*/) {
  testView_->Open();
}

// Ids in the range that are not the view's (the model items, the document's
// commands) are left to their own rules.
void CZEPHView::OnUpdateViewCommand(wxUpdateUIEvent& event) {
  if (const std::optional<bool> enabled =
          editor_->CommandEnabled(FromWxId(event.GetId()), transfers_->Flags()))
    event.Enable(*enabled);
}
