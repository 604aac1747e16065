#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zeph {

// A scan code word and its bytes; the first word listed for a code is the one
// decoding produces, the others are accepted synonyms.
struct ScanWord {
  const char* word;
  std::uint8_t bytes[4];
  std::uint8_t length;
};

// A read-only view of the constant vocabulary.
class ScanWordList {
 public:
  constexpr ScanWordList(const ScanWord* first, std::size_t count) : first_(first), count_(count) {}
  constexpr const ScanWord* begin() const { return first_; }
  constexpr const ScanWord* end() const { return first_ + count_; }
  constexpr std::size_t size() const { return count_; }
  constexpr const ScanWord& operator[](std::size_t i) const { return first_[i]; }

 private:
  const ScanWord* first_;
  std::size_t count_;
};

// Every scan code word of the vocabulary, synonyms included, in table order:
// one-byte words, two-byte words, multimedia words, "[PauseBreak]", "[PrintScreen]".
ScanWordList ScanWords();

// The scan code word spelled exactly so (case included), or nullptr.
const ScanWord* FindScanWord(std::string_view word);
// The word that decoding produces for a one-byte code, or "".
std::string_view OneByteWord(std::uint8_t code);
// The two-byte or multimedia word for the code after 0xE0, or "".
std::string_view ExtendedWord(std::uint8_t code);

// The function words and the fixed parts of the words with a number.
constexpr std::string_view kSeparatorWord = "[Separator]";
constexpr std::string_view kCapsWord = "[Caps]";
constexpr std::string_view kCrWord = "[CR]";
constexpr std::string_view kDelayPrefix = "[Delay";
constexpr std::string_view kShiftLevelPrefix = "[ShiftLevel";
constexpr int kMinDelay = 1;  // tenths of a second
constexpr int kMaxDelay = 250;
constexpr int kMinShiftLevel = 1;
constexpr int kMaxShiftLevel = 9;

// The ASCII-decimal rendering of a valid ASCII-mode text, else "".
std::string DecimalForm(std::string_view text);

}  // namespace zeph
