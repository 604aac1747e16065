/*
 * Turns a virtual-key code into the text a key inserts, by two tables of code ranges, one per
 * entry mode. Both lookups take the same path: FindRow finds the row that covers the code, and
 * Pick cuts the code's character out of the row's text. Nothing is kept between calls; Shift and
 * Caps Lock come in as arguments, and only the ASCII lookup takes them.
 */
#include "editor/view/CharacterConversion.h"

#include <string_view>

#include "editor/keys/VirtualKeys.h"

namespace zeph {
namespace {

// A row covers the codes first to last. A range row has one character per
// code; a row of one code gives its whole text.
struct AsciiRow {
  unsigned first;
  unsigned last;
  std::string_view plain;
  std::string_view shifted;
};

// Both texts of a range row need their characters in code order without gaps, because Pick uses
// the distance from first as the offset. The keypad rows have the same text twice, so Shift
// changes nothing there.
constexpr AsciiRow kAsciiRows[] = {
    {vk::kLetterA, vk::kLetterZ, "abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
    {vk::kDigit0, vk::kDigit9, "0123456789", ")!@#$%^&*("},
    {vk::kOemSemicolon, vk::kOemSemicolon, ";", ":"},
    {vk::kOemPlus, vk::kOemPlus, "=", "+"},
    {vk::kOemComma, vk::kOemComma, ",", "<"},
    {vk::kOemMinus, vk::kOemMinus, "-", "_"},
    {vk::kOemPeriod, vk::kOemPeriod, ".", ">"},
    {vk::kOemSlash, vk::kOemSlash, "/", "?"},
    {vk::kOemBackquote, vk::kOemBackquote, "`", "~"},
    {vk::kOemOpenBracket, vk::kOemOpenBracket, "[", "{"},
    {vk::kOemBackslash, vk::kOemBackslash, "\\", "|"},
    {vk::kOemCloseBracket, vk::kOemCloseBracket, "]", "}"},
    {vk::kOemQuote, vk::kOemQuote, "'", "\""},
    {vk::kNumpad0, vk::kNumpad9, "0123456789", "0123456789"},
    {vk::kMultiply, vk::kDivide, "*+,-./", "*+,-./"},
    {vk::kClear, vk::kClear, "5", "5"},
    {vk::kSpace, vk::kSpace, " ", " "},
    {vk::kReturn, vk::kReturn, "[CR]", "[CR]"},
};

// A word is prefix, then the code's character of `chars` (none for a row of
// one code without chars), then suffix.
struct ScanRow {
  unsigned first;
  unsigned last;
  std::string_view prefix;
  std::string_view chars;
  std::string_view suffix;
};

// The bracket keys use braces, so their words "[{]" and "[}]" hold no square bracket inside.
constexpr ScanRow kScanRows[] = {
    {vk::kLetterA, vk::kLetterZ, "[", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "]"},
    {vk::kDigit0, vk::kDigit9, "[", "0123456789", "]"},
    {vk::kOemBackquote, vk::kOemBackquote, "[", "`", "]"},
    {vk::kOemMinus, vk::kOemMinus, "[", "-", "]"},
    {vk::kOemPlus, vk::kOemPlus, "[", "=", "]"},
    {vk::kOemSemicolon, vk::kOemSemicolon, "[", ";", "]"},
    {vk::kOemQuote, vk::kOemQuote, "[", "'", "]"},
    {vk::kOemComma, vk::kOemComma, "[", ",", "]"},
    {vk::kOemPeriod, vk::kOemPeriod, "[", ".", "]"},
    {vk::kOemSlash, vk::kOemSlash, "[", "/", "]"},
    {vk::kOemBackslash, vk::kOemBackslash, "[", "\\", "]"},
    {vk::kOemOpenBracket, vk::kOemOpenBracket, "[", "{", "]"},
    {vk::kOemCloseBracket, vk::kOemCloseBracket, "[", "}", "]"},
    {vk::kNumpad0, vk::kNumpad9, "[PAD", "0123456789", "]"},
    {vk::kMultiply, vk::kDivide, "[PAD", "*+,-./", "]"},
    {vk::kClear, vk::kClear, "[PAD5]", "", ""},
    {vk::kSpace, vk::kSpace, "[Space]", "", ""},
    {vk::kReturn, vk::kReturn, "[Enter]", "", ""},
};

// The first row that covers the code wins, so an overlapping range would hide part of a later row.
template <typename Row, std::size_t N>
const Row* FindRow(const Row (&rows)[N], unsigned virtualKey) {
  for (const Row& row : rows) {
    if (row.first <= virtualKey && virtualKey <= row.last) {
      return &row;
    }
  }
  return nullptr;
}

// For the digit key 2 the offset is 2, and the shifted text ")!@#$%^&*(" gives "@". A one-code row
// returns its text whole, which keeps "[CR]" together.
std::string_view Pick(std::string_view text, unsigned first, unsigned last, unsigned virtualKey) {
  return first == last ? text : text.substr(virtualKey - first, 1);
}

bool IsLetter(unsigned virtualKey) {
  return vk::kLetterA <= virtualKey && virtualKey <= vk::kLetterZ;
}

}  // namespace

std::string AsciiModeText(unsigned virtualKey, bool shiftHeld, bool capsLockOn) {
  const AsciiRow* row = FindRow(kAsciiRows, virtualKey);
  if (row == nullptr) {
    return {};
  }
  // Caps Lock counts for letters only: with it on and Shift up, the digit key 2 still gives "2".
  const bool shifted = IsLetter(virtualKey) ? shiftHeld != capsLockOn : shiftHeld;
  return std::string(Pick(shifted ? row->shifted : row->plain, row->first, row->last, virtualKey));
}

std::string ScanCodeModeWord(unsigned virtualKey) {
  const ScanRow* row = FindRow(kScanRows, virtualKey);
  if (row == nullptr) {
    // The cast narrows the code to one char, so a code above 255 loses its upper bits.
    return {'[', static_cast<char>(virtualKey), ']'};
  }
  // Keypad 7 joins "[PAD", "7" and "]" into "[PAD7]"; Space has its whole word in the prefix.
  std::string word(row->prefix);
  if (!row->chars.empty()) {
    word.append(Pick(row->chars, row->first, row->last, virtualKey));
  }
  word.append(row->suffix);
  return word;
}

}  // namespace zeph
