#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zeph {

// One item of a key text read in the ASCII-mode way.
struct AsciiItem {
  enum Kind {
    Char,        // a plain character, or an escape ("[[" gives '[', "]]" gives ']')
    Word,        // a word closed by "]", brackets included
    StrayClose,  // a "]" outside a word that does not start the "]]" escape
    OpenAtEnd,   // the text ended inside a word
  };
  Kind kind = Char;
  unsigned char ch = 0;   // Char
  std::string_view word;  // Word; valid until the next call of Next
};

// Reads a key text item by item. The encoder, the byte count, the ASCII-mode check and the
// decimal rendering all read texts through this one reader, so they agree on every text.
//
// The "[[" escape is recognised everywhere, also inside an open word (the word goes on and the
// escape comes out as a character before it). A "]" inside a word always closes it, so the
// decoded text "[CR]]]" reads as the word "[CR]" and then the escape "]]". A "[" inside a word
// that does not start "[[" drops the open word and starts a new one.
class AsciiItemReader {
 public:
  explicit AsciiItemReader(std::string_view text) : text_(text) {}
  // False at the end of the text.
  bool Next(AsciiItem& item);

 private:
  std::string_view CloseWord(std::size_t closePos);

  std::string_view text_;
  std::size_t pos_ = 0;
  bool inWord_ = false;
  std::size_t wordStart_ = 0;
  bool wordHasEscape_ = false;
  std::string wordBuffer_;  // only for words that had an escape inside them
};

// The words that need no scan-code mode. Delay and shift level words carry a number written
// with decimal digits right before the closing "]"; `digits` is 0 when that shape is missing.
struct FunctionWord {
  enum Kind { Separator, Caps, CR, Delay, ShiftLevel, Other };
  Kind kind = Other;
  int digits = 0;
  int value = 0;  // saturates at kMaxWordNumber
};
constexpr int kMaxWordNumber = 99999;

FunctionWord ParseFunctionWord(std::string_view word);
// A delay word with one to three digits, whatever their value.
bool HasDelayNumber(const FunctionWord& word);
// A shift level word with any number of digits.
bool HasShiftLevelNumber(const FunctionWord& word);
// [Delay1] to [Delay250], with one to three digits.
bool IsValidDelay(const FunctionWord& word);
// The words an ASCII-mode text may hold: separator, caps, CR, a valid delay, [ShiftLevel1] to
// [ShiftLevel9].
bool IsAsciiFunctionWord(const FunctionWord& word);

// Numbers in words are written in decimal without leading zeros.
void AppendDecimal(std::string& out, unsigned value);

}  // namespace zeph
