/*
 * Turns a template image into a list of named settings, and finds the configuration field that a
 * byte offset falls in. ReadSettings lets the type code pick the model family, then reads that
 * family's fields from the image. Each entry carries the offset, width and mask of its bits beside
 * its value, so a caller can tell which part of the image it covers. ConfigurationFieldName works
 * from its own table and needs no image.
 */
#include "document/TemplateSettings.h"

#include <iterator>

#include "models/KeyboardModel.h"

namespace zeph {
namespace {

// Indexed by the numeric value of Parity, so the order here must follow the enumerators.
constexpr const char* kParityNames[] = {"none", "even", "odd"};

// The fields after the key area, each byte of them named once.
struct ConfigurationField {
  const char* name;
  int offset;
  int width;
};
// GroupOffsets and ImageSignature get their widths by subtraction: the first runs up to
// InterCharDelay, the second to the end of the image.
constexpr ConfigurationField kConfigurationFields[] = {
    {"Track1Prefix", field::Track1Prefix, field::TrackPrefixSuffixWidth},
    {"Track1Suffix", field::Track1Suffix, field::TrackPrefixSuffixWidth},
    {"Track2Prefix", field::Track2Prefix, field::TrackPrefixSuffixWidth},
    {"Track2Suffix", field::Track2Suffix, field::TrackPrefixSuffixWidth},
    {"Track3Prefix", field::Track3Prefix, field::TrackPrefixSuffixWidth},
    {"Track3Suffix", field::Track3Suffix, field::TrackPrefixSuffixWidth},
    {"Track1Terminator", field::Track1Terminator, 1},
    {"Track2Terminator", field::Track2Terminator, 1},
    {"Track3Terminator", field::Track3Terminator, 1},
    {"Track1Flags", field::Track1Flags, 1},
    {"Track2Flags", field::Track2Flags, 1},
    {"Track3Flags", field::Track3Flags, 1},
    {"ModeFlags", field::ModeFlags, 1},
    {"Reserved", field::Reserved, 1},
    {"CardPrefix", field::CardPrefix, field::CardPrefixSuffixWidth},
    {"CardSuffix", field::CardSuffix, field::CardPrefixSuffixWidth},
    {"GroupOffsets", field::GroupOffsets, field::InterCharDelay - field::GroupOffsets},
    {"InterCharDelay", field::InterCharDelay, 1},
    {"FeatureFlags1", field::FeatureFlags1, 1},
    {"FeatureFlags2", field::FeatureFlags2, 1},
    {"ImageSignature", field::ImageSignature, kImageSize - field::ImageSignature},
};

// Setting keeps the name as a std::string, so the pointer need only live through the call; the
// track loop passes one into a temporary.
Setting Bit(const char* name, const TemplateImage& image, FlagBits bits) {
  return {name, ReadFlag(image, bits), bits.offset, 1, bits.mask};
}

}  // namespace

std::vector<Setting> ReadSettings(const TemplateImage& image, int typeCode) {
  std::vector<Setting> settings;
  const bool cardReader = UsesCardReaderMapping(typeCode);
  if (cardReader) {
    for (const NamedString& s : kCardStrings) {
      settings.push_back(
          {s.name, ReadCardString(image, s.field), s.field.offset, s.field.width, 0xFF});
    }
    for (int track = 1; track <= 3; ++track) {
      // The dot belongs to the track bits only: track 1 gives "Track1.TrackData", while the
      // strings keep plain names such as "Track1Prefix".
      const std::string prefix = "Track" + std::to_string(track) + ".";
      for (const NamedMask& bit : kTrackBits)
        settings.push_back(
            Bit((prefix + bit.name).c_str(), image, FlagBits{TrackFlagsOffset(track), bit.mask}));
    }
  }
  settings.push_back(Bit("NoOpos", image, NoOpos));
  settings.push_back(
      {"InterCharDelay", int{image[field::InterCharDelay]}, field::InterCharDelay, 1, 0xFF});
  // The two tables differ in length and so in type; a pair of pointers lets one loop serve both.
  const NamedBit* first = cardReader ? std::begin(kCardReaderBits) : std::begin(kSerialPortBits);
  const NamedBit* last = cardReader ? std::end(kCardReaderBits) : std::end(kSerialPortBits);
  for (const NamedBit* bit = first; bit != last; ++bit)
    settings.push_back(Bit(bit->name, image, bit->bits));
  if (!cardReader) {
    const std::uint8_t flags2 = image[field::FeatureFlags2];
    // Baud rate and parity share this byte, so only their masks tell the two entries apart.
    settings.push_back({"SerialBaud", BaudRate(flags2), field::FeatureFlags2, 1,
                        serial_port_flags::SerialBaud.mask});
    settings.push_back({"SerialParity", ParityName(ReadParity(flags2)), field::FeatureFlags2, 1,
                        serial_port_flags::SerialParity.mask});
  }
  return settings;
}

const char* ParityName(Parity parity) {
  return kParityNames[static_cast<int>(parity)];
}

// Any byte of a field gives the start and width of the whole field. An offset outside the table
// returns nullptr and describes itself as one byte wide, so a caller stepping by width still moves
// on.
const char* ConfigurationFieldName(int offset, int& firstOffset, int& width) {
  for (const ConfigurationField& f : kConfigurationFields) {
    if (offset >= f.offset && offset < f.offset + f.width) {
      firstOffset = f.offset;
      width = f.width;
      return f.name;
    }
  }
  firstOffset = offset;
  width = 1;
  return nullptr;
}

}  // namespace zeph
