#include "template/AsciiNotation.h"
#include "template/KeyCodec.h"
#include "template/KeyNotation.h"
#include "template/RecordCodec.h"

namespace zeph {

namespace {

using namespace record_byte;

// The print screen and pause sequences, as the vocabulary spells them.
const ScanWord& PrintScreen() {
  static const ScanWord& word = *FindScanWord("[PrintScreen]");
  return word;
}
const ScanWord& PauseBreak() {
  static const ScanWord& word = *FindScanWord("[PauseBreak]");
  return word;
}

// Takes the rest of a sequence whose first two bytes have been read: it reads as its word only
// when it is whole, and takes as many bytes as it has anyway.
void AppendSequenceRest(const ScanWord& sequence, RecordReader& reader, std::string& text) {
  for (int i = 2; i < sequence.length; ++i) {
    if (reader.NextOfItem() != sequence.bytes[i])
      return;
  }
  text.append(sequence.word);
}

// The delay a scan-code record shows for a value above 250, which is out of range.
constexpr int kDelayForTooLong = 249;

void AppendNumberedWord(std::string& text, std::string_view prefix, unsigned value) {
  text.append(prefix);
  AppendDecimal(text, value);
  text.push_back(']');
}

// Appends the word of one scan-code byte. A delay prefix right before the
// terminator has no value and shows nothing.
void AppendScanByteWord(std::uint8_t code, RecordReader& reader, std::string& text) {
  if (code == Separator) {
    text.append(kSeparatorWord);
  } else if (code == FunctionPrefix) {
    const std::uint8_t value = reader.NextOfItem();
    if (value == Terminator || value == Caps)
      return;
    const unsigned delay = value > kMaxDelay ? kDelayForTooLong : value;
    AppendNumberedWord(text, kDelayPrefix, delay);
  } else {
    text.append(OneByteWord(code));
  }
}

// After 0xE0: an extended code, the break prefix, or the start of print screen.
// A prefix that ends the record is the word of the prefix itself, so that a
// text ending in it reads back as written; not after shift bytes, since a
// shift level word always comes last and would then follow the prefix.
void AppendExtended(RecordReader& reader, int shiftLevel, std::string& text) {
  const std::uint8_t code = reader.NextOfItem();
  if (code == Terminator) {
    if (shiftLevel == 0)
      text.append(OneByteWord(ExtendedPrefix));
  } else if (code == BreakPrefix) {
    text.append(OneByteWord(ExtendedPrefix));
    text.append(OneByteWord(BreakPrefix));
  } else if (code == PrintScreen().bytes[1]) {
    AppendSequenceRest(PrintScreen(), reader, text);
  } else {
    text.append(ExtendedWord(code));
  }
}

void DecodeScanRecord(RecordReader& reader, std::string& text) {
  int shiftLevel = 0;
  for (std::uint8_t code = reader.Next(); code != Terminator; code = reader.Next()) {
    if (code == ExtendedPrefix) {
      AppendExtended(reader, shiftLevel, text);
    } else if (code == PausePrefix) {
      if (reader.NextOfItem() == PauseBreak().bytes[1])
        AppendSequenceRest(PauseBreak(), reader, text);
    } else if (code == Shift) {
      ++shiftLevel;
    } else {
      AppendScanByteWord(code, reader, text);
    }
  }
  if (shiftLevel > 0)
    AppendNumberedWord(text, kShiftLevelPrefix, static_cast<unsigned>(shiftLevel));
}

void DecodeAsciiRecord(std::uint8_t first, RecordReader& reader, std::string& text) {
  for (std::uint8_t code = first; code != Terminator; code = reader.Next()) {
    switch (code) {
      case CarriageReturn:
        text.append(kCrWord);
        break;
      case '[':
        text.append("[[");
        break;
      case ']':
        text.append("]]");
        break;
      case Separator:
        text.append(kSeparatorWord);
        break;
      case FunctionPrefix: {
        // Right before the terminator it is the typed character 0xFD.
        const std::uint8_t value = reader.NextOfItem();
        if (value == Terminator) {
          text.push_back(static_cast<char>(code));
        } else if (value == Caps) {
          text.append(kCapsWord);
        } else {
          AppendNumberedWord(text, kDelayPrefix, value);
        }
        break;
      }
      default:
        text.push_back(static_cast<char>(code));
    }
  }
}

}  // namespace

void DecodeRecord(RecordReader& reader, std::string& text) {
  text.clear();
  const std::uint8_t first = reader.Next();
  if (first == Terminator)
    return;
  if (first == ScanMarker) {
    DecodeScanRecord(reader, text);
  } else {
    DecodeAsciiRecord(first, reader, text);
  }
}

std::string DecodeScanByte(std::uint8_t code, RecordReader& reader) {
  std::string word;
  AppendScanByteWord(code, reader, word);
  return word;
}

std::string DecodeExtendedCode(std::uint8_t code) {
  return std::string(ExtendedWord(code));
}

}  // namespace zeph
