/*
 * Holds the table that ties each scan word to its bytes, and the lookups that run over it in both
 * directions. Compile-time code derives a hash table from word to row and two indexes from code to
 * row, so a new row reaches them without further edits. Encoding goes through the hash table and
 * decoding through the indexes, where row order decides which synonym is shown. Stored row numbers
 * are one higher than the real ones, which leaves 0 for "none". The decimal rendering at the end
 * is separate: it uses the ASCII-mode reader and not this table.
 */
#include "template/KeyNotation.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "template/AsciiNotation.h"
#include "template/RecordCodec.h"

namespace zeph {

namespace {

using record_byte::ExtendedPrefix;
using record_byte::PausePrefix;

// A scan code set 1 make code.
constexpr ScanWord One(const char* word, std::uint8_t code) {
  // The zeros only pad the array; the length tells how many bytes count, and the encoder copies no
  // more than that.
  return {word, {code, 0, 0, 0}, 1};
}
// 0xE0 and the code after it.
constexpr ScanWord Ext(const char* word, std::uint8_t code) {
  return {word, {ExtendedPrefix, code, 0, 0}, 2};
}

// The vocabulary. Rows with the same bytes are synonyms; the first of them is the word that
// reading a record produces.
// clang-format off
constexpr ScanWord kScanWords[] = {
    // One-byte words.
    One("[ESC]", 0x01),
    One("[1]", 0x02), One("[!]", 0x02),
    One("[2]", 0x03), One("[@]", 0x03),
    One("[3]", 0x04), One("[#]", 0x04),
    One("[4]", 0x05), One("[$]", 0x05),
    One("[5]", 0x06), One("[%]", 0x06),
    One("[6]", 0x07), One("[^]", 0x07),
    One("[7]", 0x08), One("[&]", 0x08),
    One("[8]", 0x09), One("[*]", 0x09),
    One("[9]", 0x0A), One("[(]", 0x0A),
    One("[0]", 0x0B), One("[)]", 0x0B),
    One("[-]", 0x0C), One("[_]", 0x0C),
    One("[=]", 0x0D), One("[+]", 0x0D),
    One("[Backspace]", 0x0E),
    One("[Tab]", 0x0F),
    One("[Q]", 0x10), One("[q]", 0x10),
    One("[W]", 0x11), One("[w]", 0x11),
    One("[E]", 0x12), One("[e]", 0x12),
    One("[R]", 0x13), One("[r]", 0x13),
    One("[T]", 0x14), One("[t]", 0x14),
    One("[Y]", 0x15), One("[y]", 0x15),
    One("[U]", 0x16), One("[u]", 0x16),
    One("[I]", 0x17), One("[i]", 0x17),
    One("[O]", 0x18), One("[o]", 0x18),
    One("[P]", 0x19), One("[p]", 0x19),
    One("[{]", 0x1A), One("[[]", 0x1A),
    One("[}]", 0x1B), One("[]]", 0x1B),
    One("[Enter]", 0x1C),
    One("[Ctrl]", 0x1D),
    One("[A]", 0x1E), One("[a]", 0x1E),
    One("[S]", 0x1F), One("[s]", 0x1F),
    One("[D]", 0x20), One("[d]", 0x20),
    One("[F]", 0x21), One("[f]", 0x21),
    One("[G]", 0x22), One("[g]", 0x22),
    One("[H]", 0x23), One("[h]", 0x23),
    One("[J]", 0x24), One("[j]", 0x24),
    One("[K]", 0x25), One("[k]", 0x25),
    One("[L]", 0x26), One("[l]", 0x26),
    One("[;]", 0x27), One("[:]", 0x27),
    One("[']", 0x28), One("[\"]", 0x28),
    One("[`]", 0x29), One("[~]", 0x29),
    One("[Shift]", 0x2A),
    One("[\\]", 0x2B), One("[|]", 0x2B),
    One("[Z]", 0x2C), One("[z]", 0x2C),
    One("[X]", 0x2D), One("[x]", 0x2D),
    One("[C]", 0x2E), One("[c]", 0x2E),
    One("[V]", 0x2F), One("[v]", 0x2F),
    One("[B]", 0x30), One("[b]", 0x30),
    One("[N]", 0x31), One("[n]", 0x31),
    One("[M]", 0x32), One("[m]", 0x32),
    One("[,]", 0x33), One("[<]", 0x33),
    One("[.]", 0x34), One("[>]", 0x34),
    One("[/]", 0x35), One("[?]", 0x35),
    One("[RightShift]", 0x36),
    One("[PAD*]", 0x37),
    One("[Alt]", 0x38),
    One("[Space]", 0x39),
    One("[CapsLock]", 0x3A),
    One("[F1]", 0x3B),
    One("[F2]", 0x3C),
    One("[F3]", 0x3D),
    One("[F4]", 0x3E),
    One("[F5]", 0x3F),
    One("[F6]", 0x40),
    One("[F7]", 0x41),
    One("[F8]", 0x42),
    One("[F9]", 0x43),
    One("[F10]", 0x44),
    One("[NumLock]", 0x45),
    One("[ScrollLk]", 0x46),
    One("[PAD7]", 0x47),
    One("[PAD8]", 0x48),
    One("[PAD9]", 0x49),
    One("[PAD-]", 0x4A),
    One("[PAD4]", 0x4B),
    One("[PAD5]", 0x4C),
    One("[PAD6]", 0x4D),
    One("[PAD+]", 0x4E),
    One("[PAD1]", 0x4F),
    One("[PAD2]", 0x50),
    One("[PAD3]", 0x51),
    One("[PAD0]", 0x52),
    One("[PAD.]", 0x53),
    One("[Alt+PrintScreen]", 0x54),
    One("[F11]", 0x57),
    One("[F12]", 0x58),
    One("[0E0]", 0xE0),
    One("[0F0]", 0xF0),
    // Two-byte words.
    Ext("[PADEnter]", 0x1C),
    Ext("[RightCtrl]", 0x1D),
    Ext("[PAD/]", 0x35),
    Ext("[Ctrl+PrintScreen]", 0x37),
    Ext("[RightAlt]", 0x38),
    Ext("[Ctrl+PauseBreak]", 0x46),
    Ext("[Home]", 0x47),
    Ext("[ArrowUp]", 0x48),
    Ext("[PageUp]", 0x49),
    Ext("[ArrowLeft]", 0x4B),
    Ext("[ArrowRight]", 0x4D),
    Ext("[End]", 0x4F),
    Ext("[ArrowDown]", 0x50),
    Ext("[PageDown]", 0x51),
    Ext("[Insert]", 0x52),
    Ext("[Delete]", 0x53),
    Ext("[Win]", 0x5B),
    Ext("[RightWin]", 0x5C),
    Ext("[Menu]", 0x5D),
    // Multimedia words.
    Ext("[SystemPower]", 0x5E),
    Ext("[SystemSleep]", 0x5F),
    Ext("[SystemWake]", 0x63),
    Ext("[Forward]", 0x19),
    Ext("[Backward]", 0x10),
    Ext("[Stop]", 0x24),
    Ext("[PlayPause]", 0x22),
    Ext("[VolumeUp]", 0x30),
    Ext("[VolumeDown]", 0x2E),
    Ext("[MediaSelect]", 0x6D),
    Ext("[Mail]", 0x6C),
    Ext("[Calculator]", 0x21),
    Ext("[MyComputer]", 0x6B),
    Ext("[Mute]", 0x20),
    Ext("[WWWSearch]", 0x65),
    Ext("[WWWHome]", 0x32),
    Ext("[WWWBack]", 0x6A),
    Ext("[WWWForward]", 0x69),
    Ext("[WWWStop]", 0x68),
    Ext("[WWWRefresh]", 0x67),
    Ext("[WWWFavorites]", 0x66),
    // Longer words.
    {"[PauseBreak]", {PausePrefix, 0x1D, 0x45, 0}, 3},
    {"[PrintScreen]", {ExtendedPrefix, 0x2A, ExtendedPrefix, 0x37}, 4},
};
// clang-format on
constexpr std::size_t kWordCount = std::size(kScanWords);

// A hash table over the words (open addressing; slot -> 1 + table index, 0 for free), so a
// lookup costs one comparison in most cases: the codec looks up every word of every key.
constexpr std::size_t kHashSlots = 512;
// A row number plus one must fit a byte, so 255 rows are the limit. The same limit keeps the table
// under half full, so a probe meets a free slot and ends.
static_assert(kWordCount < 256 && kWordCount < kHashSlots / 2, "slots hold byte indexes");
using HashTable = std::array<std::uint8_t, kHashSlots>;

constexpr std::size_t HashWord(std::string_view word) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  // The cast keeps characters above 0x7F from being sign-extended, which would change the upper
  // bits of the hash where char is signed.
  for (char c : word)
    hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
  // The mask replaces a modulo and works only while kHashSlots is a power of two; the probe steps
  // below rely on that too.
  return hash & (kHashSlots - 1);
}

// The words with their lengths, so a comparison needs no strlen.
constexpr std::array<std::string_view, kWordCount> MakeWordViews() {
  std::array<std::string_view, kWordCount> views{};
  for (std::size_t i = 0; i < kWordCount; ++i)
    views[i] = kScanWords[i].word;
  return views;
}
constexpr std::array<std::string_view, kWordCount> kWordViews = MakeWordViews();

constexpr HashTable MakeHashTable() {
  HashTable table{};
  for (std::size_t i = 0; i < kWordCount; ++i) {
    std::size_t slot = HashWord(kWordViews[i]);
    // On a collision the row moves to the next free slot, wrapping from 511 to 0. FindScanWord has
    // to step in the same way or it would miss moved rows.
    while (table[slot] != 0)
      slot = (slot + 1) & (kHashSlots - 1);
    table[slot] = static_cast<std::uint8_t>(i + 1);
  }
  return table;
}
constexpr HashTable kWordSlots = MakeHashTable();

// Code -> 1 + index of the first word of that code, 0 for none.
using CodeIndex = std::array<std::uint8_t, 256>;
// Indexes the rows of one length by their last byte; a negative firstByte accepts any first byte.
constexpr CodeIndex MakeCodeIndex(std::uint8_t length, int firstByte) {
  CodeIndex index{};
  // Runs backwards so that the earliest row is written last and wins. For code 0x02, "[!]" stores
  // 3 and then "[1]" overwrites it with 2, so the code reads as "[1]".
  for (std::size_t i = kWordCount; i-- > 0;) {
    const ScanWord& word = kScanWords[i];
    if (word.length == length && (firstByte < 0 || word.bytes[0] == firstByte)) {
      index[word.bytes[length - 1]] = static_cast<std::uint8_t>(i + 1);
    }
  }
  return index;
}
constexpr CodeIndex kOneByteIndex = MakeCodeIndex(1, -1);
// Print screen also starts with 0xE0 but is four bytes long, so it is not in here; the decoder
// matches that sequence itself.
constexpr CodeIndex kExtendedIndex = MakeCodeIndex(2, ExtendedPrefix);

// Code 0x55, for example, has no row, so its entry is 0 and the view is empty; the decoder then
// appends nothing.
std::string_view WordAt(std::uint8_t entry) {
  return entry == 0 ? std::string_view() : kWordViews[entry - 1u];
}

}  // namespace

