#include "editor/view/wx/ViewCommandHandlers.h"

#include "editor/dialogs/DocumentProperties.h"
#include "editor/dialogs/wx/InputDialogs.h"
#include "editor/dialogs/wx/PropertyDialogs.h"
#include "editor/view/CommandIds.h"
#include "editor/view/ViewCommands.h"
#include "editor/view/wx/ViewCanvas.h"

ViewCommandHandlers::ViewCommandHandlers(wxEvtHandler& view, Parts parts) : parts_(parts) {
  using Handler = void (ViewCommandHandlers::*)(wxCommandEvent&);
  struct Command {
    int id;
    Handler handler;
  };
  static constexpr Command kCommands[] = {
      {zeph::cmd::kClearCurrentKey, &ViewCommandHandlers::OnClearCurrentKey},
      {zeph::cmd::kSetAsciiMode, &ViewCommandHandlers::OnSetAsciiMode},
      {zeph::cmd::kSetScanCodeMode, &ViewCommandHandlers::OnSetScanCodeMode},
      {zeph::cmd::kInsertCapsCode, &ViewCommandHandlers::OnInsertCapsCode},
      {zeph::cmd::kInsertDelayTime, &ViewCommandHandlers::OnInsertDelayTime},
      {zeph::cmd::kEnterLevelSeparator, &ViewCommandHandlers::OnEnterLevelSeparator},
      {zeph::cmd::kEnterShiftLevel, &ViewCommandHandlers::OnEnterShiftLevel},
      {zeph::cmd::kEnterAsciiCode, &ViewCommandHandlers::OnEnterAsciiCode},
      {zeph::cmd::kSwitchAsciiDisplay, &ViewCommandHandlers::OnSwitchAsciiDisplay},
      {zeph::cmd::kSelectScanCode, &ViewCommandHandlers::OnSelectScanCode},
      {zeph::cmd::kReadFromKb, &ViewCommandHandlers::OnReadFromKb},
      {zeph::cmd::kWriteIntoKb, &ViewCommandHandlers::OnWriteIntoKb},
      {zeph::cmd::kConfigKbProperties, &ViewCommandHandlers::OnConfigKbProperties},
      {zeph::cmd::kConfigMrProperties, &ViewCommandHandlers::OnConfigMrProperties},
      {zeph::cmd::kKeyboardOutput, &ViewCommandHandlers::OnKeyboardOutput},
  };
  for (const Command& command : kCommands) {
    view.Bind(wxEVT_MENU, command.handler, this, ToWxId(command.id));
    view.Bind(wxEVT_UPDATE_UI, &ViewCommandHandlers::OnUpdateViewCommand, this, ToWxId(command.id));
  }
}

void ViewCommandHandlers::OnClearCurrentKey(wxCommandEvent& /*event*/) {
  parts_.editor.ClearCurrentKey();
}

void ViewCommandHandlers::OnSetAsciiMode(wxCommandEvent& /*event*/) {
  parts_.editor.SetAsciiMode();
}

void ViewCommandHandlers::OnSetScanCodeMode(wxCommandEvent& /*event*/) {
  parts_.editor.SetScanCodeMode();
}

void ViewCommandHandlers::OnInsertCapsCode(wxCommandEvent& /*event*/) {
  parts_.editor.InsertCapsCode();
}

void ViewCommandHandlers::OnInsertDelayTime(wxCommandEvent& /*event*/) {
  if (const std::optional<int> tenths = AskDelayTime())
    parts_.editor.InsertDelayTime(*tenths);
}

void ViewCommandHandlers::OnEnterLevelSeparator(wxCommandEvent& /*event*/) {
  parts_.editor.EnterLevelSeparator();
}

void ViewCommandHandlers::OnEnterShiftLevel(wxCommandEvent& /*event*/) {
  if (const std::optional<int> level = AskShiftLevel())
    parts_.editor.EnterShiftLevel(*level);
}

void ViewCommandHandlers::OnEnterAsciiCode(wxCommandEvent& /*event*/) {
  if (const std::optional<int> code = AskAsciiCode(zeph::kAsciiCodeDialogStart))
    parts_.editor.EnterAsciiCode(*code);
}

void ViewCommandHandlers::OnSwitchAsciiDisplay(wxCommandEvent& /*event*/) {
  parts_.editor.SwitchAsciiDisplayMode();
}

void ViewCommandHandlers::OnSelectScanCode(wxCommandEvent& /*event*/) {
  if (const std::optional<std::string> word = AskScanCodeWord())
    parts_.editor.SelectScanCode(*word);
}

void ViewCommandHandlers::OnReadFromKb(wxCommandEvent& /*event*/) {
  parts_.transfers.Read();
}

void ViewCommandHandlers::OnWriteIntoKb(wxCommandEvent& /*event*/) {
  parts_.transfers.Write();
}

// After OK the caret goes back to the start of the selected key's content.
void ViewCommandHandlers::OnConfigKbProperties(wxCommandEvent& /*event*/) {
  zeph::TemplateDocument& document = parts_.document.Template();
  zeph::KeyboardProperties values = zeph::KeyboardPropertiesOf(document, parts_.link.Usb());
  if (!EditKeyboardProperties(values))
    return;
  zeph::ApplyKeyboardProperties(document, values);
  parts_.editor.ResetCaret();
  parts_.canvas.RefreshRect(wxRect(10, 300, 740, 60), true);
}

void ViewCommandHandlers::OnConfigMrProperties(wxCommandEvent& /*event*/) {
  zeph::TemplateDocument& document = parts_.document.Template();
  zeph::CardReaderProperties values = zeph::CardReaderPropertiesOf(document);
  if (EditCardReaderProperties(values))
    zeph::ApplyCardReaderProperties(document, values);
}

void ViewCommandHandlers::OnKeyboardOutput(wxCommandEvent& /*event*/) {
  parts_.outputTest.Open();
}

// Ids in the range that are not the view's (the model items, the document's
// commands) are left to their own rules.
void ViewCommandHandlers::OnUpdateViewCommand(wxUpdateUIEvent& event) {
  if (const std::optional<bool> enabled =
          parts_.editor.CommandEnabled(FromWxId(event.GetId()), parts_.transfers.Flags()))
    event.Enable(*enabled);
}
