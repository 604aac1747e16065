/*
 * Splits text with bracketed words into items and interprets the words that stand for functions.
 * AsciiItemReader walks the text once, one item per call of Next, with "[[" and "]]" as escapes
 * for the brackets themselves. ParseFunctionWord then classifies a closed word and extracts its
 * number, and the predicates after it judge whether that number is acceptable, so a malformed word
 * can still be recognised by kind.
 */
#include "template/AsciiNotation.h"

#include <algorithm>
#include <iterator>

#include "template/KeyNotation.h"

namespace zeph {

bool AsciiItemReader::Next(AsciiItem& item) {
  while (pos_ < text_.size()) {
    const char c = text_[pos_];
    const bool doubled = pos_ + 1 < text_.size() && text_[pos_ + 1] == c;
    if (c == '[' && doubled) {
      pos_ += 2;
      // An escape inside a word is delivered before the word: "[ab[[c]" yields the character "["
      // first and then the word "[abc]". The flag tells CloseWord to take the escape out.
      wordHasEscape_ = wordHasEscape_ || inWord_;
      item.kind = AsciiItem::Char;
      item.ch = '[';
      return true;
    }
    if (c == ']') {
      // Inside a word the first "]" closes it even when doubled: "[x]]" gives the word "[x]" and
      // then a stray "]".
      if (inWord_) {
        item.kind = AsciiItem::Word;
        item.word = CloseWord(pos_++);
        return true;
      }
      pos_ += doubled ? 2 : 1;
      item.kind = doubled ? AsciiItem::Char : AsciiItem::StrayClose;
      item.ch = ']';
      return true;
    }
    if (c == '[') {
      // A single "[" within a word starts the word anew, which upholds the rule CloseWord relies
      // on.
      inWord_ = true;
      wordStart_ = pos_++;
      wordHasEscape_ = false;
      continue;
    }
    ++pos_;
    if (!inWord_) {
      item.kind = AsciiItem::Char;
      item.ch = static_cast<unsigned char>(c);
      return true;
    }
  }
  if (inWord_) {
    // Cleared so that the open word is reported once and the next call returns false.
    inWord_ = false;
    item.kind = AsciiItem::OpenAtEnd;
    return true;
  }
  return false;
}

// The result views either the text or wordBuffer_, which the next word with an escape overwrites.
std::string_view AsciiItemReader::CloseWord(std::size_t closePos) {
  inWord_ = false;
  const std::string_view span = text_.substr(wordStart_, closePos - wordStart_ + 1);
  if (!wordHasEscape_)
    return span;
  // Inside a word every "[" after the first belongs to an escape, which is not part of the word.
  wordBuffer_.assign(1, '[');
  std::copy_if(span.begin() + 1, span.end(), std::back_inserter(wordBuffer_),
               [](char ch) { return ch != '['; });
  return wordBuffer_;
}

namespace {

constexpr int kMaxDelayDigits = 3;

// The number of a delay or shift level word: decimal digits, then the closing "]".
void ParseNumber(std::string_view rest, FunctionWord& word) {
  int digits = 0;
  int value = 0;
  while (digits < static_cast<int>(rest.size()) && rest[digits] >= '0' && rest[digits] <= '9') {
    // Capping at every step keeps a long row of digits from overflowing, while digits still counts
    // them all: "007]" gives 3 digits and value 7.
    value = std::min(value * 10 + (rest[digits] - '0'), kMaxWordNumber);
    ++digits;
  }
  if (digits > 0 && rest.substr(digits) == "]") {
    word.digits = digits;
    word.value = value;
  }
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

FunctionWord ParseFunctionWord(std::string_view word) {
  FunctionWord result;
  if (word == kSeparatorWord) {
    result.kind = FunctionWord::Separator;
  } else if (word == kCapsWord) {
    result.kind = FunctionWord::Caps;
  } else if (word == kCrWord) {
    result.kind = FunctionWord::CR;
  } else if (StartsWith(word, kDelayPrefix)) {
    result.kind = FunctionWord::Delay;
    ParseNumber(word.substr(kDelayPrefix.size()), result);
  } else if (StartsWith(word, kShiftLevelPrefix)) {
    result.kind = FunctionWord::ShiftLevel;
    ParseNumber(word.substr(kShiftLevelPrefix.size()), result);
  }
  return result;
}

bool HasDelayNumber(const FunctionWord& word) {
  // The digit count is checked apart from the value, so "0005" is refused although its value is 5.
  return word.kind == FunctionWord::Delay && word.digits >= 1 && word.digits <= kMaxDelayDigits;
}

bool HasShiftLevelNumber(const FunctionWord& word) {
  return word.kind == FunctionWord::ShiftLevel && word.digits >= 1;
}

bool IsValidDelay(const FunctionWord& word) {
  return HasDelayNumber(word) && word.value >= kMinDelay && word.value <= kMaxDelay;
}

bool IsAsciiFunctionWord(const FunctionWord& word) {
  switch (word.kind) {
    case FunctionWord::Separator:
    case FunctionWord::Caps:
    case FunctionWord::CR:
      return true;
    case FunctionWord::Delay:
      return IsValidDelay(word);
    case FunctionWord::ShiftLevel:
      return word.digits == 1 && word.value >= kMinShiftLevel && word.value <= kMaxShiftLevel;
    case FunctionWord::Other:
      break;
  }
  return false;
}

void AppendDecimal(std::string& out, unsigned value) {
  // Ten places hold the largest 32-bit value, 4294967295.
  char digits[10];
  int count = 0;
  // Runs at least once, so 0 gives "0". Digits come out lowest first, 120 as 0, 2, 1, and are
  // appended in reverse.
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count > 0)
    out.push_back(digits[--count]);
}

}  // namespace zeph
