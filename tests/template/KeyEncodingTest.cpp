/*
 * Checks how key texts become record bytes, and which texts count as valid. EncodeKey takes any
 * text, even a malformed one, while IsAsciiKeyText, IsScanKeyText and ValidateKeyTexts decide what
 * is acceptable; the two sides are tested apart. KeyByteCount has to agree with the length of
 * EncodeKey's result, so the table cases compare both and a random test repeats the comparison on
 * generated texts. The expected bytes leave out the 0x00 that ends a record in the image.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/RecordingSink.h"
#include "template/KeyCodec.h"

namespace zeph {
namespace {

struct EncodeCase {
  std::string text;
  Bytes bytes;
};

// Each case is checked twice, for the bytes and for the count, so a new encoding rule cannot be
// added to one function and forgotten in the other.
void ExpectEncodings(const std::vector<EncodeCase>& cases) {
  for (const EncodeCase& c : cases) {
    EXPECT_EQ(EncodeKey(c.text), c.bytes) << '"' << c.text << '"';
    EXPECT_EQ(KeyByteCount(c.text), static_cast<int>(c.bytes.size())) << '"' << c.text << '"';
  }
}

// A leading 0xFF marks a scan-code record; without it the bytes are characters. Words that fit
// both modes, such as "[Separator]" and the delays, do not bring in the marker by themselves:
// "[Separator]" alone is just 0xFE, but next to "[F1]" it follows a 0xFF. "[ShiftLevelN]" is
// written as N + 1 bytes of 0xFF.
TEST(EncodeKeyTest, ValidTexts) {
  ExpectEncodings({
      {"", {}},
      {"abc", {0x61, 0x62, 0x63}},
      {"[F1][Delay5][Separator][A]", {0xFF, 0x3B, 0xFD, 0x05, 0xFE, 0x1E}},
      {"[Caps]Hello[CR]", {0xFD, 0xFC, 0x48, 0x65, 0x6C, 0x6C, 0x6F, 0x0D}},
      {"[ShiftLevel3]", {0xFF, 0xFF, 0xFF, 0xFF}},
      {"ab[ShiftLevel2]cd", {0x61, 0x62, 0xFF, 0xFF, 0xFF}},  // the rest is dropped
      {"[Home]", {0xFF, 0xE0, 0x47}},
      {"[Mute]", {0xFF, 0xE0, 0x20}},
      {"[[x]]", {0x5B, 0x78, 0x5D}},
      {"a[[b", {0x61, 0x5B, 0x62}},
      {"[Separator]", {0xFE}},
      {"[Delay250][Delay007]", {0xFD, 0xFA, 0xFD, 0x07}},
      {"[q][~]", {0xFF, 0x10, 0x29}},
      {"[{][\"][\\]", {0xFF, 0x1A, 0x28, 0x2B}},
      {"[0E0][A]", {0xFF, 0xE0, 0x1E}},
      {"[0E0][0F0][Ctrl]", {0xFF, 0xE0, 0xF0, 0x1D}},
      {"[PrintScreen][PauseBreak]", {0xFF, 0xE0, 0x2A, 0xE0, 0x37, 0xE1, 0x1D, 0x45}},
      {"\x01\xF0", {0x01, 0xF0}},
  });
}

// A "]" that closes a word is never the start of the "]]" escape, so the characters after a
// word keep their order from decoding to building.
TEST(EncodeKeyTest, ClosingBracketOfAWordIsNotPartOfAnEscape) {
  ExpectEncodings({
      {"[CR]]]", {0x0D, 0x5D}},
      {"[Separator]]]", {0xFE, 0x5D}},
      {"[Caps]]]x", {0xFD, 0xFC, 0x5D, 0x78}},
      {"[Delay9]]]]]", {0xFD, 0x09, 0x5D, 0x5D}},
      {"x]]", {0x78, 0x5D}},
      {"]][CR]", {0x5D, 0x0D}},
      {"[Del[[ay5]", {0x5B, 0xFD, 0x05}},  // "[[" inside a word is still an escape
  });
  EXPECT_TRUE(IsAsciiKeyText("[CR]]]"));
  EXPECT_FALSE(IsAsciiKeyText("[CR]]"));
}

// Out-of-range delays keep only their low byte: 999 is 3 * 256 + 231, hence 0xE7, while 256 leaves
// 0 and is therefore not written as a delay.
TEST(EncodeKeyTest, InvalidTextsEncodeWithoutFault) {
  ExpectEncodings({
      {"[Bogus]", {0xFF}},  // an unknown word only marks the text as scan-code
      {"a[Bogus]b", {0xFF, 0x61, 0x62}},
      {"a]b", {0x61, 0x5D, 0x62}},
      {std::string("a\0b", 3), {0x61, 0x62}},
      {"ab[cd", {0x61, 0x62}},       // a word open at the end adds nothing
      {"[ab[CR]", {0x0D}},           // a new "[" drops the open word
      {"[Delay255]", {0xFD, 0xFF}},  // any value of up to three digits, as a byte
      {"[Delay0]", {0xFF}},          // ... but never a 0x00, which would end the record
      {"[Delay256]", {0xFF}},
      {"[Delay999]", {0xFD, 0xE7}},
      {"[Delay1000]", {0xFF}},  // four digits: not a delay word
      {"[Delay]", {0xFF}},
      {"[Delay5x]", {0xFF}},
      {"[ShiftLevel]", {0xFF}},
      {"[ShiftLevelX]", {0xFF}},
      {"[A][ShiftLevel1]", {0xFF, 0x1E, 0xFF}},  // marker first: reads back as the same text
      {"[Separator][ShiftLevel1]", {0xFE, 0xFF, 0xFF}},
      {"[ShiftLevel0]", {0xFF}},
  });
  // Level 12 gives 12 + 1 bytes, although the validity checks accept one-digit levels only.
  EXPECT_EQ(EncodeKey("[ShiftLevel12]"), Bytes(13, 0xFF));
  // A huge level neither overflows nor allocates without limit: the output stops at 2001 bytes,
  // and KeyByteCount has to apply the same limit.
  EXPECT_EQ(EncodeKey("[ShiftLevel99999999999]"), Bytes(2001, 0xFF));
  EXPECT_EQ(KeyByteCount("[ShiftLevel99999999999]"), 2001);
}

// EncodeScanWord handles a single word and is stricter than EncodeKey: delays outside 1 to 250
// give no bytes, whereas EncodeKey("[Delay255]") still writes 0xFD 0xFF. An empty result is how it
// says that the word is not accepted.
TEST(EncodeScanWordTest, VocabularySeparatorAndDelaysOnly) {
  EXPECT_EQ(EncodeScanWord("[a]"), (Bytes{0x1E}));
  EXPECT_EQ(EncodeScanWord("[Separator]"), (Bytes{0xFE}));
  EXPECT_EQ(EncodeScanWord("[Delay1]"), (Bytes{0xFD, 0x01}));
  EXPECT_EQ(EncodeScanWord("[Delay250]"), (Bytes{0xFD, 0xFA}));
  for (const char* word : {"[Delay0]", "[Delay251]", "[Delay1000]", "[Caps]", "[CR]",
                           "[ShiftLevel1]", "[A", "A]", "[]", "[HOME]"}) {
    EXPECT_TRUE(EncodeScanWord(word).empty()) << word;
  }
}

// The modes are not exclusive. The empty text and texts made only of "[Separator]" and delays pass
// both checks, while mixing a scan code word with plain characters, as in "[A]b", passes neither.
TEST(KeyTextChecksTest, AsciiAndScanModes) {
  const struct {
    std::string text;
    bool ascii;
    bool scan;
  } cases[] = {
      {"", true, true},
      {"abc", true, false},
      {"[F1][Delay5][Separator][A]", false, true},
      {"[Caps]Hello[CR]", true, false},
      {"[Separator][Delay5]", true, true},
      {"[delay5]", false, false},
      {"[Delay 5]", false, false},
      {"[Delay0]", false, false},
      {"[Delay251]", false, false},
      {"[Delay1000]", false, false},
      {"[Delay250]", true, true},
      {"[Delay007]", true, true},
      {"[ShiftLevel0]", false, false},
      {"[ShiftLevel10]", false, false},
      {"[ShiftLevel9]", true, false},
      {"ab[ShiftLevel5]cd", true, false},
      {"[CR]", true, false},
      {"[Caps]", true, false},
      {"[Enter]", false, true},
      {"[LF]", false, false},
      {"[TB]", false, false},
      {"a[[b", true, false},
      {"[[x]]", true, false},
      {"[[]", false, false},
      {"[]]", false, false},
      {"[{]", false, true},
      {"[A][ShiftLevel1]", false, false},
      {"[A]b", false, false},
      {"[A][[", false, false},
      {"[A][B", false, false},
      {"[A]]", false, false},
      {"a]b", false, false},
      {"[Home", false, false},
      {"[Del[[ay5]", true, false},
      {"[Bogus]", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsAsciiKeyText(c.text), c.ascii) << c.text;
    EXPECT_EQ(IsScanKeyText(c.text), c.scan) << c.text;
    // A text is valid as soon as one of the two modes accepts it as a whole.
    EXPECT_EQ(IsValidKeyText(c.text), c.ascii || c.scan) << c.text;
  }
}

TEST(ValidateKeyTextsTest, OneMessageForTheFirstInvalidKey) {
  KeyTexts texts{};
  // Each key is judged on its own, so an ASCII text and a scan-code text may stand in one
  // template; the untouched keys are empty, which is valid too.
  texts[3] = "abc";
  texts[100] = "[F1]";
  test::RecordingSink sink;
  EXPECT_TRUE(ValidateKeyTexts(texts, sink));
  EXPECT_TRUE(sink.shown.empty());

  texts[50] = "[Bogus]";
  texts[175] = "[LF]";
  EXPECT_FALSE(ValidateKeyTexts(texts, sink));
  // Two keys are wrong by now, yet only one message may appear. Had the valid run above shown
  // anything, this count would be off as well.
  ASSERT_EQ(sink.shown.size(), 1u);
  EXPECT_EQ(sink.shown[0], "Wrong function word or scan code word!!");
}

// Texts of any bytes, built from the pieces that steer the reader.
std::string RandomText(std::mt19937& rng) {
  // Fragments such as "[Delay", "7" and "]" can meet by chance and form a word, or leave one half
  // open. The last piece needs an explicit length, since a plain literal would end at its 0x00 and
  // be empty.
  static constexpr std::string_view kPieces[] = {
      "[",
      "]",
      "[[",
      "]]",
      "[Delay",
      "[ShiftLevel",
      "[CR]",
      "[Caps]",
      "[A]",
      "[Home]",
      "[PrintScreen]",
      "[Separator]",
      "Home",
      "0",
      "7",
      "99999",
      "a",
      "\xFF",
      "\xFD",
      std::string_view("\0", 1),
  };
  std::uniform_int_distribution<int> length(0, 24);
  // The upper bound is inclusive, so one index past the pieces can come up; it stands for a single
  // random byte instead of a piece.
  std::uniform_int_distribution<int> piece(0, static_cast<int>(std::size(kPieces)));
  std::uniform_int_distribution<int> byte(0, 255);
  std::string text;
  for (int n = length(rng); n > 0; --n) {
    const int p = piece(rng);
    if (p == static_cast<int>(std::size(kPieces))) {
      text.push_back(static_cast<char>(byte(rng)));
    } else {
      text.append(kPieces[p]);
    }
  }
  return text;
}

TEST(KeyByteCountTest, AlwaysTheSizeOfTheEncodingOfRandomTexts) {
  // The fixed seed makes a failing text come up again on the next run with the same standard
  // library.
  std::mt19937 rng(20240611);
  for (int i = 0; i < 20000; ++i) {
    const std::string text = RandomText(rng);
    // ASSERT ends the test at the first mismatch, which avoids thousands of follow-up failures.
    ASSERT_EQ(KeyByteCount(text), static_cast<int>(EncodeKey(text).size())) << text;
  }
}

}  // namespace
}  // namespace zeph
