#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "ImageFixture.h"
#include "template/KeyCodec.h"
#include "template/KeyNotation.h"

namespace zeph {
namespace {

bool SameKeyArea(const TemplateImage& a, const TemplateImage& b) {
  return std::equal(a.bytes.begin(), a.bytes.begin() + kKeyAreaSize, b.bytes.begin());
}

TEST(BuildImageTest, EmptyKeysGiveEmptyRecordsAndGroupOffsets) {
  TemplateImage image;
  ResetImage(image, 2013);
  EXPECT_EQ(image.GroupOffset(0), 0) << "a fresh image has no offsets until it is built";
  std::fill_n(image.bytes.begin(), kKeyAreaSize, 0xAA);
  const TemplateImage before = image;

  KeyTexts texts{};
  BuildImage(texts, image, kPlainTypeCode);
  for (int i = 0; i < kKeyCount; ++i)
    ASSERT_EQ(image[i], 0x00) << i;
  for (int i = kKeyCount; i < kKeyAreaSize; ++i) {
    ASSERT_EQ(image[i], 0xAA) << "bytes after the last record are left alone: " << i;
  }
  for (int g = 0; g < 5; ++g)
    EXPECT_EQ(image.GroupOffset(g), 32 * (g + 1));
  // Nothing but the key area and the group offsets changes.
  for (int i = kKeyAreaSize; i < kImageSize; ++i) {
    if (i < field::GroupOffsets || i >= field::GroupOffsets + 10) {
      ASSERT_EQ(image[i], before[i]) << i;
    }
  }

  KeyFlags blank{};
  EXPECT_EQ(SpaceLeft(texts, blank), 1792);
  EXPECT_TRUE(std::all_of(blank.begin(), blank.end(), [](bool b) { return b; }));
}

TEST(BuildImageTest, StoresRecordsInRecordOrder) {
  KeyTexts texts{};
  texts[120] = "ab";           // record index 0
  texts[0] = "[A]";            // record index 127
  texts[160] = "[Separator]";  // record index 175
  TemplateImage image = PackRecords({});
  BuildImage(texts, image, kPlainTypeCode);
  const Bytes expectedHead = {0x61, 0x62, 0x00, 0x00};
  EXPECT_TRUE(std::equal(expectedHead.begin(), expectedHead.end(), image.bytes.begin()));
  // Record 127 starts after record 0 (3 bytes) and 126 empty records.
  EXPECT_EQ(image[3 + 126], 0xFF);
  EXPECT_EQ(image[3 + 127], 0x1E);
  EXPECT_EQ(image[3 + 128], 0x00);
  EXPECT_EQ(image[3 + 126 + 3 + 47], 0xFE);
  // Record 32 starts after 3 bytes and 31 empty records.
  EXPECT_EQ(image.GroupOffset(0), 3 + 31);
  EXPECT_EQ(image.GroupOffset(3), 3 + 126 + 3);
  EXPECT_EQ(image.GroupOffset(4), 3 + 2 + 159);

  KeyFlags blank{};
  EXPECT_EQ(SpaceLeft(texts, blank), 1792 - 2 - 2 - 1);
  EXPECT_FALSE(blank[120]);
  EXPECT_FALSE(blank[0]);
  EXPECT_TRUE(blank[1]);
  EXPECT_EQ(SpaceLeft(texts), 1792 - 5);
}

TEST(BuildImageTest, TextsThatDoNotFitAreCutAndLaterKeysReadBackEmpty) {
  KeyTexts texts{};
  texts[120] = std::string(2000, 'x');
  EXPECT_EQ(SpaceLeft(texts), -208);
  texts[5] = "abc";

  TemplateImage image = PackRecords({});
  std::fill_n(image.bytes.begin(), kKeyAreaSize, 0x77);
  BuildImage(texts, image, kPlainTypeCode);
  KeyTexts decoded;
  DecodeImage(image, decoded, kPlainTypeCode);
  EXPECT_EQ(decoded[120], std::string(1792, 'x'));
  for (int key = 0; key < kKeyCount; ++key) {
    if (key != 120) {
      ASSERT_EQ(decoded[key], "") << key;
    }
  }
  EXPECT_EQ(image.GroupOffset(0), 1793 + 31);
  EXPECT_EQ(image.GroupOffset(4), 1793 + 159);
}

TEST(BuildImageTest, HugeTextsInEveryKeyStayInsideTheKeyArea) {
  const std::string kinds[] = {
      std::string(5000, 'q'),
      "[Home]" + std::string(4000, 'z'),
      [] {
        std::string s;
        for (int i = 0; i < 800; ++i)
          s += "[PrintScreen]";
        return s;
      }(),
      "abc[ShiftLevel99999]",
      "[A][ShiftLevel9999]",
  };
  for (const std::string& kind : kinds) {
    KeyTexts texts;
    texts.fill(kind);
    TemplateImage image;
    ResetImage(image, 2013);
    const TemplateImage before = image;
    BuildImage(texts, image, 2013);
    EXPECT_TRUE(std::equal(image.bytes.begin() + kKeyAreaSize, image.bytes.begin() + 2032,
                           before.bytes.begin() + kKeyAreaSize));
    EXPECT_TRUE(
        std::equal(image.bytes.begin() + 2042, image.bytes.end(), before.bytes.begin() + 2042));
    // The first record fills what 175 empty records leave; every other record is empty.
    const auto texts2 = DecodeInStorageOrder(image);
    for (int i = 1; i < kKeyCount; ++i)
      ASSERT_EQ(texts2[i], "") << i;
    EXPECT_NE(image[1791], 0x00) << "the first record runs up to offset 1791";
    EXPECT_EQ(image[1792], 0x00);
  }
}

TEST(MirrorKeyTest, KeyLockWinsWhenItHoldsAnything) {
  KeyTexts texts{};
  texts[160] = "x";
  texts[121] = "y";
  TemplateImage image = PackRecords({});
  BuildImage(texts, image, 2013);
  EXPECT_EQ(texts[121], "x");
  EXPECT_EQ(texts[160], "x");

  texts[160] = "";
  texts[121] = "y";
  ApplyMirrorKey(texts, 2013);
  EXPECT_EQ(texts[160], "y");

  texts[160] = "x";
  texts[121] = "y";
  ApplyMirrorKey(texts, 2014);
  EXPECT_EQ(texts[121], "y") << "only PX0480 has the mirror key";
}

TEST(MirrorKeyTest, DecodingShowsKey121OnTheKeyLockKey) {
  KeyTexts texts{};
  texts[121] = "y";
  TemplateImage image = PackRecords({});
  BuildImage(texts, image, kPlainTypeCode);
  KeyTexts decoded;
  DecodeImage(image, decoded, 2013);
  EXPECT_EQ(decoded[160], "y");
  EXPECT_EQ(decoded[121], "y");
  DecodeImage(image, decoded, kPlainTypeCode);
  EXPECT_EQ(decoded[160], "");
}

// ----- Round trips over random content -----

class RoundTripTest : public ::testing::Test {
 protected:
  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  std::uint8_t NonZero() { return static_cast<std::uint8_t>(Uniform(1, 255)); }
  // The byte of a whole sequence, or any other byte half of the time.
  std::uint8_t Maybe(std::uint8_t byte) { return Uniform(0, 1) ? byte : NonZero(); }

