#include "editor/dialogs/wx/CMREdit.h"

#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

#include <algorithm>
#include <iterator>
#include <utility>

#include "editor/dialogs/wx/DialogLayout.h"
#include "editor/dialogs/wx/ProgramMessageBox.h"
#include "editor/dialogs/wx/PropertyDialogs.h"
#include "editor/dialogs/wx/SingleByteText.h"
#include "texts/TextFormat.h"

namespace {

using zeph::CardTextBox;
using CRP = zeph::CardReaderProperties;
using TP = zeph::TrackProperties;

// A track's check boxes, by track.
struct TrackBox {
  bool TP::*value;
  int ids[3];
};

constexpr TrackBox kTrackBoxes[] = {
    {&TP::lrcOutput, {1036, 1050, 1064}},     {&TP::data, {1030, 1044, 1058}},
    {&TP::endSentinel, {1038, 1052, 1066}},   {&TP::separator, {1031, 1045, 1059}},
    {&TP::startSentinel, {1034, 1048, 1062}},
};

struct CardBox {
  bool CRP::*value;
  int id;
};

constexpr CardBox kCardBoxes[] = {
    {&CRP::goodReadBeep, 1069},
    {&CRP::errorBeeps, 1070},
};

// The error policy's radio buttons, by index.
constexpr int kPolicyIds[] = {1079, 1080};

// The text boxes in the order their values are taken, which decides the one
// reported when several are too long.
constexpr int kTextExchangeOrder[] = {1027, 1028, 1041, 1042, 1055, 1056,
                                      1094, 1043, 1057, 1060, 1065};

const CardTextBox& BoxOf(int controlId) {
  const auto& boxes = zeph::CardTextBoxes();
  return *std::find_if(boxes.begin(), boxes.end(),
                       [controlId](const CardTextBox& box) { return box.controlId == controlId; });
}

// The box accepts no more typing beyond its limit, but a longer text from the
// image stays whole (a shorter limit would cut it) until it is shortened.
void KeepLimit(wxTextCtrl& edit, int limit, std::size_t length) {
  edit.SetMaxLength(std::max<unsigned long>(static_cast<unsigned long>(limit), length));
}

}  // namespace

CMREdit::CMREdit(const zeph::CardReaderProperties& values, zeph::MessageSink& messages)
    : values_(values), messages_(messages) {
  if (!LoadDialogLayout(*this, "147"))
    return;
  for (const TrackBox& box : kTrackBoxes) {
    for (std::size_t track = 0; track < values_.tracks.size(); ++track) {
      if (wxWindow* control = FindWindow(box.ids[track]))
        control->SetValidator(wxGenericValidator(&(values_.tracks[track].*box.value)));
    }
  }
  for (const CardBox& box : kCardBoxes) {
    if (wxWindow* control = FindWindow(box.id))
      control->SetValidator(wxGenericValidator(&(values_.*box.value)));
  }
  for (const CardTextBox& box : zeph::CardTextBoxes()) {
    wxTextCtrl* edit = Edit(box);
    if (edit == nullptr)
      continue;
    edit->Bind(wxEVT_KILL_FOCUS, [this, &box](wxFocusEvent& event) {
      event.Skip();
      OnLeaveBox(box, event.GetWindow());
    });
    edit->Bind(wxEVT_TEXT, [edit, &box](wxCommandEvent& event) {
      event.Skip();
      KeepLimit(*edit, box.characterLimit, edit->GetValue().length());
    });
  }
}

wxTextCtrl* CMREdit::Edit(const CardTextBox& box) const {
  return dynamic_cast<wxTextCtrl*>(FindWindow(box.controlId));
}

std::string CMREdit::TextIn(const CardTextBox& box) const {
  const wxTextCtrl* edit = Edit(box);
  return edit != nullptr ? SingleByteText(edit->GetValue()) : std::string();
}

