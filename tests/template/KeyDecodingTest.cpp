#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImageFixture.h"
#include "template/KeyCodec.h"

namespace zeph {
namespace {

// Record bytes (without the terminator) -> the text they read back as.
struct DecodeCase {
  Bytes record;
  std::string text;
};

TEST(DecodeRecordTest, AsciiModeRecords) {
  const DecodeCase cases[] = {
      {{0x61, 0x62, 0x63}, "abc"},       {{0x0D, 0x5D}, "[CR]]]"}, {{0x5B, 0x78, 0x5D}, "[[x]]"},
      {{0xFE, 0x41}, "[Separator]A"},    {{0xFD, 0xFC}, "[Caps]"}, {{0xFD, 0x05}, "[Delay5]"},
      {{0xFD, 0xFB}, "[Delay251]"},  // as it stands, so that it builds the same bytes
      {{0x41, 0xFF, 0xE0}, "A\xFF\xE0"},
  };
  for (const DecodeCase& c : cases) {
    EXPECT_EQ(DecodeInStorageOrder(PackRecords({c.record}))[0], c.text);
  }
}

TEST(DecodeRecordTest, ScanCodeModeRecords) {
  const DecodeCase cases[] = {
      {{0xFF}, ""},
      {{0xFF, 0x10, 0x29, 0x1A}, "[Q][`][{]"},
      {{0xFF, 0x1E, 0xFF}, "[A][ShiftLevel1]"},
      {{0xFF, 0xFF, 0xFF, 0xFF}, "[ShiftLevel3]"},
      {{0xFF, 0xFF, 0x1E, 0xFF}, "[A][ShiftLevel2]"},  // shift bytes count wherever they stand
      {{0xFF, 0xFD, 0xFB}, "[Delay249]"},
      {{0xFF, 0xFD, 0xFC}, ""},
      {{0xFF, 0x3B, 0xFD, 0x05, 0xFE, 0x1E}, "[F1][Delay5][Separator][A]"},
      {{0xFF, 0xE0, 0xF0, 0x1D}, "[0E0][0F0][Ctrl]"},
      {{0xFF, 0xE0, 0x1E}, ""},  // no word for that pair
      {{0xFF, 0xE0, 0x47, 0xE0, 0x20}, "[Home][Mute]"},
      {{0xFF, 0xE0, 0x2A, 0xE0, 0x37}, "[PrintScreen]"},
      {{0xFF, 0xE0, 0x2A, 0xE0, 0x38, 0x1E}, "[A]"},  // a broken sequence takes 0x2A and two
      {{0xFF, 0xE0, 0x2A, 0x1E, 0x30}, "[B]"},        // ... or 0x2A and one
      {{0xFF, 0xE1, 0x1D, 0x45}, "[PauseBreak]"},
      {{0xFF, 0xE1, 0x1D, 0x46, 0x1E}, "[A]"},
      {{0xFF, 0xE1, 0x1C, 0x1E}, "[A]"},
      {{0xFF, 0x55, 0x56, 0x1E}, "[A]"},  // codes without a word are dropped
  };
  for (const DecodeCase& c : cases) {
    EXPECT_EQ(DecodeInStorageOrder(PackRecords({c.record}))[0], c.text);
  }
}

TEST(DecodeRecordTest, ATerminatorIsNeverTakenAsThePrefixValue) {
  // A prefix right before the terminator must not pull the next record into
  // this one: every later key would move back by one.
  struct Case {
    std::vector<Bytes> records;
    std::string first;
  };
  const Case cases[] = {
      {{{0x61, 0xFD}, {0x62}}, "a\xFD"},                // the typed character 0xFD
      {{{0xFF, 0x1E, 0xE0}, {0x62}}, "[A][0E0]"},       // a trailing extended prefix
      {{{0xFF, 0xFF, 0xE0}, {0x62}}, "[ShiftLevel1]"},  // the shift word stays last
      {{{0xFF, 0xFD}, {0x62}}, ""},
      {{{0xFF, 0xE1}, {0x62}}, ""},
      {{{0xFF, 0xE1, 0x1D}, {0x62}}, ""},
      {{{0xFF, 0xE0, 0x2A}, {0x62}}, ""},
      {{{0xFF, 0xE0, 0x2A, 0xE0}, {0x62}}, ""},
  };
  for (const Case& c : cases) {
    const auto texts = DecodeInStorageOrder(PackRecords(c.records));
    EXPECT_EQ(texts[0], c.first);
    EXPECT_EQ(texts[1], "b") << c.first;
  }
}

TEST(DecodeRecordTest, ValidTextsEndingInAPrefixKeepTheFollowingKeys) {
  TemplateImage image;
  ResetImage(image, kPlainTypeCode);
  KeyTexts texts;
  texts[120] = "[A][0E0]";  // record index 0
  texts[121] = "next";      // record index 1
  texts[122] = "ab\xFD";
  texts[123] = "after";
  BuildImage(texts, image, kPlainTypeCode);
  KeyTexts decoded;
  DecodeImage(image, decoded, kPlainTypeCode);
  EXPECT_EQ(decoded, texts);
}

TEST(DecodeRecordTest, NeverReadsPastTheKeyArea) {
  // One record filling the whole area with no terminator: it ends at the area's end.
  TemplateImage image = PackRecords({});
  std::fill_n(image.bytes.begin(), kKeyAreaSize, 'a');
  image[kKeyAreaSize] = 'b';  // Track1Prefix: must not be read as key content
  auto texts = DecodeInStorageOrder(image);
  EXPECT_EQ(texts[0], std::string(kKeyAreaSize, 'a'));
  for (int i = 1; i < kKeyCount; ++i)
    ASSERT_EQ(texts[i], "") << i;

  // A prefix in the last byte finds the end of the area, not a value.
  image[kKeyAreaSize - 1] = 0xFD;
  texts = DecodeInStorageOrder(image);
  EXPECT_EQ(texts[0], std::string(kKeyAreaSize - 1, 'a') + "\xFD");
  image[0] = 0xFF;
  image[kKeyAreaSize - 2] = 0xE0;
  image[kKeyAreaSize - 1] = 0x2A;
  texts = DecodeInStorageOrder(image);
  EXPECT_EQ(texts[0], "");
  EXPECT_EQ(texts[1], "");
}

TEST(DecodeScanByteTest, TakesTheDelayValueFromTheReader) {
  const std::uint8_t terminator[] = {0x00};
  RecordReader atEnd(terminator, 1);
  EXPECT_EQ(DecodeScanByte(0xFD, atEnd), "");
  EXPECT_EQ(atEnd.Position(), 0) << "the terminator stays for the record to end on";

  const std::uint8_t bytes[] = {0xFA, 0xFC, 0xFB};
  RecordReader reader(bytes, 3);
  EXPECT_EQ(DecodeScanByte(0xFD, reader), "[Delay250]");
  EXPECT_EQ(DecodeScanByte(0xFD, reader), "");
  EXPECT_EQ(reader.Position(), 2);
  EXPECT_EQ(DecodeScanByte(0x1E, reader), "[A]");
  EXPECT_EQ(DecodeScanByte(0xFE, reader), "[Separator]");
  EXPECT_EQ(DecodeScanByte(0xF0, reader), "[0F0]");
  EXPECT_EQ(DecodeScanByte(0x7F, reader), "");
  EXPECT_EQ(reader.Position(), 2) << "only a delay consumes a byte";
  EXPECT_EQ(DecodeScanByte(0xFD, reader), "[Delay249]");
  EXPECT_EQ(DecodeScanByte(0xFD, reader), "") << "past the end reads as the terminator";
}

TEST(DecodeExtendedCodeTest, TwoByteAndMultimediaWords) {
  EXPECT_EQ(DecodeExtendedCode(0x1C), "[PADEnter]");
  EXPECT_EQ(DecodeExtendedCode(0x5D), "[Menu]");
  EXPECT_EQ(DecodeExtendedCode(0x66), "[WWWFavorites]");
  EXPECT_EQ(DecodeExtendedCode(0x1E), "");
  EXPECT_EQ(DecodeExtendedCode(0x00), "");
}

}  // namespace
}  // namespace zeph
