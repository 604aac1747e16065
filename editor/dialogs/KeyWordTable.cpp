/*
 * Builds the key word window's text from a constant table, one line per row between a heading and
 * a closing note. Tabs alone align the descriptions, so the result reads properly only with a
 * fixed-width font and tab stops every eight characters. A compile-time check over the same table
 * guarantees that the tab arithmetic holds for each word. The window converts the text with
 * FromAscii, so the strings here must stay plain ASCII.
 */
#include "editor/dialogs/KeyWordTable.h"

#include <string_view>

namespace zeph {

namespace {

// A key word and its description; a row with no word separates two groups.
struct KeyWordLine {
  std::string_view word;
  // Not written when the word is empty, since such a row gives just a line feed.
  std::string_view description;
};

// clang-format off
constexpr KeyWordLine kKeyWordLines[] = {
    {"[F1]", "Function key <F1>"},
    {"[F2]", "Function key <F2>"},
    {"[F3]", "Function key <F3>"},
    {"[F4]", "Function key <F4>"},
    {"[F5]", "Function key <F5>"},
    {"[F6]", "Function key <F6>"},
    {"[F7]", "Function key <F7>"},
    {"[F8]", "Function key <F8>"},
    {"[F9]", "Function key <F9>"},
    {"[F10]", "Function key <F10>"},
    {"[F11]", "Function key <F11>"},
    {"[F12]", "Function key <F12>"},
    {},
    {"[ESC]", "Function key <Esc>"},
    {"[Backspace]", "key <Backspace>"},
    {"[Tab]", "key <Tab>"},
    {"[CapsLock]", "key <Caps Lock>"},
    {"[Enter]", "key <Enter>"},
    {"[Shift]", "key <Shift> in left"},
    {"[RightShift]", "key <Shift> in right"},
    {"[Ctrl]", "key <Ctrl> in left"},
    {"[RightCtrl]", "key <Ctrl> in right"},
    {"[Alt]", "key <Alt> in left"},
    {"[RightAlt]", "key <Alt> in right"},
    {"[Space]", "key <space bar>"},
    {},
    {"[Insert]", "Function key <Insert>"},
    {"[Delete]", "Function key <Delete>"},
    {"[Home]", "Function key <Home>"},
    {"[End]", "Function key <End>"},
    {"[PageUp]", "Function key <Page Up>"},
    {"[PageDown]", "Function key <Page Down>"},
    {"[ArrowUp]", "Function key <Up Arrow>"},
    {"[ArrowLeft]", "Function key <Left Arrow>"},
    {"[ArrowRight]", "Function key <Right Arrow>"},
    {"[ArrowDown]", "Function key <Down Arrow>"},
    {"[NumLock]", "Function key <Num Lock>"},
    {"[ScrollLk]", "Function key <Scroll Lock>"},
    {"[PrintScreen]", "Function key <Print Screen>"},
    {"[PauseBreak]", "Function key <Pause Break>"},
    {"[Win]", "Function key <Win> in left"},
    {"[RightWin]", "Function key <Win> in right"},
    {"[Menu]", "Function key <Menu>"},
    {},
    {"[Ctrl+PauseBreak]", "Function key <Ctrl>+<Pause Break>"},
    {"[Ctrl+PrintScreen]", "Function key <Ctrl>+<Print Screen>"},
    {"[Alt+PrintScreen]", "Function key <Alt>+<Print Screen>"},
    {},
    {"[PAD0]", "number key <0> in keypad"},
    {"[PAD1]", "number key <1> in keypad"},
    {"[PAD2]", "number key <2> in keypad"},
    {"[PAD3]", "number key <3> in keypad"},
    {"[PAD4]", "number key <4> in keypad"},
    {"[PAD5]", "number key <5> in keypad"},
    {"[PAD6]", "number key <6> in keypad"},
    {"[PAD7]", "number key <7> in keypad"},
    {"[PAD8]", "number key <8> in keypad"},
    {"[PAD9]", "number key <9> in keypad"},
    {"[PAD+]", "number key <+> in keypad"},
    {"[PAD-]", "number key <-> in keypad"},
    {"[PAD*]", "number key <*> in keypad"},
    {"[PAD/]", "number key </> in keypad"},
    {"[PAD.]", "number key <.> in keypad"},
    {"[PADEnter]", "number key <Enter> in keypad"},
    {},
    {"[SystemPower]", "Turn on/off system power"},
    {"[SystemSleep]", "make system sleep"},
    {"[SystemWake]", "make system wake"},
    {"[Forward]", "goto next track"},
    {"[Backward]", "goto previous track"},
    {"[Stop]", "stop"},
    {"[PlayPause]", "play/pause"},
    {"[Mute]", "mute"},
    {"[VolumeUp]", "volume up"},
    {"[VolumeDown]", "volume down"},
    {"[MediaSelect]", "media select"},
    {"[Mail]", "mail"},
    {"[Calculator]", "calculator"},
    {"[MyComputer]", "My computer"},
    {"[WWWSearch]", "WWW Search"},
    {"[WWWHome]", "WWW Home"},
    {"[WWWBack]", "WWW Back"},
    {"[WWWForward]", "WWW Forward"},
    {"[WWWStop]", "WWW Stop"},
    {"[WWWRefresh]", "WWW Refresh"},
    {"[WWWFavorites]", "WWW Favorites"},
    {},
    {"[0E0]", "scan code used for generating break codes of special keys"},
    {"[0F0]", "scan code used for generating break codes"},
};
// clang-format on

constexpr std::string_view kHeading = " Symbol:\t\tFunction Key's Name\n";
constexpr std::size_t kRuleLength = 41;
constexpr std::string_view kNote =
    " Note:\tNormal alpha-numeric characters and symbols are represented in scan code as\n"
    "\tthe character itself enclosed in square brackets.  For example [A] [B] [C]\n"
    "\t[1] [2] [3] [-] [;] [,] [/].\n";

// The descriptions line up at the third tab stop, as the heading's does; a
// line starts with a space before its word.
constexpr std::size_t kTabWidth = 8;
// Column 24, counting from zero. The heading reaches it too: " Symbol:" fills eight columns and
// its two tabs go on to 16 and 24.
constexpr std::size_t kDescriptionColumn = 3 * kTabWidth;

// Counts the tab stops between the end of the word and the description column. "[F1]" ends at
// column 5 and gets 3 - 0 = 3 tabs (8, 16, 24); "[Backspace]" ends at 12 and gets 3 - 1 = 2;
// "[Enter]" ends exactly on stop 8 and also gets 2, because a tab written at a stop moves to the
// next one.
constexpr std::size_t TabsAfter(std::string_view word) {
  // The 1 is the space that KeyWordTableText writes before the word; the two must change together.
  const std::size_t column = 1 + word.size();
  // Unsigned arithmetic: a column of 32 or more would wrap to a huge count, which the
  // static_assert below rules out.
  return kDescriptionColumn / kTabWidth - column / kTabWidth;
}

constexpr bool EveryWordFitsBeforeTheDescriptions() {
  for (const KeyWordLine& line : kKeyWordLines) {
    // A word may have at most 22 characters. With 23 it would end at column 24, get no tab and run
    // straight into its description. The longest now, "[Ctrl+PrintScreen]", has 18 and ends at
    // column 19. Separator rows pass with column 1.
    if (1 + line.word.size() >= kDescriptionColumn)
      return false;
  }
  return true;
}
static_assert(EveryWordFitsBeforeTheDescriptions(), "a key word reaches the description column");

}  // namespace

// Walks the table in order, so the order of the rows is the order on screen.
std::string KeyWordTableText() {
  std::string text(kHeading);
  text += ' ';
  text.append(kRuleLength, '=');
  text += '\n';
  for (const KeyWordLine& line : kKeyWordLines) {
    // A separator row skips this block but still gets the line feed below, which leaves the empty
    // line between groups.
    if (!line.word.empty()) {
      text += ' ';
      text += line.word;
      text.append(TabsAfter(line.word), '\t');
      text += line.description;
    }
    text += '\n';
  }
  // Sets the note apart from the last row with an empty line; the note brings its own final line
  // feed.
  text += '\n';
  text += kNote;
  return text;
}

}  // namespace zeph
