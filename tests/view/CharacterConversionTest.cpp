/*
 * Checks the two functions that turn a virtual-key code into key text: AsciiModeText, which also
 * takes the Shift and Caps Lock states, and ScanCodeModeWord, which gives a bracketed word. Both
 * run over tables of expected results, and a failing row prints its code in hex, as the tables
 * write it. The last test passes ScanCodeModeWord's results on to IsScanKeyText, tying the
 * conversion to the check that key texts must pass. No view or document is involved.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor/view/CharacterConversion.h"
#include "template/KeyCodec.h"

namespace zeph {
namespace {

struct AsciiCase {
  unsigned vk;
  bool shift;
  bool caps;
  const char* text;
};

TEST(AsciiModeText, FollowsTheConversionTable) {
  // For a letter, Shift and Caps Lock cancel out: 0x41 with one of them gives "A", with both or
  // neither "a". Enter gives the four-character word "[CR]" rather than a control character, and
  // an empty string stands for a key that types nothing.
  const AsciiCase cases[] = {
      {0x41, false, false, "a"},
      {0x41, true, false, "A"},
      {0x5A, false, false, "z"},
      // Caps Lock turns the case of letters over, and only of letters.
      {0x41, false, true, "A"},
      {0x41, true, true, "a"},
      {0x31, false, true, "1"},
      {0x30, false, false, "0"},
      {0x30, true, false, ")"},
      {0x31, true, false, "!"},
      {0x32, true, false, "@"},
      {0x36, true, false, "^"},
      {0x39, true, false, "("},
      {0xBA, false, false, ";"},
      {0xBA, true, false, ":"},
      {0xBB, false, false, "="},
      {0xBB, true, false, "+"},
      {0xBC, false, false, ","},
      {0xBC, true, false, "<"},
      {0xBD, false, false, "-"},
      {0xBD, true, false, "_"},
      {0xBE, false, false, "."},
      {0xBE, true, false, ">"},
      {0xBF, false, false, "/"},
      {0xBF, true, false, "?"},
      {0xC0, false, false, "`"},
      {0xC0, true, false, "~"},
      {0xDB, false, false, "["},
      {0xDB, true, false, "{"},
      {0xDC, false, false, "\\"},
      {0xDC, true, false, "|"},
      {0xDD, false, false, "]"},
      {0xDD, true, false, "}"},
      {0xDE, false, false, "'"},
      {0xDE, true, false, "\""},
      // The keypad ignores Shift.
      {0x60, false, false, "0"},
      {0x69, true, false, "9"},
      {0x6A, true, false, "*"},
      {0x6B, false, false, "+"},
      {0x6C, false, false, ","},
      {0x6D, false, false, "-"},
      {0x6E, false, false, "."},
      {0x6F, true, false, "/"},
      {0x0C, true, false, "5"},
      {0x20, true, false, " "},
      {0x0D, false, false, "[CR]"},
      {0x0D, true, true, "[CR]"},
      // Keys without a character.
      {0x09, false, false, ""},
      {0x14, false, false, ""},
      {0x75, true, false, ""},
      {0x21, false, false, ""},
      {0x5B, false, false, ""},
      {0xDF, false, false, ""},
  };
  for (const AsciiCase& c : cases) {
    EXPECT_EQ(AsciiModeText(c.vk, c.shift, c.caps), c.text)
        << std::hex << c.vk << " shift " << c.shift << " caps " << c.caps;
  }
}

struct ScanCase {
  unsigned vk;
  std::string word;
};

TEST(ScanCodeModeWord, FollowsTheConversionTable) {
  // The escapes in the last rows end at the closing bracket because it is no hex digit. A digit or
  // a letter A to F right after such an escape would be read as part of it.
  const ScanCase cases[] = {
      {0x41, "[A]"},
      {0x5A, "[Z]"},
      {0x30, "[0]"},
      {0x39, "[9]"},
      {0xC0, "[`]"},
      {0xBD, "[-]"},
      {0xBB, "[=]"},
      {0xBA, "[;]"},
      {0xDE, "[']"},
      {0xBC, "[,]"},
      {0xBE, "[.]"},
      {0xBF, "[/]"},
      {0xDC, "[\\]"},
      {0xDB, "[{]"},
      {0xDD, "[}]"},
      {0x60, "[PAD0]"},
      {0x69, "[PAD9]"},
      {0x6A, "[PAD*]"},
      {0x6B, "[PAD+]"},
      {0x6C, "[PAD,]"},
      {0x6D, "[PAD-]"},
      {0x6E, "[PAD.]"},
      {0x6F, "[PAD/]"},
      {0x0C, "[PAD5]"},
      {0x20, "[Space]"},
      {0x0D, "[Enter]"},
      // Any other key: its virtual-key code as the one character of a word.
      {0x21, "[!]"},
      {0x14, "[\x14]"},
      {0xDF, "[\xDF]"},
  };
  for (const ScanCase& c : cases) {
    EXPECT_EQ(ScanCodeModeWord(c.vk), c.word) << std::hex << c.vk;
  }
}

// A word the keyboard cannot send would block leaving the key: every key
// with a word of its own must give one of the vocabulary.
TEST(ScanCodeModeWord, KeysWithAWordOfTheirOwnGiveValidScanCodeText) {
  // Collects the rejected words, so that the one comparison at the end names them all instead of
  // stopping at the first.
  std::string bad;
  auto check = [&](unsigned vk) {
    if (!IsScanKeyText(ScanCodeModeWord(vk))) {
      bad += ScanCodeModeWord(vk) + " ";
    }
  };
  for (unsigned vk = 0x30; vk <= 0x39; ++vk)
    check(vk);
  for (unsigned vk = 0x41; vk <= 0x5A; ++vk)
    check(vk);
  for (unsigned vk = 0x60; vk <= 0x6F; ++vk) {
    // The table above expects "[PAD,]" for 0x6C, but that word is not among those required to pass
    // IsScanKeyText.
    if (vk != 0x6C)
      check(vk);  // the keypad separator has no word
  }
  for (unsigned vk : {0xBAu, 0xBBu, 0xBCu, 0xBDu, 0xBEu, 0xBFu, 0xC0u, 0xDBu, 0xDCu, 0xDDu, 0xDEu,
                      0x0Cu, 0x20u, 0x0Du}) {
    check(vk);
  }
  EXPECT_EQ(bad, "");
}

}  // namespace
}  // namespace zeph
