/*
 * Moves card reader settings between the template image and the values a dialog shows, and checks
 * the texts of its boxes. Loading and storing walk the same tables in opposite directions, so a
 * row added to a table takes effect both ways. Texts are found through CardTextOf, which matches a
 * field by its offset. Storing does not run the checks, so a caller that wants bad text refused
 * must call them first.
 */
#include "editor/dialogs/CardReaderProperties.h"

#include <cstdint>

#include "template/FeatureFlags.h"
#include "texts/EditorTexts.h"
#include "texts/TextFormat.h"

namespace zeph {

namespace {

using CRP = CardReaderProperties;
using TP = TrackProperties;

// In the order of the text box check's table.
constexpr std::array<CardTextBox, 11> kTextBoxes = {{
    {1065, card_field::CardPrefix, 4, kCardPrefixError.data()},
    {1060, card_field::CardSuffix, 4, kCardSuffixError.data()},
    {1027, card_field::Track1Prefix, 8, kTrack1PrefixError.data()},
    {1028, card_field::Track1Suffix, 8, kTrack1SuffixError.data()},
    {1094, card_field::Track1Terminator, 1, kTrack1TerminatorError.data()},
    {1041, card_field::Track2Prefix, 8, kTrack2PrefixError.data()},
    {1042, card_field::Track2Suffix, 8, kTrack2SuffixError.data()},
    {1043, card_field::Track2Terminator, 1, kTrack2TerminatorError.data()},
    {1055, card_field::Track3Prefix, 8, kTrack3PrefixError.data()},
    {1056, card_field::Track3Suffix, 8, kTrack3SuffixError.data()},
    {1057, card_field::Track3Terminator, 1, kTrack3TerminatorError.data()},
}};

// Where a string field's text is kept: in a track's values or in the card's.
struct TextPlace {
  int offset;
  int track;  // 0 to 2, or -1 for the card's own strings
  // One of the two member pointers is set in each row: inTrack for a track's string, inCard when
  // track is -1.
  std::string TP::*inTrack;
  std::string CRP::*inCard;
};

// Every field in kTextBoxes needs a row here, because loading and storing dereference the result
// of CardTextOf without testing it.
constexpr TextPlace kTextPlaces[] = {
    {field::Track1Prefix, 0, &TP::prefix, nullptr},
    {field::Track1Suffix, 0, &TP::suffix, nullptr},
    {field::Track1Terminator, 0, &TP::terminator, nullptr},
    {field::Track2Prefix, 1, &TP::prefix, nullptr},
    {field::Track2Suffix, 1, &TP::suffix, nullptr},
    {field::Track2Terminator, 1, &TP::terminator, nullptr},
    {field::Track3Prefix, 2, &TP::prefix, nullptr},
    {field::Track3Suffix, 2, &TP::suffix, nullptr},
    {field::Track3Terminator, 2, &TP::terminator, nullptr},
    {field::CardPrefix, -1, nullptr, &CRP::cardPrefix},
    {field::CardSuffix, -1, nullptr, &CRP::cardSuffix},
};

// A track's check box and its bit. The LRC box shows the "no LRC" bit
// inverted.
struct TrackBit {
  bool TP::*box;
  std::uint8_t mask;
  bool inverted;
};

constexpr TrackBit kTrackBits[] = {
    {&TP::data, track_bits::TrackData, false},
    {&TP::startSentinel, track_bits::TrackStartSentinel, false},
    {&TP::endSentinel, track_bits::TrackEndSentinel, false},
    {&TP::separator, track_bits::TrackSeparator, false},
    {&TP::lrcOutput, track_bits::TrackNoLrc, true},
};

struct FeatureBit {
  bool CRP::*box;
  FlagBits bits;
};

constexpr FeatureBit kFeatureBits[] = {
    {&CRP::goodReadBeep, card_reader_flags::CardGoodReadBeep},
    {&CRP::errorBeeps, card_reader_flags::CardErrorBeeps},
};

// Values is deduced as const or not, which lets one body serve both CardTextOf overloads. Text
// appears only in the return type, so the callers must name it.
template <typename Values, typename Text>
Text* FindText(Values& values, CardStringField field) {
  for (const TextPlace& place : kTextPlaces) {
    if (place.offset != field.offset)
      continue;
    // Has to come before the array access: for the card's own strings the index would be negative
    // and inTrack is null.
    if (place.track < 0)
      return &(values.*place.inCard);
    return &(values.tracks[static_cast<std::size_t>(place.track)].*place.inTrack);
  }
  return nullptr;
}

}  // namespace

CardReaderProperties LoadCardReaderProperties(const TemplateImage& image) {
  CardReaderProperties values;
  for (const CardTextBox& box : kTextBoxes)
    *CardTextOf(values, box.field) = CardTextForm(ReadCardString(image, box.field));
  for (int track = 1; track <= 3; ++track) {
    TrackProperties& shown = values.tracks[static_cast<std::size_t>(track - 1)];
    const std::uint8_t flags = image[TrackFlagsOffset(track)];
    // The comparison flips the bit for inverted rows. With the "no LRC" bit set, true != true
    // leaves the LRC box clear; with it clear, false != true ticks the box.
    for (const TrackBit& bit : kTrackBits)
      shown.*bit.box = IsSet(flags, bit.mask) != bit.inverted;
  }
  for (const FeatureBit& bit : kFeatureBits)
    values.*bit.box = ReadFlag(image, bit.bits);
  // A single bit holds both radio buttons: set means SkipBadTrack, clear means NoDataOnError.
  values.errorPolicy = ReadFlag(image, card_reader_flags::CardSkipBadTrack)
                           ? CardErrorPolicy::SkipBadTrack
                           : CardErrorPolicy::NoDataOnError;
  return values;
}

void StoreCardReaderProperties(const CardReaderProperties& values, TemplateImage& image) {
  for (const CardTextBox& box : kTextBoxes) {
    // CardTextToBytes returns exactly width bytes, cutting a longer text and filling a shorter one
    // with the end byte. A malformed sequence leaves an end byte in its place: "A[XB" becomes A,
    // 0xFF, B, and CardTextForm would show only "A" of that.
    WriteCardString(image, box.field,
                    CardTextToBytes(*CardTextOf(values, box.field), box.field.width));
  }
  for (int track = 1; track <= 3; ++track) {
    const TrackProperties& shown = values.tracks[static_cast<std::size_t>(track - 1)];
    // A reference into the image, so each pass changes one bit of the byte the previous pass left
    // and nothing has to be written back.
    std::uint8_t& flags = image[TrackFlagsOffset(track)];
    // The same comparison as in loading undoes the inversion: a ticked LRC box gives true != true
    // and clears the "no LRC" bit.
    for (const TrackBit& bit : kTrackBits)
      flags = WithBits(flags, bit.mask, shown.*bit.box != bit.inverted);
  }
  for (const FeatureBit& bit : kFeatureBits)
    WriteFlag(image, bit.bits, values.*bit.box);
  WriteFlag(image, card_reader_flags::CardSkipBadTrack,
            values.errorPolicy == CardErrorPolicy::SkipBadTrack);
}

std::string* CardTextOf(CardReaderProperties& values, CardStringField field) {
  return FindText<CardReaderProperties, std::string>(values, field);
}

const std::string* CardTextOf(const CardReaderProperties& values, CardStringField field) {
  return FindText<const CardReaderProperties, const std::string>(values, field);
}

const std::array<CardTextBox, 11>& CardTextBoxes() {
  return kTextBoxes;
}

// The limit here is the field's width in bytes after conversion, so "[CR]" counts as one. An empty
// text converts to no bytes and passes.
const char* CheckCardTextBox(const CardTextBox& box, std::string_view text) {
  const std::optional<std::string> bytes = ParseCardText(text);
  if (!bytes || bytes->size() > static_cast<std::size_t>(box.field.width))
    return box.message;
  return nullptr;
}

// Counts the characters as typed, before conversion: "[CR]" alone uses up all four that the card
// prefix box accepts, though it is one byte.
bool FitsCardTextBox(const CardTextBox& box, std::string_view text) {
  return text.size() <= static_cast<std::size_t>(box.characterLimit);
}

std::string TooManyCharactersMessage(int characterLimit) {
  return FormatText(kTooManyCharactersMessage, {characterLimit});
}

}  // namespace zeph