  // Random bytes, with words right before the bracket escapes and the 0xFD pairs, value 0
  // included.
  Bytes AsciiRecord() {
    Bytes record{static_cast<std::uint8_t>(Uniform(1, 254))};
    for (int n = Uniform(0, 12); n > 0; --n) {
      switch (Uniform(0, 4)) {
        case 0:
          record.push_back(NonZero());
          break;
        case 1:
          record.insert(record.end(), {0x0D, 0x5D});
          break;
        case 2:
          record.insert(record.end(), {0xFE, 0x5B, 0x5D, 0x5D});
          break;
        case 3:
          record.push_back(0xFD);
          record.push_back(static_cast<std::uint8_t>(Uniform(0, 255)));
          break;
        default:
          record.push_back(Uniform(0, 1) ? 0x5B : 0x5D);
      }
    }
    return record;
  }

  // Make codes, prefix pairs with any second byte, print screen and pause sequences whole or
  // broken, delays, separators and shift bytes.
  Bytes ScanRecord() {
    Bytes record{0xFF};
    const bool shift = Uniform(0, 2) == 0;
    // A record that reads back with a shift level also holds a scan code word first: a shift
    // level after nothing but function words builds as an ASCII-mode record.
    if (shift)
      record.push_back(static_cast<std::uint8_t>(Uniform(0x01, 0x53)));
    for (int n = Uniform(0, 10); n > 0; --n) {
      switch (Uniform(0, 6)) {
        case 0:
          record.push_back(static_cast<std::uint8_t>(Uniform(1, 0xFE)));
          break;
        case 1:
          record.push_back(0xE0);
          record.push_back(static_cast<std::uint8_t>(Uniform(0, 255)));
          break;
        case 2:
          record.insert(record.end(), {0xE0, 0x2A, 0xE0, Maybe(0x37)});
          break;
        case 3:
          record.insert(record.end(), {0xE1, Maybe(0x1D), Maybe(0x45)});
          break;
        case 4:
          record.push_back(0xFD);
          record.push_back(static_cast<std::uint8_t>(Uniform(0, 255)));
          break;
        case 5:
          record.push_back(Uniform(0, 1) ? 0xFE : 0xF0);
          break;
        default:
          if (shift)
            record.insert(record.end(), static_cast<std::size_t>(Uniform(1, 3)), 0xFF);
      }
    }
    return record;
  }

  std::vector<Bytes> RandomRecords() {
    std::vector<Bytes> records;
    for (int i = 0; i < kKeyCount; ++i) {
      const int kind = Uniform(0, 3);
      records.push_back(kind == 0 ? Bytes{} : kind == 1 ? AsciiRecord() : ScanRecord());
    }
    return records;
  }

