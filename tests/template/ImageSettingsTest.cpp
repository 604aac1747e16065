/*
 * Checks the accessors that turn raw bytes of a template image into settings and back: serial port
 * bits, feature flags and card strings. The tests either poke bytes and read them through the
 * accessors, or write through the accessors and look at the bytes. Where defaults matter,
 * ResetImage runs first, because the type code given to it decides them. A recurring demand is
 * that a write leaves its neighbours alone, be they other bits of the byte or the next field.
 */
#include <gtest/gtest.h>

#include <string>

#include "template/CardString.h"
#include "template/FeatureFlags.h"
#include "template/TemplateImage.h"

namespace zeph {
namespace {

TEST(SerialPortSettingsTest, ReadsTheFeatureFlags2Byte) {
  // The low two bits pick the baud rate, 0x04 means no parity, 0x08 odd parity and 0x10 eight data
  // bits. So 0x8B gives index 3 (19200), odd and seven bits, while 0x9E gives index 2 (9600), none
  // and eight bits.
  const struct {
    std::uint8_t flags2;
    int baud;
    Parity parity;
    int dataBits;
  } cases[] = {
      {0x8B, 19200, Parity::Odd, 7},
      {0x9E, 9600, Parity::None, 8},
      {0x0C, 2400, Parity::None, 7},  // the odd bit does not matter while "none" is set
      {0x01, 4800, Parity::Even, 7},
  };
  for (const auto& c : cases) {
    // The int{} makes a failure print the byte as a number; a std::uint8_t would be streamed as a
    // character.
    EXPECT_EQ(BaudRate(c.flags2), c.baud) << int{c.flags2};
    EXPECT_EQ(ReadParity(c.flags2), c.parity) << int{c.flags2};
    EXPECT_EQ(DataBits(c.flags2), c.dataBits) << int{c.flags2};
  }
  // 0x8B also means no key repeat for either kind of key.
  TemplateImage image;
  image[field::FeatureFlags2] = 0x8B;
  EXPECT_FALSE(ReadFlag(image, serial_port_flags::TypematicAscii));
  EXPECT_FALSE(ReadFlag(image, serial_port_flags::TypematicScan));
}

TEST(SerialPortSettingsTest, WritingParityTouchesOnlyItsBits) {
  // None only sets 0x04. Even clears both 0x04 and 0x08, so 0xFF becomes 0xF3. Odd must clear 0x04
  // besides setting 0x08, since 0x04 wins when both are set.
  const struct {
    std::uint8_t before;
    Parity parity;
    std::uint8_t after;
  } cases[] = {
      {0x00, Parity::None, 0x04}, {0x08, Parity::None, 0x0C},  // none keeps the odd bit
      {0xFF, Parity::Even, 0xF3}, {0x04, Parity::Even, 0x00},
      {0xFF, Parity::Odd, 0xFB},  {0x00, Parity::Odd, 0x08},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WriteParity(c.before, c.parity), c.after) << int{c.before};
    EXPECT_EQ(ReadParity(WriteParity(c.before, c.parity)), c.parity);
  }
  // The whole two-bit index is replaced, not or-ed in: binary 11 becomes 01, which turns 0xFF into
  // 0xFD.
  EXPECT_EQ(WithBaudIndex(0xFF, 1), 0xFD);
  EXPECT_EQ(WithDataBits(0xFF, 7), 0xEF);
  EXPECT_EQ(WithDataBits(0x00, 8), 0x10);
}

TEST(FeatureFlagsTest, FreshImagesReadAsTheDocumentedDefaults) {
  TemplateImage card;
  ResetImage(card, 2013);
  namespace cr = card_reader_flags;
  EXPECT_FALSE(ReadFlag(card, cr::NoBreakCode));
  EXPECT_TRUE(ReadFlag(card, cr::NoBeepUndefined));
  EXPECT_TRUE(ReadFlag(card, cr::TranslateSet2));
  EXPECT_TRUE(ReadFlag(card, cr::KeyBeep));
  EXPECT_TRUE(ReadFlag(card, cr::TypematicScan));
  EXPECT_FALSE(ReadFlag(card, cr::TypematicAscii));
  EXPECT_FALSE(ReadFlag(card, cr::AltNumAscii));
  EXPECT_TRUE(ReadFlag(card, cr::CardSkipBadTrack));
  EXPECT_TRUE(ReadFlag(card, cr::CardGoodReadBeep));
  EXPECT_TRUE(ReadFlag(card, cr::CardErrorBeeps));
  EXPECT_FALSE(ReadFlag(card, cr::SerialPortOn));
  EXPECT_TRUE(ReadFlag(card, NoOpos));
  const std::uint8_t track = card[TrackFlagsOffset(2)];
  EXPECT_TRUE(IsSet(track, track_bits::TrackData | track_bits::TrackSeparator));
  EXPECT_TRUE(IsSet(track, track_bits::TrackNoLrc));

  TemplateImage other;
  ResetImage(other, 2018);
  namespace sp = serial_port_flags;
  // The same flag reads differently per family: set for type code 2013 above, clear for 2018.
  EXPECT_FALSE(ReadFlag(other, NoOpos));
  EXPECT_FALSE(ReadFlag(other, sp::NoBreakCode));
  EXPECT_FALSE(ReadFlag(other, sp::NoBeepUndefined));
  EXPECT_TRUE(ReadFlag(other, sp::TranslateSet2));
  EXPECT_TRUE(ReadFlag(other, sp::KeyBeep));
  EXPECT_FALSE(ReadFlag(other, sp::AltNumAscii));
  EXPECT_FALSE(ReadFlag(other, sp::SerialPortOn));
  EXPECT_FALSE(ReadFlag(other, sp::TypematicAscii));
  EXPECT_FALSE(ReadFlag(other, sp::TypematicScan));
  const std::uint8_t flags2 = other[field::FeatureFlags2];
  EXPECT_EQ(BaudRate(flags2), 9600);
  EXPECT_EQ(ReadParity(flags2), Parity::None);
  EXPECT_EQ(DataBits(flags2), 8);
}

TEST(FeatureFlagsTest, WriteFlagKeepsTheOtherBits) {
  TemplateImage image;
  image[field::ModeFlags] = 0xDF;
  WriteFlag(image, NoOpos, true);
  EXPECT_EQ(image[field::ModeFlags], 0xFF);
  // Clearing a bit that is already clear must change nothing; this relies on a new TemplateImage
  // starting with zero in this byte.
  WriteFlag(image, card_reader_flags::TypematicScan, false);
  EXPECT_EQ(image[field::FeatureFlags1], 0x00);
  image[field::FeatureFlags1] = 0xFF;
  WriteFlag(image, card_reader_flags::TypematicScan, false);
  EXPECT_EQ(image[field::FeatureFlags1], 0x7F);
}

TEST(CardStringTest, ReadsUpToTheFirst0xFF) {
  TemplateImage image;
  ResetImage(image, 2013);
  EXPECT_EQ(ReadCardString(image, card_field::Track1Prefix), "");
  // The 'B' stands after the 0xFF and so must not show up in the result.
  const std::string bytes = {'A', '\r', '\xFF', 'B'};
  std::copy(bytes.begin(), bytes.end(), image.bytes.begin() + field::Track2Suffix);
  EXPECT_EQ(ReadCardString(image, card_field::Track2Suffix), "A\r");
  // A field without any 0xFF ends at its width, not in the next field.
  std::fill_n(image.bytes.begin() + field::CardPrefix, 8, 'x');
  EXPECT_EQ(ReadCardString(image, card_field::CardPrefix), "xxxx");
}

TEST(CardStringTest, WritesBytesThen0xFFAndCutsAtTheWidth) {
  TemplateImage image;
  ResetImage(image, 2013);
  WriteCardString(image, card_field::Track1Prefix, "\r\n");
  const std::uint8_t expected[] = {0x0D, 0x0A, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected),
                         image.bytes.begin() + field::Track1Prefix));

  WriteCardString(image, card_field::Track1Terminator, "abc");
  // This field is one byte wide, so "abc" leaves room for 'a' alone and for no closing 0xFF.
  EXPECT_EQ(image[field::Track1Terminator], 'a');
  EXPECT_EQ(image[field::Track2Terminator], 0xFF) << "the neighbour is untouched";
  WriteCardString(image, card_field::CardSuffix, "123456");
  EXPECT_EQ(ReadCardString(image, card_field::CardSuffix), "1234");
  EXPECT_EQ(image[field::GroupOffsets], 0x00) << "nothing written past the field";
  // The empty string still has to write its 0xFF, or the old "1234" would read back.
  WriteCardString(image, card_field::CardSuffix, "");
  EXPECT_EQ(ReadCardString(image, card_field::CardSuffix), "");
}

}  // namespace
}  // namespace zeph
