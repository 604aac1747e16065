#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "template/MessageSink.h"
#include "template/TemplateImage.h"

namespace zeph {

using Bytes = std::vector<std::uint8_t>;
using KeyTexts = std::array<std::string, kKeyCount>;  // by key number
using KeyFlags = std::array<bool, kKeyCount>;         // by key number

constexpr int kMirrorTypeCode = 2013;
constexpr int kMirrorKey = 121;
constexpr int kKeyLockKey = 160;

// Key text -> record bytes without the terminator.
Bytes EncodeKey(std::string_view text);
// One word, brackets included -> its scan-code-mode bytes; empty when unknown.
Bytes EncodeScanWord(std::string_view word);
// Number of bytes EncodeKey produces, without building them.
int KeyByteCount(std::string_view text);
bool IsAsciiKeyText(std::string_view text);
bool IsScanKeyText(std::string_view text);
inline bool IsValidKeyText(std::string_view text) {
  return IsAsciiKeyText(text) || IsScanKeyText(text);
}

// Shows kWrongWordMessage at the first key that passes neither check.
bool ValidateKeyTexts(const KeyTexts& texts, MessageSink& messages);

// On PX0480 keys 121 and 160 are one key: 160 wins when it holds anything.
void ApplyMirrorKey(KeyTexts& texts, int typeCode);

// Rewrites KeyArea and GroupOffsets from the texts (mirror rule applied first).
void BuildImage(KeyTexts& texts, TemplateImage& image, int typeCode);
// Replaces all 176 texts by the records of KeyArea (mirror rule applied last).
void DecodeImage(const TemplateImage& image, KeyTexts& texts, int typeCode);

// Reads one record's bytes; reading past the end of the key area yields the
// terminator, so a record that never ends stops at the area's end.
class RecordReader {
 public:
  RecordReader(const std::uint8_t* data, int size) : data_(data), size_(size) {}
  std::uint8_t Next() { return pos_ < size_ ? data_[pos_++] : 0x00; }
  std::uint8_t Peek(int ahead = 0) const {
    return pos_ + ahead < size_ ? data_[pos_ + ahead] : 0x00;
  }
  // A byte that belongs to the item being read (a delay's value, the code
  // after a prefix). A 0x00 is always the record's terminator, never such a
  // byte: it is left for the record to end on.
  std::uint8_t NextOfItem() { return Peek() == 0x00 ? 0x00 : Next(); }
  int Position() const { return pos_; }

 private:
  const std::uint8_t* data_;
  int size_;
  int pos_ = 0;
};

// A byte of a scan-code record -> its word, possibly empty; may consume the
// byte after it (a delay's value).
std::string DecodeScanByte(std::uint8_t code, RecordReader& reader);
// The byte after 0xE0 -> its two-byte or multimedia word, or empty.
std::string DecodeExtendedCode(std::uint8_t code);

// 1968 minus the bytes all 176 records take; sets blank[k] for every key.
int SpaceLeft(const KeyTexts& texts, KeyFlags& blank);
int SpaceLeft(const KeyTexts& texts);

}  // namespace zeph