ScanWordList ScanWords() {
  return ScanWordList(kScanWords, kWordCount);
}

// The match is exact, brackets and case included: "[q]" is found only because it has its own row.
// The decoder dereferences the results for "[PrintScreen]" and "[PauseBreak]" unchecked, so those
// two rows must keep their spelling.
const ScanWord* FindScanWord(std::string_view word) {
  // A free slot proves the word absent, since building the table would have put it there or
  // earlier.
  for (std::size_t slot = HashWord(word); kWordSlots[slot] != 0;
       slot = (slot + 1) & (kHashSlots - 1)) {
    const std::size_t index = kWordSlots[slot] - 1u;
    if (word == kWordViews[index])
      return &kScanWords[index];
  }
  return nullptr;
}

std::string_view OneByteWord(std::uint8_t code) {
  return WordAt(kOneByteIndex[code]);
}

// Takes the byte after 0xE0, not the prefix: 0x1C gives "[PADEnter]" here but "[Enter]" from
// OneByteWord.
std::string_view ExtendedWord(std::uint8_t code) {
  return WordAt(kExtendedIndex[code]);
}

// Turns "A[CR]" into "[65][CR]", and the escape "[[" into "[91]". An empty result means either an
// empty text or one that is not in ASCII mode.
std::string DecimalForm(std::string_view text) {
  std::string result;
  AsciiItemReader reader(text);
  AsciiItem item;
  while (reader.Next(item)) {
    if (item.kind == AsciiItem::Char) {
      result.push_back('[');
      AppendDecimal(result, item.ch);
      result.push_back(']');
    } else if (item.kind == AsciiItem::Word && IsAsciiFunctionWord(ParseFunctionWord(item.word))) {
      // Copied at once, because the next call of Next may invalidate the view.
      result.append(item.word);
    } else {
      // A scan word such as "[F1]", a stray "]" or an unclosed word discards what was rendered so
      // far, so no partial result gets out.
      return {};
    }
  }
  return result;
}

}  // namespace zeph
