// The view's commands: the Key Edit menu with its input dialogs, and the update
// rules of every command the view answers for.
#include "editor/dialogs/wx/InputDialogs.h"
#include "editor/shell/ShellCommands.h"
#include "editor/view/ViewCommands.h"
#include "editor/view/wx/CZEPHView.h"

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
      // The keyboard transfers, the two properties dialogs and the output
      // test come later; their items are there with their update rules.
      {zeph::cmd::kReadFromKb, &CZEPHView::OnLaterCommand},
      {zeph::cmd::kWriteIntoKb, &CZEPHView::OnLaterCommand},
      {zeph::cmd::kConfigKbProperties, &CZEPHView::OnLaterCommand},
      {zeph::cmd::kConfigMrProperties, &CZEPHView::OnLaterCommand},
      {zeph::cmd::kKeyboardOutput, &CZEPHView::OnLaterCommand},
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

void CZEPHView::OnLaterCommand(wxCommandEvent& /*event*/) {}

// Ids in the range that are not the view's (the model items, the document's
// commands) are left to their own rules.
void CZEPHView::OnUpdateViewCommand(wxUpdateUIEvent& event) {
  if (const std::optional<bool> enabled =
          editor_->CommandEnabled(FromWxId(event.GetId()), linkFlags_))
    event.Enable(*enabled);
}
