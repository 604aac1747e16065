/*
 * Writes a template as a readable listing: a heading, a table of keys, then the decoded
 * configuration bytes. The document supplies both halves, the key table from its layout and texts
 * and the settings from its raw image. The type code decides whether the settings are read as card
 * reader or serial port fields, and with that which names the bits of the two feature bytes get.
 */
#include "cli/Dump.h"

#include <cstdio>
#include <iomanip>
#include <string>

#include "cli/Printable.h"
#include "document/TemplateSettings.h"
#include "models/KeyboardModel.h"
#include "template/CardString.h"
#include "template/FeatureFlags.h"
#include "texts/CliTexts.h"
#include "texts/TextFormat.h"

namespace zeph::cli {
namespace {

// Only the low byte is shown: 0x1A5 would print as 0xA5.
std::string Hex(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", value & 0xFFu);
  return text;
}

// The order of the tests decides the label: an empty text is told apart before either notation is
// tried, and one that passed both would be called ASCII.
std::string ModeName(const std::string& text) {
  if (text.empty())
    return FormatText(kBlankMode);
  if (IsAsciiKeyText(text))
    return FormatText(kAsciiMode);
  if (IsScanKeyText(text))
    return FormatText(kScanCodeMode);
  return FormatText(kInvalidMode);
}

void DumpBit(const char* name, std::uint8_t byte, std::uint8_t mask, std::ostream& out) {
  out << "    " << name << ": " << (IsSet(byte, mask) ? 1 : 0) << "\n";
}

void DumpKeys(const TemplateDocument& doc, std::ostream& out) {
  out << FormatText(kDumpKeysHeading);
  for (int p = 0; p < doc.KeyCount(); ++p) {
    // The loop runs over layout positions but texts are indexed by key number, so position p
    // reaches its text through keyNumber.
    const int k = doc.Layout().keyNumber[p];
    const std::string& text = doc.Texts()[k];
    // setw holds for one item only, while left and right stay in force until changed. The row has
    // to end on right, because the next row's position sets just a width and would otherwise be
    // aligned left.
    out << std::setw(8) << p << "  " << std::left << std::setw(7)
        << Printable(doc.Layout().legend[p], false) << std::right << std::setw(5) << k << "  "
        << std::left << std::setw(8) << ModeName(text) << std::right << std::setw(7)
        << KeyByteCount(text) << "  " << Printable(text, false) << "\n";
  }
}

void DumpSettings(const TemplateDocument& doc, std::ostream& out) {
  const TemplateImage& image = doc.Image();
  const bool cardReader = UsesCardReaderMapping(doc.TypeCode());
  out << FormatText(kDumpSettingsHeading);
  if (cardReader) {
    for (const NamedString& s : kCardStrings) {
      out << "  " << s.name << ": \"" << Printable(ReadCardString(image, s.field), true) << "\"\n";
    }
    for (int track = 1; track <= 3; ++track) {
      const int offset = TrackFlagsOffset(track);
      out << "  Track" << track << "Flags: " << Hex(image[offset]) << "\n";
      for (const NamedMask& bit : kTrackBits)
        DumpBit(bit.name, image[offset], bit.mask, out);
    }
  }
  out << "  ModeFlags: " << Hex(image[field::ModeFlags]) << "\n"
      << "    NoOpos: " << (ReadFlag(image, NoOpos) ? 1 : 0) << "\n";
  out << "  GroupOffsets:";
  for (int g = 0; g < 5; ++g)
    out << " " << image.GroupOffset(g);
  out << "\n  InterCharDelay: " << FormatText(kMilliseconds, {image[field::InterCharDelay]})
      << "\n";
  // Both tables are walked through the same pair of pointers, so the loop below need not know
  // which kind of model it prints.
  const NamedBit* first = cardReader ? std::begin(kCardReaderBits) : std::begin(kSerialPortBits);
  const NamedBit* last = cardReader ? std::end(kCardReaderBits) : std::end(kSerialPortBits);
  for (const int offset : {field::FeatureFlags1, field::FeatureFlags2}) {
    out << "  " << (offset == field::FeatureFlags1 ? "FeatureFlags1" : "FeatureFlags2") << ": "
        << Hex(image[offset]) << "\n";
    // Each pass prints only the bits whose offset matches, which puts every bit under the byte
    // that holds it.
    for (const NamedBit* bit = first; bit != last; ++bit) {
      if (bit->bits.offset == offset)
        DumpBit(bit->name, image[offset], bit->bits.mask, out);
    }
  }
  // Speed and parity are decoded from the second feature byte, already shown in hexadecimal above,
  // and are printed only for the serial port reading.
  if (!cardReader) {
    const std::uint8_t flags2 = image[field::FeatureFlags2];
    out << "    SerialBaud: " << BaudRate(flags2) << "\n"
        << "    SerialParity: " << ParityName(ReadParity(flags2)) << "\n";
  }
  out << "  ImageSignature: " << Hex(image[field::ImageSignature]) << " "
      << Hex(image[field::ImageSignature + 1]) << " " << Hex(image[field::ImageSignature + 2])
      << "\n";
}

}  // namespace

void DumpTemplate(const TemplateDocument& doc, std::ostream& out) {
  // SpaceLeft gets the whole text list, including any key that no position in the table shows.
  out << FormatText(kDumpHeading, {doc.ModelName(), doc.TypeCode(), SpaceLeft(doc.Texts())});
  DumpKeys(doc, out);
  out << "\n";
  DumpSettings(doc, out);
}

}  // namespace zeph::cli
