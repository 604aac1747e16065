#pragma once

#include <string>
#include <string_view>

#include "template/KeyCodec.h"

namespace zeph {

// The bytes with a meaning of their own in a key record.
namespace record_byte {
constexpr std::uint8_t Terminator = 0x00;
constexpr std::uint8_t ScanMarker = 0xFF;  // first byte of a scan-code record
constexpr std::uint8_t Shift = 0xFF;       // one per shift level
constexpr std::uint8_t Separator = 0xFE;
constexpr std::uint8_t FunctionPrefix = 0xFD;  // a delay's value or the caps code follows
constexpr std::uint8_t Caps = 0xFC;
constexpr std::uint8_t CarriageReturn = 0x0D;
constexpr std::uint8_t ExtendedPrefix = 0xE0;
constexpr std::uint8_t BreakPrefix = 0xF0;
constexpr std::uint8_t PausePrefix = 0xE1;
}  // namespace record_byte

// One record's bytes, without the terminator, inside a buffer owned by the caller.
struct RecordView {
  const std::uint8_t* data;
  int size;
};

// Encodes a key text as EncodeKey does, into a buffer the caller reuses from key to key, and
// keeps at most `limit` bytes of the record (the rest is counted but not stored).
RecordView EncodeRecord(std::string_view text, Bytes& buffer, int limit);

// Decodes the record at the reader's position into `text`, reusing its storage.
void DecodeRecord(RecordReader& reader, std::string& text);

}  // namespace zeph
