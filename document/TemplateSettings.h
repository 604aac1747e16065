#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "template/CardString.h"
#include "template/FeatureFlags.h"
#include "template/TemplateImage.h"

namespace zeph {

// The configuration of a template by name: the feature bits of each model
// family, the OPOS/JPOS bit, the inter-character delay, the serial port and
// the card reader's strings and track options. Names are stable: scripts and
// the comparison of templates refer to settings by them.

struct NamedBit {
  const char* name;
  FlagBits bits;
};

// The single-bit features of each model family, in the order of their bytes.
inline constexpr NamedBit kCardReaderBits[] = {
    {"AltNumAscii", card_reader_flags::AltNumAscii},
    {"CardSkipBadTrack", card_reader_flags::CardSkipBadTrack},
    {"NoBreakCode", card_reader_flags::NoBreakCode},
    {"NoBeepUndefined", card_reader_flags::NoBeepUndefined},
    {"TypematicAscii", card_reader_flags::TypematicAscii},
    {"TranslateSet2", card_reader_flags::TranslateSet2},
    {"KeyBeep", card_reader_flags::KeyBeep},
    {"TypematicScan", card_reader_flags::TypematicScan},
    {"SerialPortOn", card_reader_flags::SerialPortOn},
    {"CardGoodReadBeep", card_reader_flags::CardGoodReadBeep},
    {"CardErrorBeeps", card_reader_flags::CardErrorBeeps},
};
inline constexpr NamedBit kSerialPortBits[] = {
    {"AltNumAscii", serial_port_flags::AltNumAscii},
    {"NoBreakCode", serial_port_flags::NoBreakCode},
    {"NoBeepUndefined", serial_port_flags::NoBeepUndefined},
    {"SerialPortOn", serial_port_flags::SerialPortOn},
    {"TranslateSet2", serial_port_flags::TranslateSet2},
    {"KeyBeep", serial_port_flags::KeyBeep},
    {"SerialDataBits8", serial_port_flags::SerialDataBits8},
    {"TypematicAscii", serial_port_flags::TypematicAscii},
    {"TypematicScan", serial_port_flags::TypematicScan},
};

// The option bits of each track's byte.
struct NamedMask {
  const char* name;
  std::uint8_t mask;
};
inline constexpr NamedMask kTrackBits[] = {
    {"TrackData", track_bits::TrackData},
    {"TrackStartSentinel", track_bits::TrackStartSentinel},
    {"TrackEndSentinel", track_bits::TrackEndSentinel},
    {"TrackSeparator", track_bits::TrackSeparator},
    {"TrackNoLrc", track_bits::TrackNoLrc},
};

struct NamedString {
  const char* name;
  CardStringField field;
};
inline constexpr NamedString kCardStrings[] = {
    {"Track1Prefix", card_field::Track1Prefix},
    {"Track1Suffix", card_field::Track1Suffix},
    {"Track2Prefix", card_field::Track2Prefix},
    {"Track2Suffix", card_field::Track2Suffix},
    {"Track3Prefix", card_field::Track3Prefix},
    {"Track3Suffix", card_field::Track3Suffix},
    {"Track1Terminator", card_field::Track1Terminator},
    {"Track2Terminator", card_field::Track2Terminator},
    {"Track3Terminator", card_field::Track3Terminator},
    {"CardPrefix", card_field::CardPrefix},
    {"CardSuffix", card_field::CardSuffix},
};

// A bit is a bool, the delay, baud rate and an unnamed byte a number, a card
// string its bytes and the parity its name.
using SettingValue = std::variant<bool, int, std::string>;

struct Setting {
  std::string name;
  SettingValue value;
  // The bits of the image that hold it: mask in each of width bytes from offset.
  int offset;
  int width;
  std::uint8_t mask;
};

// Every named setting of the model family of typeCode, in the order of the
// image's bytes within each group: card reader strings and tracks, OPOS/JPOS,
// the delay, the feature bits, the serial port.
std::vector<Setting> ReadSettings(const TemplateImage& image, int typeCode);

// "none", "even" or "odd".
const char* ParityName(Parity parity);

// The configuration bytes (after the key area) with the name of the field
// that holds each: "Track1Flags", "GroupOffsets" and so on. Bits of these
// bytes that no setting of ReadSettings covers are the keyboard's business.
const char* ConfigurationFieldName(int offset, int& firstOffset, int& width);

}  // namespace zeph
