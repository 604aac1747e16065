#pragma once

#include <cstdint>

#include "template/TemplateImage.h"

namespace zeph {

// A named bit, or group of bits, of a configuration byte of the image. Bits without a name are
// the keyboard's business: every writer here leaves them as they were.
struct FlagBits {
  int offset;         // the byte within the image
  std::uint8_t mask;  // the bits within that byte
};

constexpr bool IsSet(std::uint8_t byte, std::uint8_t mask) {
  return (byte & mask) != 0;
}
constexpr std::uint8_t WithBits(std::uint8_t byte, std::uint8_t mask, bool set) {
  return static_cast<std::uint8_t>(set ? (byte | mask) : (byte & ~mask));
}
inline bool ReadFlag(const TemplateImage& image, FlagBits flag) {
  return IsSet(image[flag.offset], flag.mask);
}
inline void WriteFlag(TemplateImage& image, FlagBits flag, bool set) {
  image[flag.offset] = WithBits(image[flag.offset], flag.mask, set);
}

// Option bits of each track's byte (Track1Flags to Track3Flags).
namespace track_bits {
constexpr std::uint8_t TrackData = 0x01;
constexpr std::uint8_t TrackStartSentinel = 0x02;
constexpr std::uint8_t TrackEndSentinel = 0x04;
constexpr std::uint8_t TrackSeparator = 0x08;
constexpr std::uint8_t TrackNoLrc = 0x80;  // set: no LRC character is sent
}  // namespace track_bits

// Track 1 to 3 -> its option byte.
constexpr int TrackFlagsOffset(int track) {
  return field::Track1Flags + track - 1;
}

// Set: the keyboard does not work in OPOS/JPOS mode. All models.
constexpr FlagBits NoOpos{field::ModeFlags, 0x20};

// Feature bits of the card-reader models (type codes 2013 to 2016).
namespace card_reader_flags {
constexpr FlagBits AltNumAscii{field::FeatureFlags1, 0x01};
constexpr FlagBits CardSkipBadTrack{field::FeatureFlags1, 0x02};
constexpr FlagBits NoBreakCode{field::FeatureFlags1, 0x04};
constexpr FlagBits NoBeepUndefined{field::FeatureFlags1, 0x08};
constexpr FlagBits TypematicAscii{field::FeatureFlags1, 0x10};
constexpr FlagBits TranslateSet2{field::FeatureFlags1, 0x20};
constexpr FlagBits KeyBeep{field::FeatureFlags1, 0x40};
constexpr FlagBits TypematicScan{field::FeatureFlags1, 0x80};
constexpr FlagBits SerialPortOn{field::FeatureFlags2, 0x20};  // the editor always writes 0
constexpr FlagBits CardGoodReadBeep{field::FeatureFlags2, 0x40};
constexpr FlagBits CardErrorBeeps{field::FeatureFlags2, 0x80};
}  // namespace card_reader_flags

// Feature bits of the models without card reader (type codes 2017 to 2019), which have an
// RS232 port instead.
namespace serial_port_flags {
constexpr FlagBits AltNumAscii{field::FeatureFlags1, 0x01};
constexpr FlagBits NoBreakCode{field::FeatureFlags1, 0x04};
constexpr FlagBits NoBeepUndefined{field::FeatureFlags1, 0x08};
constexpr FlagBits SerialPortOn{field::FeatureFlags1, 0x10};
constexpr FlagBits TranslateSet2{field::FeatureFlags1, 0x20};
constexpr FlagBits KeyBeep{field::FeatureFlags1, 0x40};
constexpr FlagBits SerialBaud{field::FeatureFlags2, 0x03};
constexpr FlagBits SerialParity{field::FeatureFlags2, 0x0C};
constexpr FlagBits SerialDataBits8{field::FeatureFlags2, 0x10};
constexpr FlagBits TypematicAscii{field::FeatureFlags2, 0x20};
constexpr FlagBits TypematicScan{field::FeatureFlags2, 0x40};
}  // namespace serial_port_flags

// The serial port settings, read from and written into a FeatureFlags2 byte of the models
// without card reader.

constexpr int kBaudRates[] = {2400, 4800, 9600, 19200};  // by SerialBaud value

constexpr int BaudIndex(std::uint8_t flags2) {
  return flags2 & serial_port_flags::SerialBaud.mask;
}
constexpr int BaudRate(std::uint8_t flags2) {
  return kBaudRates[BaudIndex(flags2)];
}
constexpr std::uint8_t WithBaudIndex(std::uint8_t flags2, int index) {
  const std::uint8_t mask = serial_port_flags::SerialBaud.mask;
  return static_cast<std::uint8_t>((flags2 & ~mask) | (index & mask));
}

// In the order of the port dialog's list.
enum class Parity { None, Even, Odd };

namespace parity_bits {
constexpr std::uint8_t NoParity = 0x04;  // wins over OddParity
constexpr std::uint8_t OddParity = 0x08;
}  // namespace parity_bits

constexpr Parity ReadParity(std::uint8_t flags2) {
  if (IsSet(flags2, parity_bits::NoParity))
    return Parity::None;
  return IsSet(flags2, parity_bits::OddParity) ? Parity::Odd : Parity::Even;
}
// "None" leaves the odd bit as it was, since the keyboard ignores it then.
constexpr std::uint8_t WriteParity(std::uint8_t flags2, Parity parity) {
  switch (parity) {
    case Parity::None:
      return WithBits(flags2, parity_bits::NoParity, true);
    case Parity::Even:
      return WithBits(flags2, parity_bits::NoParity | parity_bits::OddParity, false);
    case Parity::Odd:
      return WithBits(WithBits(flags2, parity_bits::NoParity, false), parity_bits::OddParity, true);
  }
  return flags2;
}

constexpr int DataBits(std::uint8_t flags2) {
  return IsSet(flags2, serial_port_flags::SerialDataBits8.mask) ? 8 : 7;
}
constexpr std::uint8_t WithDataBits(std::uint8_t flags2, int bits) {
  return WithBits(flags2, serial_port_flags::SerialDataBits8.mask, bits == 8);
}

}  // namespace zeph
