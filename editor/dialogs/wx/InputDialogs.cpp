/*
 * Runs each input dialog modally on the stack and turns its outcome into an optional: the value
 * after OK, nothing after any other ending. The key word table is only shown and gives no value.
 */
#include "editor/dialogs/wx/InputDialogs.h"

#include "editor/dialogs/wx/CDelayTime.h"
#include "editor/dialogs/wx/CInputASCIICode.h"
#include "editor/dialogs/wx/CInputSCanCode.h"
#include "editor/dialogs/wx/CKeyWordTable.h"
#include "editor/dialogs/wx/CShiftLevel.h"
#include "editor/dialogs/wx/ProgramMessageBox.h"

namespace {

// Dialog needs a default constructor and a Result() that converts to int.
template <typename Dialog>
std::optional<int> AskSpinValue() {
  Dialog dialog;
  if (dialog.ShowModal() != wxID_OK)
    return std::nullopt;
  return dialog.Result();
}

}  // namespace

std::optional<int> AskDelayTime() {
  return AskSpinValue<CDelayTime>();
}

std::optional<int> AskShiftLevel() {
  return AskSpinValue<CShiftLevel>();
}

std::optional<int> AskAsciiCode(int shownCode) {
  // Declared before the dialog, so it is destroyed after it.
  ProgramMessageBox messages;
  CInputASCIICode dialog(messages);
  dialog.SetCode(shownCode);
  if (dialog.ShowModal() != wxID_OK)
    return std::nullopt;
  return dialog.Code();
}

std::optional<std::string> AskScanCodeWord() {
  CInputSCanCode dialog;
  if (dialog.ShowModal() != wxID_OK)
    return std::nullopt;
  return dialog.Word();
}

void ShowKeyWordTable(wxWindow* parent) {
  CKeyWordTable dialog(parent);
  dialog.CentreOnParent();
  dialog.ShowModal();
}
