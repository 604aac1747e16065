// Cut, copy and paste of key contents and the history as the view drives
// them: one step each, and the selection following the step undone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ViewFixture.h"
#include "texts/SharedTexts.h"
#include "texts/TextFormat.h"

namespace zeph::test {
namespace {

using ClipboardTest = ViewFixture;

TEST_F(ClipboardTest, CutGivesTheKeysNotationAndIsOneStepBack) {
  SetSelected("a[CR]");
  EXPECT_EQ(view.CopyKey(), "a[CR]");
  EXPECT_FALSE(doc.Modified()) << "copying changes nothing";
  Press(kEnd);
  EXPECT_EQ(view.CutKey(), "a[CR]");
  EXPECT_EQ(Selected(), "");
  EXPECT_EQ(F().caretIndex, 0);
  EXPECT_EQ(doc.UndoKind(), EditKind::Cut);
  view.Undo();
  EXPECT_EQ(Selected(), "a[CR]");
  EXPECT_FALSE(doc.Modified());
}

TEST_F(ClipboardTest, PasteGoesInAtTheCaretAsOneStep) {
  SetSelected("ab");
  Press(kRight);
  ASSERT_TRUE(view.PasteText("[Caps]x\r\n"));  // a text editor's line end is no part of it
  EXPECT_EQ(Selected(), "a[Caps]xb");
  EXPECT_EQ(F().caretIndex, 8);
  EXPECT_FALSE(doc.Defined()[static_cast<std::size_t>(F().selectedKey)]);
  EXPECT_EQ(doc.UndoKind(), EditKind::Paste);
  view.Undo();
  EXPECT_EQ(Selected(), "ab");
  EXPECT_FALSE(doc.Modified());
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(ClipboardTest, PasteThatIsNoNotationOrDoesNotFitChangesNothingAndSaysWhy) {
  SetSelected("ab");
  LeaveSpace(3);
  struct Case {
    const char* what;
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"an unknown word", "[Nonsense]", FormatText(kWrongWordMessage)},
      {"a word cut in two", "[F1", FormatText(kWrongWordMessage)},
      {"a character beyond one byte", std::string(1, '\0'), FormatText(kWrongWordMessage)},
      {"more than the space left", "abcde", DoesNotFitMessage(2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host = RecordingHost();
    EXPECT_FALSE(view.PasteText(c.text));
    EXPECT_EQ(Selected(), "ab");
    EXPECT_EQ(host.messages, std::vector<std::string>{c.message});
    EXPECT_FALSE(doc.Modified());
    EXPECT_FALSE(doc.UndoKind().has_value());
  }
  EXPECT_TRUE(view.PasteText("abc")) << "exactly the space left fits";
}

TEST_F(ClipboardTest, UndoAndRedoSelectTheKeyAndPlaceTheCaret) {
  SetSelected("");
  const int first = F().selectedKey;
  Press(kLetterA, 3);
  ClickPosition(10);
  const int second = F().selectedKey;
  ASSERT_NE(second, first);
  view.ClearCurrentKey();
  Press(kLetterA);
  ClickPosition(20);

  view.Undo();  // the typing on the second key
  EXPECT_EQ(F().selectedKey, second);
  EXPECT_EQ(F().caretIndex, 0);
  view.Undo();  // its clear
  view.Undo();  // the three letters on the first key
  EXPECT_EQ(F().selectedKey, first);
  EXPECT_EQ(F().selectedPosition, 0);
  EXPECT_EQ(Selected(), "");
  view.Redo();
  EXPECT_EQ(Selected(), "aaa");
  EXPECT_EQ(F().caretIndex, 3) << "where the typing ended";
  EXPECT_EQ(F().caretColumn, 3);
}

}  // namespace
}  // namespace zeph::test
