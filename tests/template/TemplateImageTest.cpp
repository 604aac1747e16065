/*
 * Checks the fixed layout of a template image: the order in which key records are stored, the
 * defaults written by ResetImage, the tests made by CheckImage and the group offsets. The
 * CheckImage tests start from a freshly reset image, which passes, and damage one aspect at a
 * time, so that a failure points to one rule. Offsets are often written as plain numbers here, so
 * a shifted field constant does not go unnoticed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>

#include "template/TemplateImage.h"

namespace zeph {
namespace {

TEST(RecordOrderTest, StoresRowsSevenToZeroThenEightToTenUpperHalfFirst) {
  // A row holds 16 keys. Row 7 is 112 to 127: its upper half runs upwards from 120 to 127, then
  // its lower half downwards from 119 to 112, and row 6 goes on at 104.
  const std::uint8_t head[] = {120, 121, 122, 123, 124, 125, 126, 127, 119,
                               118, 117, 116, 115, 114, 113, 112, 104, 105};
  EXPECT_TRUE(std::equal(std::begin(head), std::end(head), RecordOrder.begin()));
  const std::uint8_t tail[] = {168, 169, 170, 171, 172, 173, 174, 175,
                               167, 166, 165, 164, 163, 162, 161, 160};
  EXPECT_TRUE(std::equal(std::begin(tail), std::end(tail), RecordOrder.end() - 16));
  EXPECT_EQ(RecordOrder[127], 0);
  EXPECT_EQ(RecordOrder[128], 136);  // row 8 follows row 0

  // Sorted, the order must equal 0, 1, 2 and so on; a duplicate would push some key number out and
  // break the match.
  std::array<std::uint8_t, kKeyCount> sorted = RecordOrder;
  std::sort(sorted.begin(), sorted.end());
  std::array<std::uint8_t, kKeyCount> keys{};
  std::iota(keys.begin(), keys.end(), std::uint8_t{0});
  EXPECT_EQ(sorted, keys) << "every key number is stored exactly once";
}

struct ResetCase {
  int typeCode;
  std::uint8_t cardArea;  // bytes 1968 to 2031
  std::uint8_t flags1;
  std::uint8_t flags2;
};

class ResetImageTest : public ::testing::TestWithParam<ResetCase> {};

TEST_P(ResetImageTest, WritesTheFamilyDefaultsOverAnyOldContent) {
  const ResetCase& c = GetParam();
  TemplateImage image;
  // None of the expected values is 0x77, so a byte that ResetImage fails to write shows up below.
  image.bytes.fill(0x77);
  ResetImage(image, c.typeCode);

  for (int i = 0; i < kImageSize; ++i) {
    // The checks run from general to specific: a later match replaces the value of an earlier one,
    // so single offsets must stay after the card area range.
    std::uint8_t expected = 0x00;
    if (i >= 1968 && i < 2032)
      expected = c.cardArea;
    if (i == field::InterCharDelay)
      expected = 0x02;
    if (i == field::FeatureFlags1)
      expected = c.flags1;
    if (i == field::FeatureFlags2)
      expected = c.flags2;
    if (i == 2045)
      expected = 0x55;
    if (i == 2046)
      expected = 0xAA;
    if (i == 2047)
      expected = 0xD6;
    ASSERT_EQ(image[i], expected) << "offset " << i;
  }
  EXPECT_EQ(IsCardReaderDefaults(c.typeCode), c.cardArea == 0xFF);
}

// 2013 and 2016 get the card reader defaults. 2012 and 2017 lie just outside them, and 0 shows
// that an unrelated type code gets the other set.
INSTANTIATE_TEST_SUITE_P(
    AllFamilies, ResetImageTest,
    ::testing::Values(ResetCase{2013, 0xFF, 0xEA, 0xD6}, ResetCase{2016, 0xFF, 0xEA, 0xD6},
                      ResetCase{2017, 0x00, 0xE0, 0x9E}, ResetCase{2019, 0x00, 0xE0, 0x9E},
                      ResetCase{2012, 0x00, 0xE0, 0x9E}, ResetCase{0, 0x00, 0xE0, 0x9E}));

TemplateImage FreshImage() {
  TemplateImage image;
  ResetImage(image, 2013);
  return image;
}

TEST(CheckImageTest, FreshImagesPass) {
  EXPECT_EQ(CheckImage(FreshImage()), ImageCheck::Ok);
  TemplateImage other;
  ResetImage(other, 2018);
  EXPECT_EQ(CheckImage(other), ImageCheck::Ok);
  // Ok has no message, so callers must check for null before using the result as a string.
  EXPECT_EQ(ImageCheckMessage(ImageCheck::Ok), nullptr);
}

TEST(CheckImageTest, InterCharDelayMustBeOneTo250) {
  const struct {
    std::uint8_t delay;
    ImageCheck expected;
  } cases[] = {{0, ImageCheck::Corrupted},
               {1, ImageCheck::Ok},
               {250, ImageCheck::Ok},
               {251, ImageCheck::Corrupted},
               {255, ImageCheck::Corrupted}};
  for (const auto& c : cases) {
    TemplateImage image = FreshImage();
    image[field::InterCharDelay] = c.delay;
    EXPECT_EQ(CheckImage(image), c.expected) << "delay " << int{c.delay};
  }
}

TEST(CheckImageTest, EverySignatureByteCounts) {
  for (int at = 2045; at < 2048; ++at) {
    TemplateImage image = FreshImage();
    // Flipping one bit is enough to spoil the signature byte.
    image[at] ^= 0x01;
    EXPECT_EQ(CheckImage(image), ImageCheck::Corrupted) << at;
  }
  TemplateImage swapped = FreshImage();
  std::swap(swapped[2045], swapped[2046]);
  EXPECT_EQ(CheckImage(swapped), ImageCheck::Corrupted) << "corruption is reported first";
}

TEST(CheckImageTest, NeedsAtLeast176ZeroBytesAnywhereInTheKeyArea) {
  TemplateImage image = FreshImage();
  // This overwrites the zeros left by the reset, so that only those placed below are counted.
  std::fill(image.bytes.begin(), image.bytes.begin() + kKeyAreaSize, 'a');
  // Zeros spread over the area, also after where the last record would end.
  for (int i = 0; i < 175; ++i)
    image[i * 11] = 0x00;
  EXPECT_EQ(CheckImage(image), ImageCheck::WrongKeyNumber);
  // The loop above placed 175 zeros, the last at 174 * 11 = 1914. This one, in the last byte of
  // the key area, is the 176th, one for each key.
  image[1967] = 0x00;
  EXPECT_EQ(CheckImage(image), ImageCheck::Ok);
}

TEST(CheckImageTest, MessagesAreTheKeyboardToolTexts) {
  EXPECT_STREQ(ImageCheckMessage(ImageCheck::Corrupted),
               "The template data file is corrupted !\nDownloading this template will make "
               "keyboard malfunction.\nUse Import/Export function to recover the file,");
  EXPECT_STREQ(ImageCheckMessage(ImageCheck::WrongKeyNumber),
               "The key number is wrong in the template data file !\nDownloading this template "
               "will make keyboard malfunction.\nRe-edit the template file please.");
}

TEST(TemplateImageTest, GroupOffsetIsLittleEndian) {
  TemplateImage image = FreshImage();
  EXPECT_EQ(image.GroupOffset(0), 0);
  // Each group takes two bytes from 2032 on, so group 4 starts at 2040; the low byte 0x34 comes
  // first and 0x07 is the high byte.
  image[2032 + 2 * 4] = 0x34;
  image[2032 + 2 * 4 + 1] = 0x07;
  EXPECT_EQ(image.GroupOffset(4), 0x0734);
}

}  // namespace
}  // namespace zeph
