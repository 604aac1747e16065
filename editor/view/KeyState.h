#pragma once

#include <cstdint>

#include "document/TemplateDocument.h"

namespace zeph {

// How the map shows a key: blank (its text encodes to no bytes), defined (as
// loaded, read or reset) or modified (edited since).
enum class KeyState { Blank, Defined, Modified };

KeyState KeyStateOf(const TemplateDocument& document, int keyNumber);

struct Rgb {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};

constexpr Rgb kBackgroundColour = {220, 220, 220};
constexpr Rgb kBlueTextColour = {0, 0, 255};
constexpr Rgb kGreenTextColour = {30, 150, 0};
constexpr Rgb kWrongWordColour = {255, 0, 0};
constexpr Rgb kContentBoxColour = {255, 255, 255};
constexpr Rgb kBlackColour = {0, 0, 0};

// The colour of a key's legend in the map.
Rgb LegendColour(KeyState state);

}  // namespace zeph
