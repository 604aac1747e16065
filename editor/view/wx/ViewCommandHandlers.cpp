/*
 * Turns the view's menu commands into calls on the editor, the transfers, the output test and the
 * settings dialogs. The constructor binds the handlers to the view's event handler, and wxWidgets
 * then calls them on this object. Commands that need a value ask for it in a dialog first and do
 * nothing when none comes back. Undo, redo, cut and paste ask HistoryOpen first, so they leave the
 * template alone while a transfer or the output test runs.
 */
#include "editor/view/wx/ViewCommandHandlers.h"

#include <wx/clipbrd.h>

#include "editor/dialogs/DocumentProperties.h"
#include "editor/dialogs/wx/InputDialogs.h"
#include "editor/dialogs/wx/PropertyDialogs.h"
#include "editor/view/CommandIds.h"
#include "editor/view/ViewCommands.h"
#include "editor/view/wx/ViewCanvas.h"
#include "texts/EditorTexts.h"
#include "texts/TextFormat.h"

// Parts holds references, so the copy in parts_ still points at the caller's objects, which must
// outlive this one. Bind stores the this pointer, so this object must neither move nor go away
// while the view can still deliver events.
ViewCommandHandlers::ViewCommandHandlers(wxEvtHandler& view, Parts parts) : parts_(parts) {
  using Handler = void (ViewCommandHandlers::*)(wxCommandEvent&);
  struct Command {
    int id;
    Handler handler;
  };
  // One row gives a command both its menu handler and the shared update rule. A command added
  // without a row here gets neither from the loop below.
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
  view.Bind(wxEVT_MENU, &ViewCommandHandlers::OnUndo, this, wxID_UNDO);
  view.Bind(wxEVT_MENU, &ViewCommandHandlers::OnRedo, this, wxID_REDO);
  view.Bind(wxEVT_UPDATE_UI, &ViewCommandHandlers::OnUpdateUndo, this, wxID_UNDO);
  view.Bind(wxEVT_UPDATE_UI, &ViewCommandHandlers::OnUpdateRedo, this, wxID_REDO);
  // No update rule is bound here for these three; the HistoryOpen tests inside OnCut and OnPaste
  // do the refusing.
  view.Bind(wxEVT_MENU, &ViewCommandHandlers::OnCut, this, wxID_CUT);
  view.Bind(wxEVT_MENU, &ViewCommandHandlers::OnCopy, this, wxID_COPY);
  view.Bind(wxEVT_MENU, &ViewCommandHandlers::OnPaste, this, wxID_PASTE);
}

namespace {

// "&Undo Clear Key\tCtrl+Z", or "&Undo\tCtrl+Z" with nothing to undo.
void ShowHistoryItem(wxUpdateUIEvent& event, const std::optional<zeph::EditKind>& kind,
                     std::string_view named, std::string_view unnamed) {
  event.Enable(kind.has_value());
  const std::string label = kind ? zeph::FormatText(named, {std::string(zeph::EditName(*kind))})
                                 : zeph::FormatText(unnamed);
  event.SetText(wxString::FromUTF8(label));
}

}  // namespace

// A transfer or the output test owns the template until it ends.
bool ViewCommandHandlers::HistoryOpen() const {
  return !parts_.transfers.Active() && !parts_.outputTest.TestActive();
}

// Tested again here because the update event that greys the item runs apart from the command, and
// a transfer may have started in between.
void ViewCommandHandlers::OnUndo(wxCommandEvent& /*event*/) {
  if (HistoryOpen())
    parts_.editor.Undo();
}

void ViewCommandHandlers::OnRedo(wxCommandEvent& /*event*/) {
  if (HistoryOpen())
    parts_.editor.Redo();
}

namespace {

// Key texts are bytes; on the clipboard each byte is the character of its
// code, so a key copied pastes back byte for byte and a text editor shows its
// notation.
void PutOnClipboard(const std::string& text) {
  // The locker opens the clipboard and closes it on leaving the function, on the early return too.
  // The text's size is passed along, so its length does not depend on a terminating zero.
  wxClipboardLocker locked;
  if (!locked)
    return;
  // The clipboard owns the data object it is given.
  wxTheClipboard->SetData(
      new wxTextDataObject(wxString(text.data(), wxConvISO8859_1, text.size())));
}

// A character beyond one byte becomes byte 0, which no key text holds, so the
// paste is refused as a wrong word.
std::string FromClipboard() {
  wxClipboardLocker locked;
  // A clipboard that cannot be opened or holds no text gives an empty string, which OnPaste still
  // hands to PasteText.
  if (!locked || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT))
    return {};
  wxTextDataObject data;
  wxTheClipboard->GetData(data);
  std::string bytes;
  // For example, U+00E9 becomes the byte 0xE9, while U+20AC is above 0xFF and becomes 0.
  for (const wxUniChar c : data.GetText())
    bytes += c.GetValue() <= 0xFF ? static_cast<char>(c.GetValue()) : '\0';
  return bytes;
}

}  // namespace

void ViewCommandHandlers::OnCut(wxCommandEvent& /*event*/) {
  if (!HistoryOpen())
    return;
  const std::string text = parts_.editor.CutKey();
  // An empty result leaves the clipboard's earlier content in place.
  if (!text.empty())
    PutOnClipboard(text);
}

void ViewCommandHandlers::OnCopy(wxCommandEvent& /*event*/) {
  // Unlike cut and paste, copying is not held back by HistoryOpen.
  const std::string text = parts_.editor.CopyKey();
  if (!text.empty())
    PutOnClipboard(text);
}

void ViewCommandHandlers::OnPaste(wxCommandEvent& /*event*/) {
  if (HistoryOpen())
    parts_.editor.PasteText(FromClipboard());
}

void ViewCommandHandlers::OnUpdateUndo(wxUpdateUIEvent& event) {
  const zeph::TemplateDocument& document = parts_.document.Template();
  // While HistoryOpen is false the kind is passed as empty, so the item is greyed and shows the
  // unnamed label even if the document has an edit to undo.
  ShowHistoryItem(event, HistoryOpen() ? document.UndoKind() : std::nullopt, zeph::kUndoItem,
                  zeph::kUndoNothingItem);
}

void ViewCommandHandlers::OnUpdateRedo(wxUpdateUIEvent& event) {
  const zeph::TemplateDocument& document = parts_.document.Template();
  ShowHistoryItem(event, HistoryOpen() ? document.RedoKind() : std::nullopt, zeph::kRedoItem,
                  zeph::kRedoNothingItem);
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
  // The test is whether the optional holds a value, not the value itself, so a code of 0 from the
  // dialog would still be entered.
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
  // The dialog works on this copy, and the document takes the values only after OK; a cancel
  // leaves document, caret and picture untouched.
  zeph::KeyboardProperties values = zeph::KeyboardPropertiesOf(document, parts_.link.Usb());
  if (!EditKeyboardProperties(values))
    return;
  zeph::ApplyKeyboardProperties(document, values);
  parts_.editor.ResetCaret();
  // Covers x 10 to 750 and y 300 to 360, the strip with the key name at 310, the content label at
  // 330 and the caret line at 347. The transfer status from 365 down lies outside it.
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
  // Serves every row of kCommands, so the id has to come from the event, turned back from the form
  // ToWxId gave it at binding.
  if (const std::optional<bool> enabled =
          parts_.editor.CommandEnabled(FromWxId(event.GetId()), parts_.transfers.Flags()))
    event.Enable(*enabled);
}