bool CMREdit::TransferDataToWindow() {
  if (!wxDialog::TransferDataToWindow())
    return false;
  for (const CardTextBox& box : zeph::CardTextBoxes()) {
    if (wxTextCtrl* edit = Edit(box)) {
      const wxString text = ShownText(*zeph::CardTextOf(values_, box.field));
      KeepLimit(*edit, box.characterLimit, text.length());
      edit->ChangeValue(text);
    }
  }
  const auto policy = static_cast<std::size_t>(values_.errorPolicy);
  if (policy < std::size(kPolicyIds)) {
    if (auto* radio = dynamic_cast<wxRadioButton*>(FindWindow(kPolicyIds[policy])))
      radio->SetValue(true);
  }
  return true;
}

bool CMREdit::TransferDataFromWindow() {
  // OK's own checks stand in for a leave check still to come.
  queuedCheck_ = nullptr;
  if (!CheckLengths(true) || !wxDialog::TransferDataFromWindow())
    return false;
  for (const CardTextBox& box : zeph::CardTextBoxes())
    *zeph::CardTextOf(values_, box.field) = TextIn(box);
  for (std::size_t index = 0; index < std::size(kPolicyIds); ++index) {
    const auto* radio = dynamic_cast<wxRadioButton*>(FindWindow(kPolicyIds[index]));
    if (radio != nullptr && radio->GetValue())
      values_.errorPolicy = static_cast<zeph::CardErrorPolicy>(index);
  }
  return true;
}

void CMREdit::OnLeaveBox(const CardTextBox& box, wxWindow* gainer) {
  const wxWindow* refocused = std::exchange(refocused_, nullptr);
  // While a message is up nothing leaves a box; one check at a time.
  if (reporting_ || queuedCheck_ != nullptr)
    return;
  // The toolkit names the window taking the focus only sometimes (not for
  // Tab or a click); unnamed, it is looked at once the focus has moved.
  if (gainer != nullptr && !MovedWithinDialog(box, gainer, refocused))
    return;
  queuedCheck_ = &box;
  queuedGainerNamed_ = gainer != nullptr;
  queuedRefocused_ = refocused;
  // The check waits until the focus has moved: a modal message box must not
  // run inside the toolkit's focus change.
  CallAfter(&CMREdit::RunLeaveCheck);
}

bool CMREdit::MovedWithinDialog(const CardTextBox& box, wxWindow* gainer,
                                const wxWindow* refocused) const {
  // Only a move to another control of the dialog leaves a box. The focus
  // going to another window (the message box of a check among them) and the
  // focus this dialog gives a box to correct are no such move.
  return gainer != nullptr && gainer != refocused && gainer != Edit(box) && IsDescendant(gainer);
}

void CMREdit::RunLeaveCheck() {
  const CardTextBox* box = std::exchange(queuedCheck_, nullptr);
  // A dialog already ended by OK or Cancel has nothing left to check.
  if (box == nullptr || !IsShown())
    return;
  if (!queuedGainerNamed_ && !MovedWithinDialog(*box, FindFocus(), queuedRefocused_))
    return;
  if (!CheckLengths(false))
    return;
  if (const char* message = zeph::CheckCardTextBox(*box, TextIn(*box)))
    Report(zeph::FormatText(message));
}

bool CMREdit::CheckLengths(bool focusRefused) {
  for (const int id : kTextExchangeOrder) {
    const CardTextBox& box = BoxOf(id);
    if (zeph::FitsCardTextBox(box, TextIn(box)))
      continue;
    Report(zeph::TooManyCharactersMessage(box.characterLimit), focusRefused ? Edit(box) : nullptr);
    return false;
  }
  return true;
}

void CMREdit::Report(const std::string& message, wxTextCtrl* correct) {
  reporting_ = true;
  messages_.Show(message);
  // Giving the refused box the focus takes it from another box, which is no
  // leaving of that box by the user either.
  if (correct != nullptr) {
    refocused_ = correct;
    correct->SetFocus();
    correct->SelectAll();
  }
  reporting_ = false;
}

bool EditCardReaderProperties(zeph::CardReaderProperties& values) {
  ProgramMessageBox messages;
  CMREdit dialog(values, messages);
  if (dialog.ShowModal() != wxID_OK)
    return false;
  values = dialog.Values();
  return true;
}
