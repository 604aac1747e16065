/*
 * Checks the word table behind the key notation in both directions, plus the decimal rendering of
 * key texts. FindScanWord goes from a word to its entry, while OneByteWord and ExtendedWord go
 * from a code back to a word. Several words may share one code, so the way back needs a fixed
 * choice, which the tests pin down. DecimalForm has its own table of cases at the end.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "template/KeyNotation.h"

namespace zeph {
namespace {

TEST(ScanWordsTest, EveryWordIsListedOnceAndFoundExactly) {
  std::set<std::string> seen;
  for (const ScanWord& word : ScanWords()) {
    EXPECT_TRUE(seen.insert(word.word).second) << word.word;
    // Comparing addresses shows that the lookup returns this very entry, not another one with the
    // same bytes.
    EXPECT_EQ(FindScanWord(word.word), &word) << word.word;
    EXPECT_GE(word.length, 1);
    EXPECT_LE(word.length, 4);
  }
  EXPECT_EQ(FindScanWord("[home]"), nullptr) << "case counts";
  EXPECT_EQ(FindScanWord("[Home ]"), nullptr);
  EXPECT_EQ(FindScanWord("[Separator]"), nullptr) << "a function word, not a scan code word";
  EXPECT_EQ(FindScanWord(""), nullptr);
}

TEST(ScanWordsTest, TableOrderAndSizes) {
  const ScanWordList words = ScanWords();
  // This must be an ASSERT: with a shorter list, size() - 2 below could wrap around and index far
  // outside it.
  ASSERT_GT(words.size(), 2u);
  EXPECT_STREQ(words[0].word, "[ESC]");
  EXPECT_STREQ(words[words.size() - 2].word, "[PauseBreak]");
  EXPECT_STREQ(words[words.size() - 1].word, "[PrintScreen]");
  // Longer entries, such as "[PauseBreak]" with three bytes and "[PrintScreen]" with four, fall
  // into neither count.
  int oneByte = 0, twoByte = 0;
  for (const ScanWord& word : words) {
    oneByte += word.length == 1;
    twoByte += word.length == 2;
  }
  // 88 one-byte codes with 47 synonyms, 19 two-byte and 21 multimedia words.
  EXPECT_EQ(oneByte, 135);
  EXPECT_EQ(twoByte, 40);
}

TEST(ScanWordsTest, SpotChecksOfTheBytes) {
  const struct {
    const char* word;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"[ESC]", {0x01}},
      {"[q]", {0x10}},
      {"[~]", {0x29}},
      {"[\"]", {0x28}},
      {"[\\]", {0x2B}},
      {"[|]", {0x2B}},
      {"[{]", {0x1A}},
      {"[]]", {0x1B}},
      {"[F10]", {0x44}},
      {"[F11]", {0x57}},
      {"[Alt+PrintScreen]", {0x54}},
      {"[0E0]", {0xE0}},
      {"[0F0]", {0xF0}},
      {"[PADEnter]", {0xE0, 0x1C}},
      {"[Menu]", {0xE0, 0x5D}},
      {"[Forward]", {0xE0, 0x19}},
      {"[WWWFavorites]", {0xE0, 0x66}},
      {"[PauseBreak]", {0xE1, 0x1D, 0x45}},
      {"[PrintScreen]", {0xE0, 0x2A, 0xE0, 0x37}},
  };
  for (const auto& c : cases) {
    const ScanWord* word = FindScanWord(c.word);
    // The lines below dereference the pointer, so a missing word has to end the test here.
    ASSERT_NE(word, nullptr) << c.word;
    EXPECT_EQ(std::vector<std::uint8_t>(word->bytes, word->bytes + word->length), c.bytes)
        << c.word;
  }
}

// The order of synonyms in the table matters: 0x10 belongs to both "[Q]" and "[q]", and decoding
// gives "[Q]". Likewise 0x1B reads as "[}]" rather than "[]]", a text that IsScanKeyText rejects.
TEST(ScanWordsTest, DecodingProducesTheFirstWordOfACode) {
  EXPECT_EQ(OneByteWord(0x10), "[Q]");
  EXPECT_EQ(OneByteWord(0x29), "[`]");
  EXPECT_EQ(OneByteWord(0x1B), "[}]");
  EXPECT_EQ(OneByteWord(0x28), "[']");
  EXPECT_EQ(OneByteWord(0xF0), "[0F0]");
  EXPECT_EQ(OneByteWord(0x55), "");
  EXPECT_EQ(OneByteWord(0x00), "");
  EXPECT_EQ(ExtendedWord(0x47), "[Home]");
  EXPECT_EQ(ExtendedWord(0x20), "[Mute]");
  EXPECT_EQ(ExtendedWord(0x1E), "");
  EXPECT_EQ(ExtendedWord(0x2A), "");
  // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would never
  // end.
  for (int code = 0; code < 256; ++code) {
    const auto byte = static_cast<std::uint8_t>(code);
    if (!OneByteWord(byte).empty()) {
      EXPECT_EQ(FindScanWord(OneByteWord(byte))->bytes[0], code);
    }
    if (!ExtendedWord(byte).empty()) {
      // The first byte of an extended word is the 0xE0 prefix, so the code to compare is the
      // second one.
      EXPECT_EQ(FindScanWord(ExtendedWord(byte))->bytes[1], code);
    }
  }
}

// Any text that is not valid in ASCII mode gives an empty form, the same result as for an empty
// text. Bytes count as unsigned, so "\xE9" is 233 and not a negative number.
TEST(DecimalFormTest, RendersCharactersAsNumbersAndKeepsFunctionWords) {
  const struct {
    std::string text;
    std::string form;
  } cases[] = {
      {"", ""},
      {"A", "[65]"},
      {"ab[CR]", "[97][98][CR]"},
      {"[Delay5]x", "[Delay5][120]"},
      {"[[]]", "[91][93]"},
      {"\xE9", "[233]"},
      {"[Separator][Caps][ShiftLevel3]", "[Separator][Caps][ShiftLevel3]"},
      {"[CR]]]", "[CR][93]"},  // "]" closes the word, then the escape
      {"[F1]", ""},            // a scan code word
      {"a]", ""},              // a "]" outside a word
      {"a[CR", ""},            // a word still open
      {"[Delay0]", ""},
      {"[ShiftLevel10]", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DecimalForm(c.text), c.form) << c.text;
}

}  // namespace
}  // namespace zeph
