/*
 * Checks the card reader property dialog: its layout, the way values go in and come out, and the
 * checks that run when a text box loses the focus or OK is clicked. A ModalAnswer callback acts
 * inside the modal loop, while the test body compares results once the loop has ended. Tests of
 * edited values and real message boxes call EditCardReaderProperties; those that need the messages
 * alone build CMREdit on a sink. Focus changes come either as handmade events through Leave or as
 * real X input through xdotool. A leave check may finish later than the event that caused it, so
 * Settle must run before messages are counted.
 */
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "editor/dialogs/wx/CMREdit.h"
#include "editor/dialogs/wx/PropertyDialogs.h"
#include "input_wx/DialogDriver.h"
#include "tests/support/RecordingSink.h"

namespace zeph::test {
namespace {

// Control ids of the boxes that several tests use; the other controls appear by their bare
// numbers.
constexpr int kTrack1Prefix = 1027;
constexpr int kTrack1Suffix = 1028;
constexpr int kTrack1Terminator = 1094;
constexpr int kCardPrefix = 1065;

wxTextCtrl& Box(wxWindow& dialog, int id) {
  return *Control<wxTextCtrl>(dialog, id);
}

// The box loses the focus to another window, as the toolkit reports it: by
// default to the OK button, a move within the dialog.
void Leave(wxWindow& dialog, int id, wxWindow* gainer) {
  // Only the event is delivered; the real focus stays where it is. The gainer tells the dialog
  // where the focus went, and a null one stands for a toolkit that names no window.
  wxFocusEvent lost(wxEVT_KILL_FOCUS, id);
  lost.SetEventObject(&Box(dialog, id));
  lost.SetWindow(gainer);
  Box(dialog, id).ProcessWindowEvent(lost);
}

void Leave(wxWindow& dialog, int id) {
  Leave(dialog, id, dialog.FindWindow(wxID_OK));
}

// Lets every check already under way run to its end, and whatever that
// check starts in turn.
void Settle(wxWindow& dialog) {
  // Pending calls run in order, so a marker queued now is reached after the calls queued before
  // it. One round would miss a call that those calls queue themselves; three rounds leave room for
  // such follow-ups.
  for (int round = 0; round < 3; ++round) {
    bool reached = false;
    dialog.CallAfter([&reached] { reached = true; });
    ASSERT_TRUE(PumpUntil([&reached] { return reached; }));
  }
}

// Values away from a fresh dialog's in every kind of control.
CardReaderProperties SomeValues() {
  CardReaderProperties values;
  values.tracks[0].prefix = "%B";
  values.tracks[0].data = true;
  values.tracks[0].lrcOutput = true;
  values.tracks[1].suffix = "?[CR]";
  values.tracks[1].separator = true;
  values.tracks[2].startSentinel = true;
  values.tracks[2].endSentinel = true;
  values.tracks[2].terminator = "=";
  values.cardPrefix = "[[";
  values.cardSuffix = "[LF]";
  values.errorBeeps = true;
  values.errorPolicy = CardErrorPolicy::NoDataOnError;
  return values;
}

TEST(CardReaderPropertiesDialog, HasItsCaptionAndControls) {
  RecordingSink messages;
  CMREdit dialog(CardReaderProperties{}, messages);
  EXPECT_EQ(dialog.GetTitle(), "Config MR properties");
  // Sizes and places are given in dialog units and converted through the dialog, since their pixel
  // values depend on its font.
  EXPECT_EQ(dialog.GetClientSize(), dialog.ConvertDialogToPixels(wxSize(352, 255)));
  EXPECT_EQ(dialog.GetParent(), nullptr);
  EXPECT_EQ(dialog.GetDefaultItem(), dialog.FindWindow(wxID_OK));

  const struct {
    int id;
    const char* text;
    wxPoint place;  // dialog units
  } labelled[] = {
      {1079, "Skip output of track with error", {149, 18}},
      {1080, "No data output with any error", {149, 32}},
      {1069, "Enable beep at good read", {14, 48}},
      {1070, "Enable 3 beepsat card read error", {14, 59}},
      {1030, "Enable data", {14, 89}},
      {1034, "Enable start sentinel", {14, 100}},
      {1036, "Enable LRC output", {118, 89}},
      {1031, "Enable separator", {118, 100}},
      {1038, "Enable end sentinel", {233, 100}},
      {1044, "Enable data", {13, 148}},
      {1048, "Enable start sentinel", {13, 157}},
      {1050, "Enable LRC output", {117, 148}},
      {1045, "Enable seperator", {117, 157}},
      {1052, "Enable end sentinel", {234, 157}},
      {1058, "Enable data", {13, 204}},
      {1062, "Enable start sentinel", {13, 215}},
      {1064, "Enable LRC output", {117, 204}},
      {1059, "Enable seperator", {117, 215}},
      {1066, "Enable end sentinel", {236, 215}},
      {wxID_OK, "OK", {282, 6}},
      {wxID_CANCEL, "Cancel", {282, 24}},
  };
  for (const auto& l : labelled) {
    wxWindow* control = dialog.FindWindow(l.id);
    ASSERT_NE(control, nullptr) << l.id;
    EXPECT_EQ(control->GetLabel(), l.text) << l.id;
    EXPECT_EQ(control->GetPosition(), dialog.ConvertDialogToPixels(l.place)) << l.id;
  }
  for (const int id : {1079, 1080})
    EXPECT_NE(dynamic_cast<wxRadioButton*>(dialog.FindWindow(id)), nullptr) << id;
  // The group flag on 1079 starts the radio group, which makes 1079 and 1080 exclude each other.
  EXPECT_TRUE(Control<wxRadioButton>(dialog, 1079)->HasFlag(wxRB_GROUP));

  const struct {
    int id;
    wxPoint place;
    wxSize size;
  } boxes[] = {
      {1065, {72, 15}, {70, 12}},   {1060, {72, 30}, {70, 12}},   {1027, {36, 112}, {67, 12}},
      {1094, {172, 112}, {49, 12}}, {1028, {258, 112}, {73, 12}}, {1041, {37, 169}, {69, 12}},
      {1043, {173, 169}, {50, 12}}, {1042, {257, 169}, {74, 12}}, {1055, {38, 225}, {71, 12}},
      {1057, {174, 224}, {51, 12}}, {1056, {260, 225}, {70, 12}},
  };
  for (const auto& b : boxes) {
    wxTextCtrl& box = Box(dialog, b.id);
    EXPECT_EQ(box.GetPosition(), dialog.ConvertDialogToPixels(b.place)) << b.id;
    EXPECT_EQ(box.GetSize(), dialog.ConvertDialogToPixels(b.size)) << b.id;
    EXPECT_FALSE(box.IsMultiLine()) << b.id;
    EXPECT_EQ(box.GetBorder(), wxBORDER_SUNKEN) << b.id;
  }

  // Collects the captions in the order of the dialog's child list, so the comparison fixes the
  // order of the group boxes as well as their texts. The first one has an empty caption.
  std::vector<std::string> groups;
  for (wxWindow* child : dialog.GetChildren()) {
    if (dynamic_cast<wxStaticBox*>(child) != nullptr)
      groups.push_back(child->GetLabel().ToStdString());
  }
  EXPECT_EQ(groups, (std::vector<std::string>{"", "Track1 Properties", "Track2 Properties",
                                              "Track3 Properties"}));
}

TEST(CardReaderPropertiesDialog, ShowsTheValuesAndCancelKeepsThem) {
  CardReaderProperties values = SomeValues();
  // The text has 4 characters and its box takes 1. It must still be shown whole, not cut, when the
  // dialog opens.
  values.tracks[0].terminator = "[CR]";  // longer than its box takes
  ModalAnswer answer([](wxDialog& dialog) {
    EXPECT_EQ(Box(dialog, 1027).GetValue(), "%B");
    EXPECT_EQ(Box(dialog, 1042).GetValue(), "?[CR]");
    EXPECT_EQ(Box(dialog, 1057).GetValue(), "=");
    EXPECT_EQ(Box(dialog, 1094).GetValue(), "[CR]");
    EXPECT_EQ(Box(dialog, 1065).GetValue(), "[[");
    EXPECT_EQ(Box(dialog, 1060).GetValue(), "[LF]");
    EXPECT_EQ(Box(dialog, 1028).GetValue(), "");
    // The true entries are the flags that SomeValues sets, and the false ones lie among them, so a
    // check box wired to the wrong track or flag shows up here.
    const struct {
      int id;
      bool checked;
    } checks[] = {{1030, true}, {1036, true}, {1034, false}, {1045, true},  {1031, false},
                  {1062, true}, {1066, true}, {1064, false}, {1069, false}, {1070, true}};
    for (const auto& c : checks)
      EXPECT_EQ(Control<wxCheckBox>(dialog, c.id)->GetValue(), c.checked) << c.id;
    EXPECT_FALSE(Control<wxRadioButton>(dialog, 1079)->GetValue());
    EXPECT_TRUE(Control<wxRadioButton>(dialog, 1080)->GetValue());

    // One change in each kind of control, so that the comparison after Cancel would notice a text,
    // a check box or a radio button written back too early.
    Box(dialog, 1027).SetValue("X");
    Control<wxCheckBox>(dialog, 1069)->SetValue(true);
    Control<wxRadioButton>(dialog, 1079)->SetValue(true);
    Click(dialog, wxID_CANCEL);
  });
  const CardReaderProperties before = values;
  EXPECT_FALSE(EditCardReaderProperties(values));
  EXPECT_EQ(answer.dialogsShown, 1);
  // The overlong terminator is still in its box, so the absence of messages shows that Cancel runs
  // no length check.
  EXPECT_TRUE(answer.messages.empty());
  EXPECT_EQ(values.tracks[0].prefix, before.tracks[0].prefix);
  EXPECT_EQ(values.goodReadBeep, before.goodReadBeep);
  EXPECT_EQ(values.errorPolicy, before.errorPolicy);
}

TEST(CardReaderPropertiesDialog, OkGivesTheEditedValuesMalformedTextsIncluded) {
  CardReaderProperties values = SomeValues();
  ModalAnswer answer([](wxDialog& dialog) {
    Box(dialog, kTrack1Prefix).SetValue("[XY");
    // The character U+00E9 must come back as the single byte E9, as the expected suffix below
    // spells it; UTF-8 would give two bytes, C3 A9.
    Box(dialog, kTrack1Suffix).SetValue(wxString("[TB]") + wxUniChar(0xE9));
    // ChangeValue sets the text without sending a text event, unlike SetValue, so the emptied box
    // must be read back even when no change was announced.
    Box(dialog, kCardPrefix).ChangeValue("");
    Control<wxCheckBox>(dialog, 1030)->SetValue(false);
    Control<wxCheckBox>(dialog, 1052)->SetValue(true);
    Control<wxCheckBox>(dialog, 1069)->SetValue(true);
    Control<wxRadioButton>(dialog, 1079)->SetValue(true);
    Click(dialog, wxID_OK);
  });
  // Copied before the call, because the dialog edits the values in place. The same edits are then
  // made to the copy by hand, and the fields nobody touched must match too.
  CardReaderProperties expected = values;
  ASSERT_TRUE(EditCardReaderProperties(values));
  EXPECT_TRUE(answer.messages.empty());
  expected.tracks[0].prefix = "[XY";
  expected.tracks[0].suffix = "[TB]\xE9";
  expected.cardPrefix = "";
  expected.tracks[0].data = false;
  expected.tracks[1].endSentinel = true;
  expected.goodReadBeep = true;
  expected.errorPolicy = CardErrorPolicy::SkipBadTrack;
  for (std::size_t t = 0; t < 3; ++t) {
    const TrackProperties& got = values.tracks[t];
    const TrackProperties& want = expected.tracks[t];
    EXPECT_EQ(got.prefix, want.prefix) << t;
    EXPECT_EQ(got.suffix, want.suffix) << t;
    EXPECT_EQ(got.terminator, want.terminator) << t;
    EXPECT_EQ(got.data, want.data) << t;
    EXPECT_EQ(got.lrcOutput, want.lrcOutput) << t;
    EXPECT_EQ(got.startSentinel, want.startSentinel) << t;
    EXPECT_EQ(got.endSentinel, want.endSentinel) << t;
    EXPECT_EQ(got.separator, want.separator) << t;
  }
  EXPECT_EQ(values.cardPrefix, expected.cardPrefix);
  EXPECT_EQ(values.cardSuffix, expected.cardSuffix);
  EXPECT_EQ(values.goodReadBeep, expected.goodReadBeep);
  EXPECT_EQ(values.errorBeeps, expected.errorBeeps);
  EXPECT_EQ(values.errorPolicy, expected.errorPolicy);
}

// The message in a box captioned with the program's name, once; the text is
// left as typed, the focus where it went and the dialog open.
TEST(CardReaderPropertiesDialog, LeavingABoxWithAMalformedTextShowsItsMessage) {
  wxTheApp->SetAppDisplayName("ZEPH");
  CardReaderProperties values;
  std::vector<std::string> shownBeforeOk;
  // The callback needs the messages of the ModalAnswer it is itself passed to, so it reaches them
  // through this pointer. The pointer must be set before the dialog is shown.
  ModalAnswer* answerSeen = nullptr;
  ModalAnswer answer([&](wxDialog& dialog) {
    // The focus really moves, from the box to the next one. Without a window
    // manager the dialog is made the active window by hand.
    dialog.Raise();
    ASSERT_TRUE(PumpUntil([&] { return dialog.IsActive(); }));
    Box(dialog, kTrack1Prefix).SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return Box(dialog, kTrack1Prefix).HasFocus(); }));
    Box(dialog, kTrack1Prefix).SetValue("[XY");
    Box(dialog, kTrack1Suffix).SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return !answerSeen->messages.empty(); }));
    Settle(dialog);
    // The list is copied before OK is clicked, which separates the message for leaving the box
    // from anything OK might add. The total of one checked afterwards shows that OK accepts the
    // malformed text silently.
    shownBeforeOk = answerSeen->messages;
    EXPECT_TRUE(dialog.IsModal());
    EXPECT_TRUE(Box(dialog, kTrack1Suffix).HasFocus());
    EXPECT_EQ(Box(dialog, kTrack1Prefix).GetValue(), "[XY");
    Click(dialog, wxID_OK);
  });
  answerSeen = &answer;
  ASSERT_TRUE(EditCardReaderProperties(values));
  EXPECT_EQ(shownBeforeOk, std::vector<std::string>{"Track1 prefix string error!"});
  EXPECT_EQ(answer.messages.size(), 1u);
  EXPECT_EQ(answer.captions, std::vector<std::string>{"ZEPH"});
  EXPECT_EQ(values.tracks[0].prefix, "[XY");
}

