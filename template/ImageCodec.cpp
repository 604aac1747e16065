#include <algorithm>

#include "template/KeyCodec.h"
#include "template/RecordCodec.h"

namespace zeph {

namespace {

constexpr int kGroupCount = 5;
constexpr int kRecordsPerGroup = 32;
// Key bytes go up to here; the last byte of the area is kept for a terminator.
constexpr int kLastKeyByte = kKeyAreaSize - 1;

// The offset just after the next terminator, or the area's end when there is none.
int SkipRecord(const TemplateImage& image, int offset) {
  const auto begin = image.bytes.begin() + field::KeyArea;
  const auto end = begin + kKeyAreaSize;
  const auto terminator = std::find(begin + offset, end, 0x00);
  return static_cast<int>(terminator - begin) + (terminator != end ? 1 : 0);
}

// The keyboard finds records 32, 64, 96, 128 and 160 through these offsets.
void WriteGroupOffsets(TemplateImage& image) {
  int offset = 0;
  for (int group = 0; group < kGroupCount; ++group) {
    for (int record = 0; record < kRecordsPerGroup; ++record)
      offset = SkipRecord(image, offset);
    image[field::GroupOffsets + 2 * group] = static_cast<std::uint8_t>(offset & 0xFF);
    image[field::GroupOffsets + 2 * group + 1] = static_cast<std::uint8_t>(offset >> 8);
  }
}

}  // namespace

void ApplyMirrorKey(KeyTexts& texts, int typeCode) {
  if (typeCode != kMirrorTypeCode)
    return;
  if (!texts[kKeyLockKey].empty()) {
    texts[kMirrorKey] = texts[kKeyLockKey];
  } else {
    texts[kKeyLockKey] = texts[kMirrorKey];
  }
}

void BuildImage(KeyTexts& texts, TemplateImage& image, int typeCode) {
  ApplyMirrorKey(texts, typeCode);
  Bytes buffer;
  buffer.reserve(kKeyAreaSize + 1);
  int pos = field::KeyArea;
  int written = 0;
  for (int index = 0; index < kKeyCount && pos < kKeyAreaSize; ++index) {
    const std::string& text = texts[RecordOrder[index]];
    if (!text.empty()) {
      // Bytes that do not fit are dropped.
      const RecordView record = EncodeRecord(text, buffer, kLastKeyByte - pos);
      std::copy_n(record.data, record.size, image.bytes.begin() + pos);
      pos += record.size;
    }
    image[pos++] = 0x00;
    ++written;
  }
  // The area is full: the last bytes become the terminators of the records not written (and of
  // the last one written), so that those keys read back empty.
  if (written < kKeyCount) {
    const int missing = kKeyCount + 1 - written;
    std::fill(image.bytes.begin() + kKeyAreaSize - missing, image.bytes.begin() + kKeyAreaSize,
              0x00);
  }
  WriteGroupOffsets(image);
}

void DecodeImage(const TemplateImage& image, KeyTexts& texts, int typeCode) {
  RecordReader reader(image.bytes.data() + field::KeyArea, kKeyAreaSize);
  for (std::uint8_t key : RecordOrder)
    DecodeRecord(reader, texts[key]);
  ApplyMirrorKey(texts, typeCode);
}

int SpaceLeft(const KeyTexts& texts, KeyFlags& blank) {
  int total = 0;
  for (int key = 0; key < kKeyCount; ++key) {
    const int size = KeyByteCount(texts[key]);
    blank[key] = size < 1;
    total += size + 1;
  }
  return kKeyAreaSize - total;
}

int SpaceLeft(const KeyTexts& texts) {
  KeyFlags blank;
  return SpaceLeft(texts, blank);
}

}  // namespace zeph
