#pragma once

#include <string>
#include <string_view>

#include "template/TemplateImage.h"

namespace zeph {

// A string field of the card reader's settings. Its bytes stand at the start of the field and
// every byte after them is 0xFF; a field of only 0xFF bytes is the empty string.
struct CardStringField {
  int offset;
  int width;
};

namespace card_field {
constexpr CardStringField Track1Prefix{field::Track1Prefix, field::TrackPrefixSuffixWidth};
constexpr CardStringField Track1Suffix{field::Track1Suffix, field::TrackPrefixSuffixWidth};
constexpr CardStringField Track2Prefix{field::Track2Prefix, field::TrackPrefixSuffixWidth};
constexpr CardStringField Track2Suffix{field::Track2Suffix, field::TrackPrefixSuffixWidth};
constexpr CardStringField Track3Prefix{field::Track3Prefix, field::TrackPrefixSuffixWidth};
constexpr CardStringField Track3Suffix{field::Track3Suffix, field::TrackPrefixSuffixWidth};
constexpr CardStringField Track1Terminator{field::Track1Terminator, 1};
constexpr CardStringField Track2Terminator{field::Track2Terminator, 1};
constexpr CardStringField Track3Terminator{field::Track3Terminator, 1};
constexpr CardStringField CardPrefix{field::CardPrefix, field::CardPrefixSuffixWidth};
constexpr CardStringField CardSuffix{field::CardSuffix, field::CardPrefixSuffixWidth};
}  // namespace card_field

constexpr char kCardStringEnd = '\xFF';

// The field's bytes up to the first 0xFF or the field's end.
std::string ReadCardString(const TemplateImage& image, CardStringField field);
// Writes the bytes at the field's start and fills the rest with 0xFF; bytes beyond the field's
// width are cut off. A 0xFF among the bytes ends the string there when it is read back.
void WriteCardString(TemplateImage& image, CardStringField field, std::string_view bytes);

}  // namespace zeph