// Leaving a box as a person does, by Tab or by a click on another box, runs
// its check; the toolkit names no window gaining the focus then.
TEST(CardReaderPropertiesDialog, TabOrAClickOutOfABoxRunsItsCheck) {
  struct Case {
    const char* what;
    CardReaderProperties values;
    int typedInto;
    const char* typed;
    bool byTab;
    const char* message;
  };
  CardReaderProperties tooLong;
  tooLong.tracks[0].terminator = "[CR]";  // from the image, longer than its box
  // The third case types a good text, "A", into one box while another holds the 4 characters of
  // "[CR]" against a limit of 1. The expected message is about length, so leaving a box also
  // checks the lengths of the others.
  const Case cases[] = {
      {"malformed text, Tab", {}, kTrack1Prefix, "[XY", true, "Track1 prefix string error!"},
      {"malformed text, click", {}, kTrack1Prefix, "[XY", false, "Track1 prefix string error!"},
      {"too long text elsewhere, Tab", tooLong, kCardPrefix, "A", true,
       "Enter no more than 1 characters."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The sink only records, so no message box opens and takes the focus. That lets the test see
    // where Tab or the click left it.
    RecordingSink messages;
    CMREdit dialog(c.values, messages);
    ModalAnswer answer([&](wxDialog& shown) {
      ASSERT_TRUE(Activate(shown));
      ASSERT_TRUE(ClickOn(Box(shown, c.typedInto)));
      ASSERT_TRUE(PumpUntil([&] { return Box(shown, c.typedInto).HasFocus(); }));
      ASSERT_TRUE(Xdotool({"type", "--delay", "30", c.typed}));
      ASSERT_EQ(Box(shown, c.typedInto).GetValue(), c.typed);
      // Typing alone must not start a check; the message may come only once the box is left.
      EXPECT_TRUE(messages.shown.empty());
      if (c.byTab)
        ASSERT_TRUE(Xdotool({"key", "Tab"}));
      else
        ASSERT_TRUE(ClickOn(Box(shown, kTrack1Suffix)));
      // The result is not tested here: if no message comes within 3 seconds, the comparison after
      // the dialog fails. Settle then gives a second, unwanted message time to arrive, which the
      // same comparison would catch.
      PumpUntil([&] { return !messages.shown.empty(); }, 3000);
      Settle(shown);
      // The focus stays where it went, the text as typed.
      EXPECT_FALSE(Box(shown, c.typedInto).HasFocus());
      EXPECT_EQ(Box(shown, c.typedInto).GetValue(), c.typed);
      Click(shown, wxID_CANCEL);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(messages.shown, std::vector<std::string>{c.message});
  }
}

// Leaving each box: its own message for a bad text, none for a good one.
TEST(CardReaderPropertiesDialog, EachBoxReportsItsOwnMessage) {
  RecordingSink messages;
  CMREdit dialog(CardReaderProperties{}, messages);
  std::vector<std::string> expected;
  ModalAnswer answer([&](wxDialog& shown) {
    for (const CardTextBox& box : CardTextBoxes()) {
      // A lone "[" is malformed yet fits even a box of width 1, so the length check does not get
      // in ahead of the box's own message.
      Box(shown, box.controlId).SetValue("[");
      Leave(shown, box.controlId);
      Settle(shown);
      expected.push_back(box.message);
    }
    for (const CardTextBox& box : CardTextBoxes()) {
      // A box of width 1 cannot hold the 4 characters of "[TB]", so it gets a plain "x". Boxes
      // later in the round still hold "[" from the first one, which shows that only the box being
      // left has its text checked for form.
      Box(shown, box.controlId).SetValue(box.field.width == 1 ? "x" : "[TB]");
      Leave(shown, box.controlId);
      Settle(shown);
    }
    Click(shown, wxID_CANCEL);
  });
  EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
  EXPECT_EQ(messages.shown, expected);
}

// The message box takes the focus away from whichever box has it, and the
// toolkit may report a focus change within the dialog while it is up; neither
// may start another check, or the message would come back for ever.
TEST(CardReaderPropertiesDialog, TheMessageBoxTakingTheFocusStartsNoFurtherCheck) {
  class FocusTakingSink : public MessageSink {
   public:
    void Show(const std::string& text) override {
      shown.push_back(text);
      // Recording the text before sending the events makes the list grow with each nested call.
      // The limit of 5 ends the recursion if a check does start another, so a broken dialog fails
      // the comparison instead of looping for ever.
      if (dialog != nullptr && shown.size() < 5) {
        // Both boxes report a loss with no gainer, then a move to each other, which covers the two
        // ways the toolkit may report the change.
        Leave(*dialog, kTrack1Prefix, nullptr);
        Leave(*dialog, kTrack1Suffix, nullptr);
        Leave(*dialog, kTrack1Prefix, dialog->FindWindow(kTrack1Suffix));
        Leave(*dialog, kTrack1Suffix, dialog->FindWindow(kTrack1Prefix));
      }
    }
    wxWindow* dialog = nullptr;
    std::vector<std::string> shown;
  };
  {
    FocusTakingSink messages;
    CMREdit dialog(CardReaderProperties{}, messages);
    // Set after construction, since the dialog takes the sink in its constructor. Until then Show
    // only records.
    messages.dialog = &dialog;
    ModalAnswer answer([](wxDialog& shown) {
      Box(shown, kTrack1Prefix).SetValue("[XY");
      Box(shown, kTrack1Suffix).SetValue("[LF");
      // Another window taking the focus is no leaving of a box.
      wxFrame other(nullptr, wxID_ANY, "other");
      // The gainer lies outside the dialog, so no check may follow. If one did, the prefix message
      // would appear twice, as the next Leave brings it once.
      Leave(shown, kTrack1Prefix, &other);
      Settle(shown);
      Leave(shown, kTrack1Prefix);
      Settle(shown);
      Click(shown, wxID_CANCEL);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Track1 prefix string error!"});
  }
  // The same for OK's length message; the leave check OK overtakes shows
  // nothing of its own.
  {
    CardReaderProperties values;
    // Four characters against a limit of 1, so OK must refuse with the length message.
    values.tracks[0].terminator = "[TB]";
    FocusTakingSink messages;
    CMREdit dialog(values, messages);
    messages.dialog = &dialog;
    ModalAnswer answer([](wxDialog& shown) {
      // No Settle between this and the click on OK: the leave check must still be waiting when OK
      // shows its message. The Settle after the click then gives it the chance to run, and it must
      // stay silent.
      Leave(shown, kTrack1Suffix);
      Click(shown, wxID_OK);
      Settle(shown);
      Click(shown, wxID_CANCEL);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Enter no more than 1 characters."});
  }
}

// A text longer than its box, from the image, refuses OK and every box's
// check until it is shortened; then OK ends.
TEST(CardReaderPropertiesDialog, ATooLongTextRefusesOkUntilShortened) {
  wxTheApp->SetAppDisplayName("ZEPH");
  CardReaderProperties values;
  values.tracks[0].terminator = "[CR]";
  values.cardSuffix = "[CR][LF]";
  bool refused = false;
  // Three refusals come in order. OK stops at the terminator, 4 characters against 1; leaving the
  // prefix box reports that same length instead of the malformed "[XY"; and with the terminator
  // shortened, OK stops at the card suffix, 8 characters against 4. "AB" then lets OK through,
  // although the prefix is still "[XY".
  ModalAnswer answer([&](wxDialog& dialog) {
    Click(dialog, wxID_OK);
    refused = dialog.IsModal();
    // The box's own check waits behind the length check of every box.
    Box(dialog, kTrack1Prefix).SetValue("[XY");
    Leave(dialog, kTrack1Prefix);
    Settle(dialog);
    // A real tab character, which counts as 1 and so just fits.
    Box(dialog, kTrack1Terminator).SetValue("\t");
    Click(dialog, wxID_OK);
    // Had OK wrongly ended the dialog here, going on would click in a dialog that is already
    // closed. Returning leaves two messages instead of three, and the comparison fails.
    if (!dialog.IsModal())
      return;
    Box(dialog, 1060).SetValue("AB");
    Click(dialog, wxID_OK);
  });
  ASSERT_TRUE(EditCardReaderProperties(values));
  EXPECT_TRUE(refused);
  EXPECT_EQ(answer.messages, (std::vector<std::string>{"Enter no more than 1 characters.",
                                                       "Enter no more than 1 characters.",
                                                       "Enter no more than 4 characters."}));
  EXPECT_EQ(answer.captions.front(), "ZEPH");
  EXPECT_EQ(values.tracks[0].terminator, "\t");
  EXPECT_EQ(values.cardSuffix, "AB");
}

// Typing stops at the box's limit; a longer text from the image stays whole
// and can only be shortened.
TEST(CardReaderPropertiesDialog, BoxesTakeNoMoreThanTheirLimit) {
  CardReaderProperties values;
  values.tracks[0].terminator = "[CR]";
  RecordingSink messages;
  CMREdit dialog(values, messages);
  ModalAnswer answer([](wxDialog& shown) {
    wxTextCtrl& prefix = Box(shown, kCardPrefix);
    prefix.ChangeValue("ABC");
    prefix.SetInsertionPointEnd();
    // WriteText stands in for typing and obeys the limit. "ABC" and "DE" would make 5 characters;
    // the check asks only for 4 at most, whether part of "DE" is taken or none of it.
    prefix.WriteText("DE");
    EXPECT_LE(prefix.GetValue().length(), 4u);
    prefix.ChangeValue("");
    // Exactly 4 characters must go in whole, so the limit itself is still allowed.
    prefix.WriteText("[CR]");
    EXPECT_EQ(prefix.GetValue(), "[CR]");

    wxTextCtrl& terminator = Box(shown, kTrack1Terminator);
    EXPECT_EQ(terminator.GetValue(), "[CR]");
    terminator.SetInsertionPointEnd();
    terminator.WriteText("x");
    EXPECT_EQ(terminator.GetValue(), "[CR]");
    // Removing the first two characters of "[CR]" leaves "R]", still 2 against a limit of 1. The
    // added "x" must therefore be refused, while the rest of the old text stays uncut.
    terminator.Remove(0, 2);
    terminator.SetInsertionPointEnd();
    terminator.WriteText("x");
    EXPECT_EQ(terminator.GetValue(), "R]");
    Click(shown, wxID_CANCEL);
  });
  EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
}

}  // namespace
}  // namespace zeph::test
