#pragma once

#include <random>

#include "template/TemplateImage.h"

namespace zeph::test {

// An image of random bytes, the same for the same seed: every field holds
// something, so a byte written to the wrong place or lost shows.
inline TemplateImage RandomImage(unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  TemplateImage image;
  for (std::uint8_t& b : image.bytes)
    b = static_cast<std::uint8_t>(byte(random));
  return image;
}

}  // namespace zeph::test
