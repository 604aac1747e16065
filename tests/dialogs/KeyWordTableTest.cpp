/*
 * Checks the plain text table of key words by splitting it into lines and measuring where its tabs
 * lead. The fixture builds the text afresh for each test, and the tests go through it in three
 * parts: the frame of heading and note, the form of the word lines between them, and a sample of
 * exact lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "editor/dialogs/KeyWordTable.h"
#include "template/KeyNotation.h"

namespace zeph {
namespace {

// getline drops the line feeds and gives no empty last line after the final one, so the note's
// lines are the last three entries.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// The column a text ends at, with tab stops every eight columns.
std::size_t EndColumn(const std::string& text) {
  std::size_t column = 0;
  for (char c : text)
    column = c == '\t' ? (column / 8 + 1) * 8 : column + 1;
  return column;
}

class KeyWordTable : public ::testing::Test {
 protected:
  // Must stay declared before lines, since members are initialised in declaration order and lines
  // is made from text.
  const std::string text = KeyWordTableText();
  const std::vector<std::string> lines = Lines(text);
  static constexpr std::size_t kNoteLines = 3;
  std::size_t FirstNoteLine() const { return lines.size() - kNoteLines; }
};

TEST_F(KeyWordTable, StartsWithTheHeadingAndEndsWithTheNoteAndALineFeed) {
  // Stops the test before the indexes below could run past a short table.
  ASSERT_GT(lines.size(), 2 + kNoteLines);
  EXPECT_EQ(lines[0], " Symbol:\t\tFunction Key's Name");
  EXPECT_EQ(lines[1], " " + std::string(41, '='));
  EXPECT_EQ(lines[FirstNoteLine() - 1], "");
  EXPECT_EQ(lines[FirstNoteLine()],
            " Note:\tNormal alpha-numeric characters and symbols are represented in scan code as");
  EXPECT_EQ(lines[FirstNoteLine() + 1],
            "\tthe character itself enclosed in square brackets.  For example [A] [B] [C]");
  EXPECT_EQ(lines[FirstNoteLine() + 2], "\t[1] [2] [3] [-] [;] [,] [/].");
  EXPECT_EQ(text.back(), '\n');
}

// Each word line: a space, a word of the notation, one to three tabs that
// bring the description to the heading's column, the description.
TEST_F(KeyWordTable, ListsEveryWordOnceWithItsDescriptionLinedUp) {
  // The heading's first part is eight characters wide and its two tabs lead to column 24. " [F12]"
  // needs three tabs to get there, " [Ctrl+PrintScreen]" with 19 characters only one.
  const std::size_t descriptionColumn = EndColumn(" Symbol:\t\t");
  std::vector<std::string> words;
  // Starts at 1 because empty lines separate the groups: six of them make seven groups. The loop
  // skips the heading and its rule, and ends before the empty line above the note, which would
  // count as another group.
  int groups = 1;
  for (std::size_t i = 2; i + 1 < FirstNoteLine(); ++i) {
    const std::string& line = lines[i];
    if (line.empty()) {
      ++groups;
      EXPECT_FALSE(lines[i - 1].empty()) << "two empty lines before line " << i;
      continue;
    }
    ASSERT_EQ(line.substr(0, 2), " [") << line;
    const std::size_t close = line.find(']');
    const std::size_t description = line.find_first_not_of('\t', close + 1);
    ASSERT_NE(description, std::string::npos) << line;
    const std::size_t tabs = description - close - 1;
    EXPECT_GE(tabs, 1u) << line;
    EXPECT_LE(tabs, 3u) << line;
    EXPECT_EQ(EndColumn(line.substr(0, description)), descriptionColumn) << line;
    // The second argument is a length, so this takes the word with both brackets: in " [F12]"
    // close is 5, giving "[F12]".
    words.push_back(line.substr(1, close));
    EXPECT_NE(FindScanWord(words.back()), nullptr) << line;
  }
  EXPECT_EQ(groups, 7);
  // One term for each group in order, but only the total of 83 is compared.
  EXPECT_EQ(words.size(), 12u + 12 + 17 + 3 + 16 + 21 + 2);
  EXPECT_EQ(words.front(), "[F1]");
  EXPECT_EQ(words.back(), "[0F0]");
}

TEST_F(KeyWordTable, DescribesTheKeysAsListed) {
  const char* expected[] = {
      " [F12]\t\t\tFunction key <F12>",
      " [ESC]\t\t\tFunction key <Esc>",
      " [CapsLock]\t\tkey <Caps Lock>",
      " [RightShift]\t\tkey <Shift> in right",
      " [Alt]\t\t\tkey <Alt> in left",
      " [Space]\t\tkey <space bar>",
      " [PageDown]\t\tFunction key <Page Down>",
      " [ArrowLeft]\t\tFunction key <Left Arrow>",
      " [ScrollLk]\t\tFunction key <Scroll Lock>",
      " [Win]\t\t\tFunction key <Win> in left",
      " [RightWin]\t\tFunction key <Win> in right",
      " [Ctrl+PrintScreen]\tFunction key <Ctrl>+<Print Screen>",
      " [PAD.]\t\t\tnumber key <.> in keypad",
      " [PADEnter]\t\tnumber key <Enter> in keypad",
      " [SystemPower]\t\tTurn on/off system power",
      " [Backward]\t\tgoto previous track",
      " [MyComputer]\t\tMy computer",
      " [WWWFavorites]\t\tWWW Favorites",
      " [0E0]\t\t\tscan code used for generating break codes of special keys",
      " [0F0]\t\t\tscan code used for generating break codes",
  };
  // Compares whole lines, tabs included, wherever they stand in the table.
  for (const char* line : expected)
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

}  // namespace
}  // namespace zeph
