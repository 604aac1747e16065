/*
 * Moves strings between the 0xFF-padded card reader fields and `std::string`; a string filling its
 * whole field has no end byte and stops at the field's width.
 */
#include "template/CardString.h"

#include <algorithm>

namespace zeph {

std::string ReadCardString(const TemplateImage& image, CardStringField field) {
  const auto begin = image.bytes.begin() + field.offset;
  // Without the cast, a signed char 0xFF would compare as -1 and match no byte.
  const auto end = std::find(begin, begin + field.width, static_cast<std::uint8_t>(kCardStringEnd));
  return std::string(begin, end);
}

void WriteCardString(TemplateImage& image, CardStringField field, std::string_view bytes) {
  const auto begin = image.bytes.begin() + field.offset;
  const auto kept = std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(field.width));
  std::fill(std::copy_n(bytes.begin(), kept, begin), begin + field.width,
            static_cast<std::uint8_t>(kCardStringEnd));
}

}  // namespace zeph
