/*
 * Checks how the keyboard dialog's values are read from and written to single bytes and bits of a
 * template image, for the card-reader and the serial-port model families. Tables of offset, mask
 * and polarity drive the box tests, which flip one bit or one box at a time and look for side
 * effects on the others. The later tests pin the serial byte, the delay byte and the port setting
 * with hexadecimal values worked out by hand. Load takes the USB flag but Store does not, so what
 * USB hides reaches the image only through the loaded values.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "editor/dialogs/KeyboardProperties.h"
#include "tests/support/RandomImage.h"

namespace zeph {
namespace {

using test::RandomImage;

using KP = KeyboardProperties;

// Offsets into the image. The delay and the two flag bytes are neighbours, so a store that writes
// too wide would damage the next one.
constexpr int kDelay = 2042;
constexpr int kFlags1 = 2043;
constexpr int kFlags2 = 2044;
constexpr int kMode = 2022;

// A check box and the image bit it must show, written out from the bit
// layouts of the two model families.
struct BoxCase {
  const char* name;
  // A pointer to member lets one loop read or toggle whichever box a row names, as in values.*box.
  bool KP::*box;
  int offset;
  std::uint8_t mask;
  // True where the box is checked while its bit is clear, as for the break codes and opos.
  bool inverted;
};

// Masks within one byte must not repeat, or flipping one row's bit would show in another row as
// well. Bit 0x02 of the first flag byte belongs to no row.
const std::vector<BoxCase> kCardReaderBoxes = {
    {"send break codes", &KP::sendBreakCodes, kFlags1, 0x04, true},
    {"beep on key", &KP::beepOnKey, kFlags1, 0x40, false},
    {"no beep undefined", &KP::noBeepUndefined, kFlags1, 0x08, false},
    {"translate set 2", &KP::translateSet2, kFlags1, 0x20, false},
    {"alt number", &KP::altNumAscii, kFlags1, 0x01, false},
    {"typematic scan", &KP::typematicScan, kFlags1, 0x80, false},
    {"typematic ascii", &KP::typematicAscii, kFlags1, 0x10, false},
    {"opos", &KP::opos, kMode, 0x20, true},
};

// Differs from the card-reader table in three rows: the typematic boxes sit in the second flag
// byte, and bit 0x10 of the first flag byte, typematic ascii there, is the port switch here.
const std::vector<BoxCase> kSerialPortBoxes = {
    {"send break codes", &KP::sendBreakCodes, kFlags1, 0x04, true},
    {"beep on key", &KP::beepOnKey, kFlags1, 0x40, false},
    {"no beep undefined", &KP::noBeepUndefined, kFlags1, 0x08, false},
    {"translate set 2", &KP::translateSet2, kFlags1, 0x20, false},
    {"alt number", &KP::altNumAscii, kFlags1, 0x01, false},
    {"typematic scan", &KP::typematicScan, kFlags2, 0x40, false},
    {"typematic ascii", &KP::typematicAscii, kFlags2, 0x20, false},
    {"opos", &KP::opos, kMode, 0x20, true},
    {"use port", &KP::usePort, kFlags1, 0x10, false},
};

struct Family {
  const char* name;
  std::vector<int> typeCodes;
  // Only a reference, so the tables must exist first; they are defined above kFamilies in this
  // file and are therefore initialised before it.
  const std::vector<BoxCase>& boxes;
};

// Codes outside the catalogue map their boxes like the card-reader models.
const Family kFamilies[] = {
    {"card reader", {2013, 2014, 2015, 2016, 2012, 2020, 0}, kCardReaderBoxes},
    {"serial port", {2017, 2018, 2019}, kSerialPortBoxes},
};

TemplateImage Filled(std::uint8_t byte) {
  TemplateImage image;
  image.bytes.fill(byte);
  return image;
}

// The cases stand on both sides of the range 2017 to 2019, and -2018 shows that the sign of a code
// counts.
TEST(KeyboardProperties, OnlyTheModelsWithAnRs232PortHaveItsMapping) {
  const struct {
    int code;
    bool serial;
  } cases[] = {{2012, false}, {2013, false}, {2016, false}, {2017, true},
               {2018, true},  {2019, true},  {2020, false}, {-2018, false}};
  for (const auto& c : cases)
    EXPECT_EQ(HasSerialPortMapping(c.code), c.serial) << c.code;
}

// Each box follows its own bit and no other, from an image of all zeros and
// from one of all ones.
TEST(KeyboardProperties, EachBoxLoadsFromItsOwnBit) {
  for (const Family& family : kFamilies) {
    for (const int code : family.typeCodes) {
      // Starting from zeros shows a bit being set, starting from ones shows it being cleared.
      for (const std::uint8_t fill : {0x00, 0xFF}) {
        const TemplateImage base = Filled(fill);
        const KP before = LoadKeyboardProperties(base, code, false);
        for (const BoxCase& box : family.boxes) {
          // With fill 0xFF a plain box gives true != false, so checked, and an inverted one true
          // != true, so unchecked. With fill 0x00 both results turn round.
          EXPECT_EQ(before.*box.box, (fill != 0) != box.inverted)
              << family.name << " " << code << " " << box.name;
          TemplateImage flipped = base;
          flipped[box.offset] ^= box.mask;
          const KP after = LoadKeyboardProperties(flipped, code, false);
          for (const BoxCase& other : family.boxes) {
            // Both loops walk the same vector by reference, so equal addresses mean the same row.
            const bool changes = &other == &box;
            EXPECT_EQ(after.*other.box != before.*other.box, changes)
                << family.name << " " << code << ": flipping " << box.name << " shows in "
                << other.name;
          }
        }
      }
    }
  }
}

// Ticking or clearing a box changes its bit alone among the four bytes.
TEST(KeyboardProperties, EachBoxStoresIntoItsOwnBit) {
  for (const Family& family : kFamilies) {
    const int code = family.typeCodes.front();
    for (const std::uint8_t fill : {0x00, 0xFF}) {
      TemplateImage unchanged = Filled(fill);
      const KP loaded = LoadKeyboardProperties(unchanged, code, false);
      // A first store settles what storing changes by itself: for 2013 and fill 0xFF it clears the
      // port bit 0x20 of the second flag byte, leaving 0xDF. Comparing with this settled image
      // leaves the toggled box as the only cause of a difference.
      StoreKeyboardProperties(loaded, code, unchanged);
      for (const BoxCase& box : family.boxes) {
        KP toggled = loaded;
        toggled.*box.box = !(toggled.*box.box);
        TemplateImage stored = unchanged;
        StoreKeyboardProperties(toggled, code, stored);
        // Looking at the four bytes together also catches a box stored at the other family's
        // offset, such as typematic scan in the wrong flag byte.
        for (const int offset : {kDelay, kMode, kFlags1, kFlags2}) {
          const std::uint8_t expected =
              offset == box.offset ? unchanged[offset] ^ box.mask : unchanged[offset];
          EXPECT_EQ(stored[offset], expected)
              << family.name << " " << box.name << " byte " << offset;
        }
        // Checked means set, unless the bit is inverted.
        EXPECT_EQ((stored[box.offset] & box.mask) != 0, toggled.*box.box != box.inverted)
            << family.name << " " << box.name;
      }
    }
  }
}

// Starts from all ones, where both inverted boxes load unchecked. Checking them takes 0x04 out of
// 0xFF, giving 0xFB, and 0x20 out of 0xFF, giving 0xDF; the other bits must survive the round
// trip.
TEST(KeyboardProperties, CheckingBreakCodesAndOposClearsTheirBits) {
  for (const int code : {2013, 2018}) {
    TemplateImage image = Filled(0xFF);
    KP values = LoadKeyboardProperties(image, code, false);
    EXPECT_FALSE(values.sendBreakCodes);
    EXPECT_FALSE(values.opos);
    values.sendBreakCodes = true;
    values.opos = true;
    StoreKeyboardProperties(values, code, image);
    EXPECT_EQ(image[kFlags1], 0xFB) << code;  // NoBreakCode cleared
    EXPECT_EQ(image[kMode], 0xDF) << code;    // NoOpos cleared
  }
}

// Load and store with nothing changed keeps every byte, except that the port
// is turned off where the dialog cannot show it.
TEST(KeyboardProperties, UnchangedValuesKeepEveryOtherByte) {
  std::vector<TemplateImage> images = {Filled(0x00), Filled(0xFF)};
  for (unsigned seed = 1; seed <= 20; ++seed)
    images.push_back(RandomImage(seed));
  const struct {
    int code;
    bool usb;
    int clearedOffset;  // 0: nothing changes
    // A mask of 0 has the complement 0xFF, so for the rows with offset 0 the loop does reach byte
    // 0 but leaves its expected value alone.
    std::uint8_t clearedMask;
  } cases[] = {
      {2013, false, kFlags2, 0x20}, {2016, true, kFlags2, 0x20}, {2020, false, kFlags2, 0x20},
      {2017, false, 0, 0},          {2019, false, 0, 0},         {2018, true, kFlags1, 0x10},
  };
  for (const auto& c : cases) {
    for (const TemplateImage& original : images) {
      TemplateImage image = original;
      // On USB, and for models without the port, the port box loads as unchecked. Storing that
      // value is what clears the port bit: 0x10 in the first flag byte for 2018, 0x20 in the
      // second for the card-reader codes.
      StoreKeyboardProperties(LoadKeyboardProperties(image, c.code, c.usb), c.code, image);
      for (int offset = 0; offset < kImageSize; ++offset) {
        std::uint8_t expected = original[offset];
        if (offset == c.clearedOffset)
          expected &= static_cast<std::uint8_t>(~c.clearedMask);
        // ASSERT ends the test at the first wrong byte, and the image's first byte in the message
        // helps to tell which image it was.
        ASSERT_EQ(image[offset], expected)
            << c.code << (c.usb ? " on USB" : "") << " byte " << offset << " of an image starting "
            << int{original[0]};
      }
    }
  }
}

// Bits 0 and 1 hold the baud index, bit 2 means no parity, bit 3 odd parity, bit 4 eight data
// bits, bits 5 and 6 the typematic boxes. So 0x71, binary 0111 0001, gives baud index 1, even
// parity, 8 bits and both boxes checked, while bit 7 of 0x8B shows in none of the values.
TEST(KeyboardProperties, SerialSettingsLoadFromFeatureFlags2) {
  const struct {
    std::uint8_t flags2;
    int baud;
    int parity;  // 0 NONE, 1 EVEN, 2 ODD
    int dataBits;
    bool typematicScan;
    bool typematicAscii;
  } cases[] = {
      {0x8B, 3, 2, 0, false, false},  // 19200, odd, 7 bits
      {0x9E, 2, 0, 1, false, false},  // 9600, none, 8 bits
      {0x0C, 0, 0, 0, false, false},  // bit 3 does not matter while bit 2 is set
      {0x00, 0, 1, 0, false, false},  // 2400, even
      {0x71, 1, 1, 1, true, true},   {0x48, 0, 2, 0, true, false},
  };
  for (const auto& c : cases) {
    TemplateImage image;
    image[kFlags2] = c.flags2;
    const KP values = LoadKeyboardProperties(image, 2018, false);
    EXPECT_EQ(values.baudIndex, c.baud) << int{c.flags2};
    EXPECT_EQ(values.parityIndex, c.parity) << int{c.flags2};
    EXPECT_EQ(values.dataBitsIndex, c.dataBits) << int{c.flags2};
    EXPECT_EQ(values.typematicScan, c.typematicScan) << int{c.flags2};
    EXPECT_EQ(values.typematicAscii, c.typematicAscii) << int{c.flags2};
  }
}

// The fourth row traced: 0x84 is 1000 0100; baud index 2 sets bit 1, odd parity clears bit 2 and
// sets bit 3, 8 data bits set bit 4, and bit 7 stays, giving 1001 1010 or 0x9A.
TEST(KeyboardProperties, SerialSettingsStoreIntoFeatureFlags2) {
  const struct {
    std::uint8_t before;
    int baud;
    int parity;
    int dataBits;
    std::uint8_t after;
  } cases[] = {
      {0x00, 3, 0, 1, 0x17},  // NONE sets bit 2
      {0x08, 0, 0, 0, 0x0C},  // NONE keeps a set bit 3
      {0xEF, 0, 1, 0, 0xE0},  // EVEN clears bits 2 and 3; bits 5 to 7 stay
      {0x84, 2, 2, 1, 0x9A},  // ODD clears bit 2 and sets bit 3
      {0x1F, 1, 2, 0, 0x09},
  };
  for (const auto& c : cases) {
    TemplateImage image;
    image[kFlags2] = c.before;
    // Loading first fills the typematic boxes from bits 5 and 6, so the store writes those bits
    // back as they were.
    KP values = LoadKeyboardProperties(image, 2019, false);
    values.baudIndex = c.baud;
    values.parityIndex = c.parity;
    values.dataBitsIndex = c.dataBits;
    StoreKeyboardProperties(values, 2019, image);
    EXPECT_EQ(image[kFlags2], c.after) << int{c.before};
  }
}

// If 2014 read the serial bits, 0xFF would load as baud index 3. If it stored them, the indices 1,
// 1 and 0 would turn the low five bits into 00001.
TEST(KeyboardProperties, CardReaderModelsNeitherLoadNorStoreSerialSettings) {
  TemplateImage image = Filled(0xFF);
  KP values = LoadKeyboardProperties(image, 2014, false);
  EXPECT_EQ(values.baudIndex, 0);
  EXPECT_EQ(values.parityIndex, 0);
  EXPECT_EQ(values.dataBitsIndex, 0);
  values.baudIndex = 1;
  values.parityIndex = 1;
  values.dataBitsIndex = 0;
  StoreKeyboardProperties(values, 2014, image);
  // Bits 0 to 4 and the card reader's beeps stay; only the port bit goes.
  EXPECT_EQ(image[kFlags2], 0xDF);
}

// A port model shows the settings only off USB. Where they are hidden the port box loads as
// unchecked although its bit is set in the image.
TEST(KeyboardProperties, PortSettingsShowOnlyForPortModelsOffUsb) {
  const struct {
    int code;
    bool usb;
    bool shown;
    bool usePort;  // with every port bit set in the image
  } cases[] = {
      {2017, false, true, true},   {2018, false, true, true},   {2019, false, true, true},
      {2018, true, false, false},  {2013, false, false, false}, {2016, true, false, false},
      {2020, false, false, false},
  };
  for (const auto& c : cases) {
    const KP values = LoadKeyboardProperties(Filled(0xFF), c.code, c.usb);
    EXPECT_EQ(values.showPortSettings, c.shown) << c.code << " usb " << c.usb;
    EXPECT_EQ(values.usePort, c.usePort) << c.code << " usb " << c.usb;
  }
}

// Hiding the settings affects the port switch alone: baud and parity are still loaded, so 0x8B
// comes back unchanged, while the port bit is cleared by the store.
TEST(KeyboardProperties, UsbStillCarriesTheHiddenSerialSettings) {
  TemplateImage image;
  image[kFlags1] = 0x10;  // SerialPortOn
  image[kFlags2] = 0x8B;
  const KP values = LoadKeyboardProperties(image, 2018, true);
  EXPECT_EQ(values.baudIndex, 3);
  EXPECT_EQ(values.parityIndex, 2);
  StoreKeyboardProperties(values, 2018, image);
  EXPECT_EQ(image[kFlags1], 0x00);
  EXPECT_EQ(image[kFlags2], 0x8B);
}

TEST(KeyboardProperties, TheDelayIsTheInterCharacterByte) {
  // Loading does not limit the value: 0, 251 and 255 come through as they are.
  for (const int delay : {0, 1, 2, 250, 251, 255}) {
    TemplateImage image;
    image[kDelay] = static_cast<std::uint8_t>(delay);
    EXPECT_EQ(LoadKeyboardProperties(image, 2013, false).delay, delay);
  }
  const struct {
    // Storing keeps the low byte only, so 0x1FA, which is 506, becomes 0xFA, which is 250.
    int delay;
    std::uint8_t stored;
  } stores[] = {{1, 1}, {250, 250}, {0x1FA, 0xFA}};
  for (const auto& s : stores) {
    TemplateImage image = Filled(0x55);
    KP values = LoadKeyboardProperties(image, 2017, false);
    values.delay = s.delay;
    StoreKeyboardProperties(values, 2017, image);
    EXPECT_EQ(image[kDelay], s.stored) << s.delay;
    // The bytes just before the delay and just after the second flag byte must keep their fill.
    EXPECT_EQ(image[kDelay - 1], 0x55);
    EXPECT_EQ(image[kFlags2 + 1], 0x55);
  }
}

}  // namespace
}  // namespace zeph
