/*
 * Checks where the caret stands and what the content box shows as keys and clicks move through the
 * selected key's text. The tests press keys or click through the fixture, then compare the caret
 * fields, the text and the visible line. In the normal display the caret moves by characters; in
 * the decimal display it moves by groups, each standing for one character, escape or bracketed
 * word. Both displays share a window of 85 columns that follows the caret.
 */
#include <gtest/gtest.h>

#include <string>

#include "ViewFixture.h"

namespace zeph::test {
namespace {

using CaretTest = ViewFixture;

// index is the caret's place in the text and column its place in the box; they differ once the
// text is scrolled.
struct Caret {
  int index;
  int column;
};

void ExpectCaret(const ViewFields& f, Caret expected, const char* step) {
  EXPECT_EQ(f.caretIndex, expected.index) << step;
  EXPECT_EQ(f.caretColumn, expected.column) << step;
}

TEST_F(CaretTest, ArrowsHomeAndEndStayInsideTheText) {
  SetSelected("abcd");
  Press(kEnd);
  ExpectCaret(F(), {4, 4}, "end");
  Press(kLeft, 2);
  ExpectCaret(F(), {2, 2}, "left twice");
  Press(kRight, 3);
  ExpectCaret(F(), {4, 4}, "right past the end");
  Press(kHome);
  Press(kLeft);
  ExpectCaret(F(), {0, 0}, "left at the start");
  Press(kRight);
  Press(kLetterA);
  EXPECT_EQ(Selected(), "aabcd");
  ExpectCaret(F(), {2, 2}, "after typing");
}

// The content box shows 85 characters from caretIndex - caretColumn.
TEST_F(CaretTest, LongTextShowsAWindowThatFollowsTheCaret) {
  std::string text;
  for (int i = 0; i < 100; ++i)
    text += static_cast<char>('A' + i % 26);
  SetSelected(text);
  EXPECT_EQ(view.ContentLine(), text.substr(0, 85));
  Press(kEnd);
  ExpectCaret(F(), {100, 85}, "end");
  EXPECT_EQ(view.ContentLine(), text.substr(15));
  // Column 85 goes to 0 without scrolling: the window still starts at 100 - 85 = 15, which is the
  // caret's new index.
  Press(kLeft, 85);
  ExpectCaret(F(), {15, 0}, "column 0");
  Press(kLeft);  // scrolls right under the caret
  ExpectCaret(F(), {14, 0}, "scrolled");
  EXPECT_EQ(view.ContentLine(), text.substr(14, 85));
  Press(kBackspace);  // the character before column 0 is out of sight and stays
  EXPECT_EQ(Selected(), text);
  // The key counts as edited although its text is unchanged.
  EXPECT_FALSE(doc.Defined()[static_cast<std::size_t>(F().selectedKey)]);
  // Typing moves the caret column up to 85 and no further.
  Press(kEnd);
  Press(kSpaceBar);
  ExpectCaret(F(), {101, 85}, "typed at the end");
}

TEST_F(CaretTest, BackspaceAndDeleteRemoveOneCharacter) {
  SetSelected("ab[CR]");
  Press(kEnd);
  Press(kBackspace);
  EXPECT_EQ(Selected(), "ab[CR");  // never a whole word outside the decimal display
  ExpectCaret(F(), {5, 5}, "backspace");
  Press(kHome);
  Press(kRight);
  Press(kDelete);
  EXPECT_EQ(Selected(), "a[CR");
  ExpectCaret(F(), {1, 1}, "delete keeps the caret");
  Press(kEnd);
  Press(kDelete);
  EXPECT_EQ(Selected(), "a[CR");
}

TEST_F(CaretTest, DeletionsMarkTheKeyEditedEvenWhenNothingGoes) {
  SetSelected("ab");
  Press(kEnd);
  Press(kDelete);
  EXPECT_EQ(Selected(), "ab");
  EXPECT_FALSE(doc.Defined()[static_cast<std::size_t>(F().selectedKey)]);
  EXPECT_FALSE(doc.Blank()[static_cast<std::size_t>(F().selectedKey)]);
  // At the very start Backspace does nothing at all.
  Load(static_cast<std::size_t>(F().selectedKey),
       doc.Texts()[static_cast<std::size_t>(F().selectedKey)]);
  // The reload above sets Defined again, so this shows that Backspace at index 0 leaves the flag
  // alone, unlike one at column 0 of a scrolled text.
  Press(kHome);
  Press(kBackspace);
  EXPECT_EQ(Selected(), "ab");
  EXPECT_TRUE(doc.Defined()[static_cast<std::size_t>(F().selectedKey)]);
}

TEST_F(CaretTest, ContentLineShowsControlAndUndrawableBytesAsByte157) {
  const std::string shown(1, static_cast<char>(157));
  // Bytes 0x20, 0x80 and 0xF9 are drawn as they are. The eight from 0x81 to 0xF8 come out as 157,
  // which 0x9D already is.
  SetSelected(std::string("A\x01\x1F") + "\x20\x80\x81\x8D\x8F\x90\x9D\xA2\xAD\xF8\xF9");
  EXPECT_EQ(view.ContentLine(), "A" + shown + shown + "\x20\x80" + shown + shown + shown + shown +
                                    shown + shown + shown + shown + "\xF9");
}

struct ClickCase {
  const char* name;
  int textLength;
  int endPresses;  // 1: caret at the end first
  int backspaces;  // then this many characters removed before the caret
  int column;      // clicked column
  Caret expected;
};

TEST_F(CaretTest, ContentBoxClickPlacesTheCaret) {
  // In the scrolled case End puts the caret at 100 in column 85, so the window starts at 15 and
  // column 10 is character 25. In the last case 90 characters give a start of 5; after one
  // Backspace the text ends at 89, column 84, and a click on 85 is pulled back there.
  const ClickCase cases[] = {
      {"first column", 6, 0, 0, 0, {0, 0}},
      {"inside a short text", 6, 0, 0, 4, {4, 4}},
      {"at the end of a short text", 6, 0, 0, 6, {6, 6}},
      {"beyond the end of a short text", 6, 0, 0, 40, {6, 6}},
      {"back from the end", 6, 1, 0, 2, {2, 2}},
      {"inside a long text", 100, 0, 0, 50, {50, 50}},
      {"last column of a long text", 100, 0, 0, 85, {85, 85}},
      {"scrolled long text", 100, 1, 0, 10, {25, 10}},
      // Shown from character 5, the text now ends in column 84.
      {"beyond the end of a scrolled text", 90, 1, 1, 85, {89, 84}},
  };
  for (const ClickCase& c : cases) {
    view.ResetSelection();
    SelectWithText(0, std::string(static_cast<std::size_t>(c.textLength), 'x'));
    Press(kEnd, c.endPresses);
    Press(kBackspace, c.backspaces);
    host.invalidated.clear();
    ClickColumn(c.column);
    ExpectCaret(F(), c.expected, c.name);
    EXPECT_EQ(host.invalidated, std::vector<ViewArea>{ViewArea::ContentBox}) << c.name;
  }
}

TEST_F(CaretTest, ContentBoxColumnsAndBorders) {
  SetSelected("abcdef");
  view.OnLButtonDown(96, 340);
  ExpectCaret(F(), {0, 0}, "x 96");
  view.OnLButtonDown(105, 340);
  ExpectCaret(F(), {0, 0}, "x 105");
  view.OnLButtonDown(106, 340);
  ExpectCaret(F(), {1, 1}, "x 106");
  // The box's own border is outside it.
  for (auto [x, y] : {std::pair{95, 340}, {700, 340}, {150, 330}, {150, 350}}) {
    host.invalidated.clear();
    view.OnLButtonDown(x, y);
    EXPECT_TRUE(host.invalidated.empty()) << x << "," << y;
  }
  // A click on the border neither repaints nor moves the caret from where x 106 put it.
  ExpectCaret(F(), {1, 1}, "border clicks");
}

// "ab[CR]c" shows as [97][98][CR][99]: groups start at 0, 4, 8 and 12.
class DecimalCaretTest : public ViewFixture {
 protected:
  // In the decimal display caretIndex counts groups, not characters: the text has seven
  // characters, but its end is index 4. displayIndex is the matching position in the decimal form.
  void SetUp() override {
    SetSelected("ab[CR]c");
    view.SwitchAsciiDisplayMode();
    ASSERT_TRUE(F().decimalDisplay);
  }
  void ExpectDisplay(int index, int displayIndex, const char* step) {
    EXPECT_EQ(F().caretIndex, index) << step;
    EXPECT_EQ(F().displayIndex, displayIndex) << step;
    // The column equals displayIndex as long as the window starts at 0, which holds for the short
    // forms checked here.
    EXPECT_EQ(F().caretColumn, displayIndex) << step;
  }
};

TEST_F(DecimalCaretTest, CaretMovesByWholeGroups) {
  EXPECT_EQ(view.ContentLine(), "[97][98][CR][99]");
  Press(kRight);
  ExpectDisplay(1, 4, "right");
  Press(kRight, 2);
  ExpectDisplay(3, 12, "right over the word");
  Press(kRight, 2);
  ExpectDisplay(4, 16, "right to the end and beyond");
  Press(kLeft);
  ExpectDisplay(3, 12, "left");
  Press(kLeft, 5);
  ExpectDisplay(0, 0, "left to the start and beyond");
  Press(kEnd);
  ExpectDisplay(4, 16, "end");
  Press(kHome);
  ExpectDisplay(0, 0, "home");
}

TEST_F(DecimalCaretTest, DeletionsRemoveWholeGroupsAndKeepTheTextValid) {
  Press(kEnd);
  Press(kBackspace);
  EXPECT_EQ(Selected(), "ab[CR]");
  ExpectDisplay(3, 12, "backspace");
  Press(kBackspace);
  EXPECT_EQ(Selected(), "ab");
  ExpectDisplay(2, 8, "backspace over the word");
  Press(kHome);
  Press(kDelete);
  EXPECT_EQ(Selected(), "b");
  ExpectDisplay(0, 0, "delete");
  EXPECT_EQ(view.ContentLine(), "[98]");
  EXPECT_FALSE(doc.Defined()[static_cast<std::size_t>(F().selectedKey)]);
}

TEST_F(DecimalCaretTest, EscapesAreOneGroup) {
  view.ResetSelection();
  SelectWithText(0, "a[[b]]");  // the same key: the decimal display stays
  EXPECT_EQ(view.ContentLine(), "[97][91][98][93]");
  Press(kRight, 2);
  // This removes both brackets of "[[" at once, so the escape is not split.
  Press(kBackspace);
  EXPECT_EQ(Selected(), "ab]]");
  Press(kRight);
  Press(kDelete);
  EXPECT_EQ(Selected(), "ab");
  EXPECT_TRUE(IsAsciiKeyText(Selected()));
}

TEST_F(DecimalCaretTest, ClickGoesToTheStartOfTheClickedGroup) {
  // Column 6 lies in the group at 4 to 7, so the caret goes to 4; column 11 is the last of [CR],
  // which starts at 8; 16 and 40 are at or past the end and give 16.
  struct {
    int column;
    int index;
    int displayIndex;
  } const cases[] = {{6, 1, 4}, {8, 2, 8}, {11, 2, 8}, {15, 3, 12}, {16, 4, 16}, {40, 4, 16}};
  for (const auto& c : cases) {
    Press(kHome);
    ClickColumn(c.column);
    ExpectDisplay(c.index, c.displayIndex, std::to_string(c.column).c_str());
  }
  Press(kDelete);
  EXPECT_EQ(Selected(), "ab[CR]c");  // at the end
}

TEST_F(DecimalCaretTest, LongDecimalFormShowsAWindow) {
  view.ResetSelection();
  SelectWithText(0, std::string(30, 'a'));
  std::string decimal;
  for (int i = 0; i < 30; ++i)
    decimal += "[97]";
  EXPECT_EQ(view.ContentLine(), decimal.substr(0, 85));
  Press(kEnd);
  EXPECT_EQ(F().caretIndex, 30);
  EXPECT_EQ(F().displayIndex, 120);
  EXPECT_EQ(F().caretColumn, 85);
  EXPECT_EQ(view.ContentLine(), decimal.substr(35));
  // The window keeps its start at 120 - 85 = 35, so removing a group of four moves the column from
  // 85 to 81.
  Press(kBackspace);
  EXPECT_EQ(Selected(), std::string(29, 'a'));
  EXPECT_EQ(F().displayIndex, 116);
  EXPECT_EQ(F().caretColumn, 81);
}

TEST_F(DecimalCaretTest, TextThatIsNotAsciiShowsNothing) {
  SetSelected("[F1]");
  EXPECT_EQ(view.ContentLine(), "");
}

}  // namespace
}  // namespace zeph::test
