#include <algorithm>
#include <limits>

#include "template/AsciiNotation.h"
#include "template/KeyCodec.h"
#include "template/KeyNotation.h"
#include "template/RecordCodec.h"
#include "texts/SharedTexts.h"
#include "texts/TextFormat.h"

namespace zeph {

namespace {

using namespace record_byte;

// A shift level is one 0xFF byte per level; more than the key area holds cannot be stored.
constexpr int kMaxShiftRun = 2000;

// The bytes of the words a scan-code text may hold; 0 when the word is none of them.
int ScanWordBytes(std::string_view word, std::uint8_t (&bytes)[4]) {
  if (const ScanWord* scanWord = FindScanWord(word)) {
    std::copy_n(scanWord->bytes, scanWord->length, bytes);
    return scanWord->length;
  }
  if (word == kSeparatorWord) {
    bytes[0] = Separator;
    return 1;
  }
  const FunctionWord delay = ParseFunctionWord(word);
  if (IsValidDelay(delay)) {
    bytes[0] = FunctionPrefix;
    bytes[1] = static_cast<std::uint8_t>(delay.value);
    return 2;
  }
  return 0;
}

// Collects a record's bytes behind a slot for the mode marker, since whether the marker is
// needed is known only at the end of the text. Without a buffer it only counts.
class RecordBuilder {
 public:
  RecordBuilder() = default;
  RecordBuilder(Bytes& buffer, int limit) : buffer_(&buffer), limit_(limit) {
    buffer.clear();
    buffer.push_back(ScanMarker);
  }

  void Add(std::uint8_t byte) {
    ++count_;
    if (buffer_ != nullptr && stored_ < limit_) {
      buffer_->push_back(byte);
      ++stored_;
    }
  }
  void AddRun(std::uint8_t byte, int count) {
    for (int i = 0; i < count; ++i)
      Add(byte);
  }

  int Size(bool marker) const { return count_ + (marker ? 1 : 0); }
  RecordView Record(bool marker) const {
    const int skip = marker ? 0 : 1;
    const int size = std::min(limit_, stored_ + 1 - skip);
    return {buffer_->data() + skip, size};
  }

 private:
  Bytes* buffer_ = nullptr;
  int limit_ = 0;
  int count_ = 0;   // all bytes of the record but the marker
  int stored_ = 0;  // those of them kept in the buffer
};

// Encodes the items of a text; returns whether the record takes the mode marker.
//
// Texts that are neither valid ASCII-mode nor valid scan-code texts come from imported files.
// They still encode without fault, and so that every text a record decodes to builds that
// record again: a word outside the vocabulary adds nothing, a stray "]" is the byte 0x5D, a NUL
// adds nothing (a record cannot hold it), a delay word takes any value of up to three digits as
// one byte unless that byte is 0x00 (then it is a word outside the vocabulary), and a shift
// level word takes any number of digits. So no record ever holds 0x00 before its end.
bool EncodeItems(std::string_view text, RecordBuilder& out) {
  bool scan = false;
  AsciiItemReader reader(text);
  AsciiItem item;
  while (reader.Next(item)) {
    switch (item.kind) {
      case AsciiItem::Char:
        if (item.ch != '\0')
          out.Add(item.ch);
        break;
      case AsciiItem::StrayClose:
        out.Add(']');
        break;
      case AsciiItem::OpenAtEnd:
        break;
      case AsciiItem::Word: {
        const FunctionWord word = ParseFunctionWord(item.word);
        if (word.kind == FunctionWord::Separator) {
          out.Add(Separator);
        } else if (word.kind == FunctionWord::Caps) {
          out.Add(FunctionPrefix);
          out.Add(Caps);
        } else if (word.kind == FunctionWord::CR) {
          out.Add(CarriageReturn);
        } else if (HasDelayNumber(word) && (word.value & 0xFF) != 0) {
          out.Add(FunctionPrefix);
          out.Add(static_cast<std::uint8_t>(word.value & 0xFF));
        } else if (HasShiftLevelNumber(word)) {
          // The word ends the record. After scan words the marker is already due, and it is
          // the first of the n + 1 bytes 0xFF, so the record reads back as the same text.
          const int level = std::min(word.value, kMaxShiftRun);
          out.AddRun(ScanMarker, scan ? level : level + 1);
          return scan;
        } else {
          scan = true;
          std::uint8_t bytes[4];
          const int length = ScanWordBytes(item.word, bytes);
          for (int i = 0; i < length; ++i)
            out.Add(bytes[i]);
        }
        break;
      }
    }
  }
  return scan;
}

}  // namespace

RecordView EncodeRecord(std::string_view text, Bytes& buffer, int limit) {
  RecordBuilder builder(buffer, limit);
  const bool marker = EncodeItems(text, builder);
  return builder.Record(marker);
}

Bytes EncodeKey(std::string_view text) {
  Bytes buffer;
  buffer.reserve(text.size() + 1);
  const RecordView record = EncodeRecord(text, buffer, std::numeric_limits<int>::max());
  if (record.data != buffer.data())
    buffer.erase(buffer.begin());
  buffer.resize(static_cast<std::size_t>(record.size));
  return buffer;
}

int KeyByteCount(std::string_view text) {
  RecordBuilder counter;
  const bool marker = EncodeItems(text, counter);
  return counter.Size(marker);
}

Bytes EncodeScanWord(std::string_view word) {
  std::uint8_t bytes[4];
  const int length = ScanWordBytes(word, bytes);
  return Bytes(bytes, bytes + length);
}

bool IsAsciiKeyText(std::string_view text) {
  AsciiItemReader reader(text);
  AsciiItem item;
  while (reader.Next(item)) {
    if (item.kind == AsciiItem::StrayClose || item.kind == AsciiItem::OpenAtEnd)
      return false;
    if (item.kind == AsciiItem::Word && !IsAsciiFunctionWord(ParseFunctionWord(item.word))) {
      return false;
    }
  }
  return true;
}

// Scan-code texts are nothing but words; brackets have no escapes here.
bool IsScanKeyText(std::string_view text) {
  std::size_t wordStart = std::string_view::npos;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool inWord = wordStart != std::string_view::npos;
    if (text[i] == '[') {
      if (inWord)
        return false;
      wordStart = i;
    } else if (text[i] == ']') {
      std::uint8_t bytes[4];
      if (!inWord || ScanWordBytes(text.substr(wordStart, i - wordStart + 1), bytes) == 0) {
        return false;
      }
      wordStart = std::string_view::npos;
    } else if (!inWord) {
      return false;
    }
  }
  return wordStart == std::string_view::npos;
}

bool ValidateKeyTexts(const KeyTexts& texts, MessageSink& messages) {
  const bool valid = std::all_of(texts.begin(), texts.end(),
                                 [](const std::string& text) { return IsValidKeyText(text); });
  if (!valid)
    messages.Show(FormatText(kWrongWordMessage));
  return valid;
}

}  // namespace zeph