  std::string ValidAsciiText() {
    static const char* const kWords[] = {"[CR]", "[Caps]", "[Separator]", "[[", "]]"};
    std::string text;
    for (int n = Uniform(1, 8); n > 0; --n) {
      switch (Uniform(0, 2)) {
        case 0: {
          char c;
          do {
            c = static_cast<char>(Uniform(0x20, 0xFC));
          } while (c == '[' || c == ']');
          text.push_back(c);
          break;
        }
        case 1:
          text += kWords[Uniform(0, 4)];
          break;
        default:
          text += "[Delay" + std::to_string(Uniform(1, 250)) + "]";
      }
    }
    if (Uniform(0, 5) == 0)
      text += "[ShiftLevel" + std::to_string(Uniform(1, 9)) + "]";
    return text;
  }

  // Every scan code word but a lone "[0E0]", whose record cannot read back as a word.
  std::string ValidScanText() {
    const ScanWordList words = ScanWords();
    std::string text;
    for (int n = Uniform(1, 5); n > 0; --n) {
      const int pick = Uniform(0, static_cast<int>(words.size()) + 1);
      if (pick == static_cast<int>(words.size())) {
        text += "[Separator]";
      } else if (pick == static_cast<int>(words.size()) + 1) {
        text += "[Delay" + std::to_string(Uniform(1, 250)) + "]";
      } else if (std::string(words[pick].word) == "[0E0]") {
        text += "[0E0][0F0]";
      } else if (std::string(words[pick].word) != "[[]" && std::string(words[pick].word) != "[]]") {
        text += words[pick].word;
      }
    }
    return text;
  }

  std::mt19937 rng_{7};
};

// A shift level after nothing but function words (or after typed text) builds an ASCII-mode
// record, which reads back with the 0xFF bytes as characters: the one text that changes.
bool BuildsAsciiShiftRecord(const std::string& text) {
  return text.find("[ShiftLevel") != std::string::npos && EncodeKey(text).front() != 0xFF;
}

TEST_F(RoundTripTest, DecodedTextsBuildRecordsThatReadBackTheSame) {
  for (int round = 0; round < 300; ++round) {
    const TemplateImage original = PackRecords(RandomRecords());
    KeyTexts first;
    DecodeImage(original, first, kPlainTypeCode);

    KeyTexts texts = first;
    TemplateImage rebuilt = original;
    BuildImage(texts, rebuilt, kPlainTypeCode);
    KeyTexts again;
    DecodeImage(rebuilt, again, kPlainTypeCode);
    for (int key = 0; key < kKeyCount; ++key) {
      if (BuildsAsciiShiftRecord(first[key]))
        continue;
      ASSERT_EQ(again[key], first[key]) << "round " << round << ", key " << key;
    }

    // Whatever changed has settled: a second build writes the same bytes.
    texts = again;
    TemplateImage second = rebuilt;
    BuildImage(texts, second, kPlainTypeCode);
    ASSERT_TRUE(SameKeyArea(rebuilt, second)) << "round " << round;
  }
}

TEST_F(RoundTripTest, RecordsOfValidTextsAreRebuiltByteForByte) {
  for (int round = 0; round < 300; ++round) {
    KeyTexts texts{};
    for (std::string& text : texts) {
      const int kind = Uniform(0, 2);
      text = kind == 0 ? "" : kind == 1 ? ValidAsciiText() : ValidScanText();
      ASSERT_TRUE(IsValidKeyText(text)) << text;
    }
    if (SpaceLeft(texts) < 0)
      continue;  // cut records are not whole words any more

    TemplateImage image = PackRecords({});
    BuildImage(texts, image, kPlainTypeCode);
    KeyTexts decoded;
    DecodeImage(image, decoded, kPlainTypeCode);
    TemplateImage rebuilt = PackRecords({});
    BuildImage(decoded, rebuilt, kPlainTypeCode);
    ASSERT_TRUE(SameKeyArea(image, rebuilt)) << "round " << round;
    EXPECT_EQ(SpaceLeft(decoded), SpaceLeft(texts));
  }
}

// A shift level after only function words is an ASCII-mode record (as for typed text before
// the word), so such a scan-code record changes once, then stays.
TEST(RoundTripNoteTest, ShiftLevelAfterFunctionWordsSettlesAfterOneBuild) {
  TemplateImage image = PackRecords({{0xFF, 0xFE, 0xFF}});
  auto texts = DecodeInStorageOrder(image);
  EXPECT_EQ(texts[0], "[Separator][ShiftLevel1]");
  EXPECT_EQ(EncodeKey(texts[0]), (Bytes{0xFE, 0xFF, 0xFF}));
  texts = DecodeInStorageOrder(PackRecords({EncodeKey(texts[0])}));
  EXPECT_EQ(texts[0], "[Separator]\xFF\xFF");
  EXPECT_EQ(EncodeKey(texts[0]), (Bytes{0xFE, 0xFF, 0xFF}));
}

}  // namespace
}  // namespace zeph
