/*
 * Checks the card reader dialog's values against the template image at three levels: the bracketed
 * text form of strings, the load and store of whole images, and the checks on the text boxes. The
 * tables of offsets, widths and bit masks here are the expected layout, and the tests drive load
 * and store through them with fixed fills and seeded random images. Many tests compare the whole
 * image byte by byte, so a store that touches a neighbouring byte fails as surely as one that
 * misses its own. Seeds are fixed or are the loop counter, so a failure repeats.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "editor/dialogs/CardReaderProperties.h"
#include "tests/support/RandomImage.h"

namespace zeph {
namespace {

using test::RandomImage;

using namespace std::string_literals;

// The string fields as the image lays them out, written out here.
struct FieldPlace {
  int offset;
  int width;
};

// These numbers are literals rather than constants of the code under test, so a field moved there
// makes the tests fail instead of moving with it. Offset and width must stay in step with
// kTextCases below, which names the same fields.
constexpr FieldPlace kStringFields[] = {
    {1968, 8}, {1976, 8}, {1984, 8}, {1992, 8}, {2000, 8}, {2008, 8},  // track prefix, suffix
    {2016, 1}, {2017, 1}, {2018, 1},                                   // terminators
    {2024, 4}, {2028, 4},                                              // card prefix, suffix
};
// Indexed by track from 0, one flag byte for each track.
constexpr int kTrackFlags[] = {2019, 2020, 2021};
constexpr int kFlags1 = 2043;
constexpr int kFlags2 = 2044;

// Gives the field as the image holds it: the head, then 0xFF up to the width. resize also cuts a
// head longer than the width, so callers pass one that fits.
std::string Bytes(std::string_view head, int width) {
  std::string bytes(head);
  bytes.resize(static_cast<std::size_t>(width), '\xFF');
  return bytes;
}

// The s suffix on the last case keeps its NUL byte, which would otherwise end the literal at once.
// "\xFF" and "CD" are separate literals because a hex escape would swallow the C and D as further
// digits.
TEST(CardText, BytesShowInTheTextForm) {
  const struct {
    std::string bytes;
    std::string text;
  } cases[] = {
      {"", ""},
      {"\x0D\x0A", "[CR][LF]"},
      {"A[B", "A[[B"},
      {"\t]x", "[TB]]x"},
      {"[[", "[[[["},
      {"AB\xFF"
       "CD",
       "AB"},  // 0xFF ends the string
      {"\xFF\x0D", ""},
      {"\x01\x7F\x80\xE9\xFE", "\x01\x7F\x80\xE9\xFE"},
      {"\0A"s, "\0A"s},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CardTextForm(c.bytes), c.text) << c.text;
}

// Each text as the store writes it into eight bytes, and as the check on
// leaving a box reads it. A malformed sequence leaves its byte 0xFF and takes
// the characters up to the first that does not fit.
TEST(CardText, TextsStoreAndParseAsTheirBytes) {
  // Both readings of a text sit side by side, since they differ on malformed input: the store goes
  // on after the bad sequence, the strict parse gives nothing. "A[TB[[[" stores A, then 0xFF for
  // "[TB[", then "[" for the remaining "[[". In "a[" the byte left for the cut-off sequence looks
  // the same as the fill, so only "a" is listed.
  const struct {
    std::string text;
    std::string stored;                 // the first bytes; the rest are 0xFF
    std::optional<std::string> strict;  // nothing: malformed
  } cases[] = {
      {"", "", ""},
      {"[CR][LF]", "\x0D\x0A", "\x0D\x0A"},
      {"A[[B", "A[B", "A[B"},
      {"[TB]", "\t", "\t"},
      {"[[[CR]", "[\x0D", "[\x0D"},
      {"]]x]", "]]x]", "]]x]"},
      {"\xE9\x01", "\xE9\x01", "\xE9\x01"},
      // "[" and a character other than C, L, T or "[" take two characters.
      {"[XY", "\xFFY", std::nullopt},
      {"[]x", "\xFFx", std::nullopt},
      {"[cr]", "\xFFr]", std::nullopt},
      // "[C", "[L", "[T" and a wrong letter take three.
      {"[CXZ", "\xFFZ", std::nullopt},
      {"[LR]", "\xFF]", std::nullopt},
      {"[TAB]",
       "\xFF"
       "B]",
       std::nullopt},
      // "[CR", "[LF", "[TB" and anything but "]" take four.
      {"[CRXZ", "\xFFZ", std::nullopt},
      {"[LF[CR]",
       "\xFF"
       "CR]",
       std::nullopt},
      {"A[TB[[[", "A\xFF[", std::nullopt},  // "[TB[" then "[["
      // A sequence cut off by the end of the text.
      {"a[", "a", std::nullopt},
      {"a[C", "a", std::nullopt},
      {"a[CR", "a", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CardTextToBytes(c.text, 8), Bytes(c.stored, 8)) << c.text;
    EXPECT_EQ(ParseCardText(c.text), c.strict) << c.text;
  }
}

// The width counts stored bytes, not typed characters: "[CR]" fits a width of 1. A malformed
// sequence uses up a byte too, so the four "[X" in "[X[X[X[XAB" fill a width of 4 and A and B are
// dropped.
TEST(CardText, StoreWritesExactlyTheFieldsWidth) {
  const struct {
    std::string text;
    int width;
    std::string stored;
  } cases[] = {
      {"[CR]", 1, "\x0D"},
      {"ab", 1, "a"},
      {"", 1, "\xFF"},
      {"ABCDE", 4, "ABCD"},
      {"[[[[[[[[[[", 4, "[[[[["},
      {"[X[X[X[XAB", 4, "\xFF\xFF\xFF\xFF"},
      {"0123456789", 8, "01234567"},
      {"[LF]", 0, ""},
  };
  // The ten brackets store as five, one more than the width of 4, so the expected bytes are cut to
  // the width before they are padded.
  for (const auto& c : cases)
    EXPECT_EQ(CardTextToBytes(c.text, c.width), Bytes(c.stored.substr(0, c.width), c.width))
        << c.text << " in " << c.width;
}

// Texts made of the form's own pieces, at most `pieces` of them.
std::string WellFormedText(std::mt19937& random, int pieces) {
  // Each piece stands for exactly one byte, so a text of at most n pieces fits a field of n bytes.
  // A lone "[" is left out because it could join the next piece into another sequence, and 0xFF
  // because it ends a string. Any new piece must keep both rules.
  static const std::string kPieces[] = {"[CR]", "[LF]", "[TB]", "[[", "]", "A", "z", "\x80", " "};
  std::uniform_int_distribution<int> count(0, pieces);
  // The distribution includes its upper bound, hence the minus one to stay inside the array.
  std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
  std::string text;
  for (int n = count(random); n > 0; --n)
    text += kPieces[piece(random)];
  return text;
}

TEST(CardText, WellFormedTextsAndBytesConvertBothWays) {
  std::mt19937 random(7);
  // Stops at 254 because a 0xFF byte would end the string early and the bytes after it could not
  // come back.
  std::uniform_int_distribution<int> byte(0, 254);
  for (int round = 0; round < 500; ++round) {
    // Starts from a text: parsing and showing it again must give the same characters, and the
    // store must agree with the strict parse. Eight pieces at most make eight bytes at most, so
    // nothing is cut at the width of 8.
    const std::string text = WellFormedText(random, 8);
    const std::optional<std::string> bytes = ParseCardText(text);
    ASSERT_TRUE(bytes) << text;
    EXPECT_EQ(CardTextForm(*bytes), text);
    EXPECT_EQ(CardTextToBytes(text, 8), Bytes(*bytes, 8)) << text;

    // Starts from bytes instead, with lengths running from 0 to 8. They include control bytes and
    // "[", which the text form must escape for the parse to return them.
    std::string raw(static_cast<std::size_t>(round % 9), '\0');
    for (char& b : raw)
      b = static_cast<char>(byte(random));
    EXPECT_EQ(ParseCardText(CardTextForm(raw)), raw);
  }
}

// --- The dialog's values and the image ---

// Every string field with its bytes first and 0xFF after them, the only form
// the store writes. Control bytes and "[" come often.
TemplateImage RandomWithStrings(unsigned seed) {
  // Bytes outside the string fields stay random, so flag bits that the dialog does not show are at
  // risk in the tests too.
  TemplateImage image = RandomImage(seed);
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> byte(0, 254);
  std::uniform_int_distribution<int> pick(0, 5);
  for (const FieldPlace& field : kStringFields) {
    // Both ends are possible: 0 gives an empty field of 0xFF alone, and the full width gives a
    // string with no 0xFF to end it.
    const int length = std::uniform_int_distribution<int>(0, field.width)(random);
    for (int i = 0; i < field.width; ++i) {
      const int choice = pick(random);
      // Choices 0 to 2 of six give a carriage return, "[" or a tab, so about half the bytes need
      // the bracketed form. The others come from 0 to 254, so no 0xFF falls inside the string.
      const int value = choice == 0 ? 0x0D : choice == 1 ? '[' : choice == 2 ? 0x09 : byte(random);
      image[field.offset + i] = static_cast<std::uint8_t>(i < length ? value : 0xFF);
    }
  }
  return image;
}

// Byte equality holds only because each string field already has its fill in the stored form. With
// plain RandomImage bytes, the store may rewrite what follows the first 0xFF, which the next test
// covers.
TEST(CardReaderProperties, LoadAndStoreKeepAnImageWhoseStringsAreWellFormed) {
  for (unsigned seed = 1; seed <= 50; ++seed) {
    const TemplateImage original = RandomWithStrings(seed);
    TemplateImage image = original;
    StoreCardReaderProperties(LoadCardReaderProperties(image), image);
    EXPECT_EQ(image.bytes, original.bytes) << "seed " << seed;
  }
}

// Bytes after a string's first 0xFF are not part of it; the store fills them
// with 0xFF and leaves every byte outside the string fields as it was.
TEST(CardReaderProperties, StoreEndsEveryStringWithFillAndKeepsOtherBytes) {
  for (unsigned seed = 1; seed <= 50; ++seed) {
    const TemplateImage original = RandomImage(seed);
    TemplateImage expected = original;
    for (const FieldPlace& field : kStringFields) {
      // Once a 0xFF is met, it and the rest of that field are expected as 0xFF: 41 FF 42 43
      // becomes 41 FF FF FF. The flag starts afresh for each field, so one string's end does not
      // run into the next field.
      bool ended = false;
      for (int i = 0; i < field.width; ++i) {
        ended = ended || expected[field.offset + i] == 0xFF;
        if (ended)
          expected[field.offset + i] = 0xFF;
      }
    }
    TemplateImage image = original;
    StoreCardReaderProperties(LoadCardReaderProperties(image), image);
    for (int offset = 0; offset < kImageSize; ++offset)
      ASSERT_EQ(image[offset], expected[offset]) << "seed " << seed << " byte " << offset;
  }
}

// Each text member, and the field it loads from and stores into.
struct TextCase {
  const char* name;
  // Returns a reference to the member itself, so one accessor serves to read it, to set it and to
  // compare its address. The lambdas below spell out their return type because a deduced one would
  // be a copy, which cannot bind to std::string&.
  std::function<std::string&(CardReaderProperties&)> text;
  int offset;
  int width;
};

const std::vector<TextCase> kTextCases = {
    {"track 1 prefix", [](auto& v) -> std::string& { return v.tracks[0].prefix; }, 1968, 8},
    {"track 1 suffix", [](auto& v) -> std::string& { return v.tracks[0].suffix; }, 1976, 8},
    {"track 2 prefix", [](auto& v) -> std::string& { return v.tracks[1].prefix; }, 1984, 8},
    {"track 2 suffix", [](auto& v) -> std::string& { return v.tracks[1].suffix; }, 1992, 8},
    {"track 3 prefix", [](auto& v) -> std::string& { return v.tracks[2].prefix; }, 2000, 8},
    {"track 3 suffix", [](auto& v) -> std::string& { return v.tracks[2].suffix; }, 2008, 8},
    {"track 1 terminator", [](auto& v) -> std::string& { return v.tracks[0].terminator; }, 2016, 1},
    {"track 2 terminator", [](auto& v) -> std::string& { return v.tracks[1].terminator; }, 2017, 1},
    {"track 3 terminator", [](auto& v) -> std::string& { return v.tracks[2].terminator; }, 2018, 1},
    {"card prefix", [](auto& v) -> std::string& { return v.cardPrefix; }, 2024, 4},
    {"card suffix", [](auto& v) -> std::string& { return v.cardSuffix; }, 2028, 4},
};

// Marks the fields with the letters a to k, so two fields swapped in the load show at once. The
// second half edits one text at a time and expects no byte outside its field to change, which also
// needs the other ten texts to store back to the bytes they came from.
TEST(CardReaderProperties, EachTextComesFromAndGoesToItsOwnField) {
  TemplateImage image;
  image.bytes.fill(0xFF);
  // A distinct string in each field: its first byte tells the field apart.
  for (std::size_t n = 0; n < kTextCases.size(); ++n) {
    const TextCase& c = kTextCases[n];
    image[c.offset] = static_cast<std::uint8_t>('a' + n);
    if (c.width > 1)
      image[c.offset + 1] = 0x0D;
  }
  CardReaderProperties values = LoadCardReaderProperties(image);
  for (std::size_t n = 0; n < kTextCases.size(); ++n) {
    const TextCase& c = kTextCases[n];
    const std::string shown =
        std::string(1, static_cast<char>('a' + n)) + (c.width > 1 ? "[CR]" : "");
    EXPECT_EQ(c.text(values), shown) << c.name;
    // Compares addresses, not texts: CardTextOf must return the very member that the field belongs
    // to, so that an edit through it reaches the values.
    EXPECT_EQ(CardTextOf(values, {c.offset, c.width}), &c.text(values)) << c.name;
  }

  for (const TextCase& c : kTextCases) {
    CardReaderProperties edited = values;
    // "[[" is one byte when stored, so it fits even the terminators of width 1. In wider fields
    // the old second byte 0x0D must give way to 0xFF.
    c.text(edited) = "[[";
    TemplateImage stored = image;
    StoreCardReaderProperties(edited, stored);
    for (int offset = 0; offset < kImageSize; ++offset) {
      const bool inField = offset >= c.offset && offset < c.offset + c.width;
      const std::uint8_t expected = !inField             ? image[offset]
                                    : offset == c.offset ? '['
                                                         : std::uint8_t{0xFF};
      ASSERT_EQ(stored[offset], expected) << c.name << " byte " << offset;
    }
  }
  // Byte 2022 lies between the track flags and the card prefix and belongs to no text, so the
  // lookup gives null.
  EXPECT_EQ(CardTextOf(values, {2022, 1}), nullptr);
}

// Each check box and the error policy, and the one bit it stands for.
struct BitCase {
  const char* name;
  std::function<void(CardReaderProperties&)> toggle;
  // For the error policy, true means SkipBadTrack, so that a choice of two can be tested like a
  // check box.
  std::function<bool(const CardReaderProperties&)> shown;  // checked, or index 0
  int offset;
  std::uint8_t mask;
  // With this set, the box is expected to show the opposite of its bit: a clear bit loads as
  // checked, a set bit as unchecked.
  bool inverted;  // checked while the bit is clear
};

// Builds 18 cases: five boxes for each of three tracks and three settings for the whole reader.
// The track names repeat, which is why failure messages also print the offset.
std::vector<BitCase> BitCases() {
  std::vector<BitCase> cases;
  const struct {
    const char* name;
    bool TrackProperties::*box;
    std::uint8_t mask;
    bool inverted;
  } trackBits[] = {
      {"data", &TrackProperties::data, 0x01, false},
      {"start sentinel", &TrackProperties::startSentinel, 0x02, false},
      {"end sentinel", &TrackProperties::endSentinel, 0x04, false},
      {"separator", &TrackProperties::separator, 0x08, false},
      {"LRC output", &TrackProperties::lrcOutput, 0x80, true},
  };
  for (std::size_t track = 0; track < 3; ++track) {
    for (const auto& bit : trackBits) {
      // The member pointer and the track number are captured by value, since the lambdas are kept
      // in the returned vector and outlive both the loop variables and the local table.
      const auto box = bit.box;
      cases.push_back({bit.name,
                       [track, box](CardReaderProperties& v) {
                         v.tracks[track].*box = !(v.tracks[track].*box);
                       },
                       [track, box](const CardReaderProperties& v) { return v.tracks[track].*box; },
                       kTrackFlags[track], bit.mask, bit.inverted});
    }
  }
  cases.push_back({"beep at good read", [](auto& v) { v.goodReadBeep = !v.goodReadBeep; },
                   [](const auto& v) { return v.goodReadBeep; }, kFlags2, 0x40, false});
  cases.push_back({"3 beeps at error", [](auto& v) { v.errorBeeps = !v.errorBeeps; },
                   [](const auto& v) { return v.errorBeeps; }, kFlags2, 0x80, false});
  cases.push_back({"error policy",
                   [](auto& v) {
                     v.errorPolicy = v.errorPolicy == CardErrorPolicy::SkipBadTrack
                                         ? CardErrorPolicy::NoDataOnError
                                         : CardErrorPolicy::SkipBadTrack;
                   },
                   [](const auto& v) { return v.errorPolicy == CardErrorPolicy::SkipBadTrack; },
                   kFlags1, 0x02, false});
  return cases;
}

// Flips one bit at a time and expects its own case to change and the other 17 to stay. Starting
// from all bits clear and from all bits set shows each change in both directions.
TEST(CardReaderProperties, EachBoxLoadsFromItsOwnBit) {
  const std::vector<BitCase> cases = BitCases();
  for (const std::uint8_t fill : {0x00, 0xFF}) {
    TemplateImage base;
    base.bytes.fill(fill);
    const CardReaderProperties before = LoadCardReaderProperties(base);
    for (const BitCase& c : cases) {
      // With fill 0x00 an ordinary box is unchecked and an inverted one checked; with 0xFF it is
      // the other way round.
      EXPECT_EQ(c.shown(before), (fill != 0) != c.inverted) << c.name << " at " << c.offset;
      TemplateImage flipped = base;
      flipped[c.offset] ^= c.mask;
      const CardReaderProperties after = LoadCardReaderProperties(flipped);
      for (const BitCase& other : cases) {
        // Telling the cases apart by address works because both loops walk the same vector, so
        // keep it in one variable and do not call BitCases() again here.
        EXPECT_EQ(other.shown(after) != other.shown(before), &other == &c)
            << "flipping " << c.name << " at " << c.offset << " shows in " << other.name << " at "
            << other.offset;
      }
    }
  }
}

// Toggles one value and expects exactly one bit of the image to differ. This needs images whose
// strings store back unchanged: fields of zeros are full strings of NUL bytes, fields of 0xFF are
// empty, and the third image has its strings in the stored form.
TEST(CardReaderProperties, EachBoxStoresIntoItsOwnBitAlone) {
  std::vector<TemplateImage> images;
  for (const std::uint8_t fill : {0x00, 0xFF}) {
    images.emplace_back();
    images.back().bytes.fill(fill);
  }
  images.push_back(RandomWithStrings(3));
  for (const TemplateImage& original : images) {
    const CardReaderProperties loaded = LoadCardReaderProperties(original);
    for (const BitCase& c : BitCases()) {
      CardReaderProperties toggled = loaded;
      c.toggle(toggled);
      TemplateImage stored = original;
      StoreCardReaderProperties(toggled, stored);
      for (int offset = 0; offset < kImageSize; ++offset) {
        const std::uint8_t expected =
            offset == c.offset ? original[offset] ^ c.mask : original[offset];
        ASSERT_EQ(stored[offset], expected) << c.name << " at " << c.offset << ", byte " << offset;
      }
      // Ties the direction of the toggle to the bit, which the byte comparison alone does not: a
      // checked inverted box must leave its bit clear.
      EXPECT_EQ((stored[c.offset] & c.mask) != 0, c.shown(toggled) != c.inverted) << c.name;
    }
  }
}

// Runs the other way from the tests above, from values to image and back. The target image is
// random, so the store must clear bits as well as set them, and must overwrite whatever strings
// were there.
TEST(CardReaderProperties, ValuesSurviveTheImage) {
  std::mt19937 random(11);
  std::bernoulli_distribution coin;
  for (int round = 0; round < 100; ++round) {
    CardReaderProperties values;
    for (TrackProperties& track : values.tracks) {
      for (bool* box : {&track.lrcOutput, &track.data, &track.endSentinel, &track.separator,
                        &track.startSentinel})
        *box = coin(random);
    }
    values.goodReadBeep = coin(random);
    values.errorBeeps = coin(random);
    values.errorPolicy =
        coin(random) ? CardErrorPolicy::SkipBadTrack : CardErrorPolicy::NoDataOnError;
    // The width bounds the number of pieces, and each piece is one byte, so no text is cut and
    // each must come back exactly.
    for (const TextCase& c : kTextCases)
      c.text(values) = WellFormedText(random, c.width);

    TemplateImage image = RandomImage(static_cast<unsigned>(round));
    StoreCardReaderProperties(values, image);
    CardReaderProperties loaded = LoadCardReaderProperties(image);
    for (const BitCase& c : BitCases())
      EXPECT_EQ(c.shown(loaded), c.shown(values)) << c.name << " at " << c.offset;
    for (const TextCase& c : kTextCases)
      EXPECT_EQ(c.text(loaded), c.text(values)) << c.name;
  }
}

// --- The text boxes ---

TEST(CardTextBoxes, AreTheElevenBoxesInOrder) {
  // The order is part of what is checked, and the length test below picks the card prefix as box 0
  // and the track 1 terminator as box 4.
  const struct {
    int id;
    int offset;
    int width;
    const char* message;
  } expected[] = {
      {1065, 2024, 4, "Card data prefix string error!"},
      {1060, 2028, 4, "Card data suffix string error!"},
      {1027, 1968, 8, "Track1 prefix string error!"},
      {1028, 1976, 8, "Track1 suffix string error!"},
      {1094, 2016, 1, "Track1 field terminator error!"},
      {1041, 1984, 8, "Track2 prefix string error!"},
      {1042, 1992, 8, "Track2 suffix string error!"},
      {1043, 2017, 1, "Track2 field terminator error!"},
      {1055, 2000, 8, "Track3 prefix string error!"},
      {1056, 2008, 8, "Track3 suffix string error!"},
      {1057, 2018, 1, "Track3 field terminator error!"},
  };
  const auto& boxes = CardTextBoxes();
  for (std::size_t n = 0; n < boxes.size(); ++n) {
    EXPECT_EQ(boxes[n].controlId, expected[n].id) << n;
    EXPECT_EQ(boxes[n].field.offset, expected[n].offset) << n;
    EXPECT_EQ(boxes[n].field.width, expected[n].width) << n;
    // The character limit equals the width in bytes, though a byte may take up to four characters
    // to type.
    EXPECT_EQ(boxes[n].characterLimit, expected[n].width) << n;
    EXPECT_STREQ(boxes[n].message, expected[n].message) << n;
  }
}

// Every box refuses a malformed text and one of more bytes than its field
// holds with its own message, and takes the rest.
TEST(CardTextBoxes, CheckReportsMalformedAndTooLongTextsWithTheBoxsMessage) {
  for (const CardTextBox& box : CardTextBoxes()) {
    const int width = box.field.width;
    // Fills the field exactly, using only sequences longer than one character. For a width of 4 it
    // is "[[[CR][[[CR]", twelve characters for four bytes, so a check that counted characters
    // would refuse it. One more "x" makes it a byte too long.
    std::string full;
    for (int i = 0; i < width; ++i)
      full += i % 2 ? "[CR]" : "[[";
    const struct {
      std::string text;
      bool accepted;
    } cases[] = {
        {"", true},
        {"[CR]", true},
        {full, true},
        {full + "x", false},
        {std::string(static_cast<std::size_t>(width) + 1, 'A'), false},
        {"[XY", false},
        {"[", false},
        {"[TB", false},
    };
    for (const auto& c : cases) {
      // Null means the text is accepted; otherwise the result is the box's own message, whether
      // the text is malformed or too long.
      const char* message = CheckCardTextBox(box, c.text);
      if (c.accepted)
        EXPECT_EQ(message, nullptr) << box.controlId << " " << c.text;
      else
        EXPECT_STREQ(message, box.message) << box.controlId << " " << c.text;
    }
  }
}

// This check counts typed characters, unlike CheckCardTextBox, which counts bytes. "[CR]" has four
// characters, so it passes the card prefix's limit of 4 but not the terminator's limit of 1,
// although it is a single byte that CheckCardTextBox accepts there.
TEST(CardTextBoxes, LengthCheckCountsCharactersAgainstTheBoxsLimit) {
  const CardTextBox& cardPrefix = CardTextBoxes()[0];
  const CardTextBox& terminator = CardTextBoxes()[4];
  EXPECT_TRUE(FitsCardTextBox(cardPrefix, "ABCD"));
  EXPECT_FALSE(FitsCardTextBox(cardPrefix, "ABCDE"));
  EXPECT_TRUE(FitsCardTextBox(cardPrefix, "[CR]"));
  EXPECT_EQ(CheckCardTextBox(cardPrefix, "[CR]"), nullptr);
  EXPECT_TRUE(FitsCardTextBox(terminator, ""));
  EXPECT_TRUE(FitsCardTextBox(terminator, "x"));
  EXPECT_FALSE(FitsCardTextBox(terminator, "[CR]"));  // as loaded from a terminator 0x0D

  EXPECT_EQ(TooManyCharactersMessage(1), "Enter no more than 1 characters.");
  EXPECT_EQ(TooManyCharactersMessage(8), "Enter no more than 8 characters.");
}

}  // namespace
}  // namespace zeph
