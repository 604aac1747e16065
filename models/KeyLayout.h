#pragma once

#include <array>
#include <string>

#include "template/TemplateImage.h"

namespace zeph {

struct KeyRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  // Strictly inside: the frame itself belongs to no key.
  bool Contains(int x, int y) const {
    return left < x && x < left + width && top < y && y < top + height;
  }
};

// The selected model's tables, indexed by position. Entries at and beyond
// keyCount keep whatever an earlier model left there and are never read.
struct KeyLayout {
  int keyCount = 0;
  std::array<int, kKeyCount> keyNumber{};
  std::array<KeyRect, kKeyCount> rect{};
  std::array<std::string, kKeyCount> legend{};
};

// The three builders of a model, run in this order by LoadModelTables; a code
// outside 2013-2019 gets PX0480's tables. keyCount must be set first.
void BuildLegends(int typeCode, KeyLayout& layout);
void BuildKeyNumbers(int typeCode, KeyLayout& layout);
void BuildRectangles(int typeCode, KeyLayout& layout);
// Sets keyCount and runs the three builders.
void LoadLayout(int typeCode, KeyLayout& layout);

// The first position whose rectangle holds the point, or -1.
int HitTest(const KeyLayout& layout, int x, int y);

// The upper arm of the PC-style Enter key: selects position 41, never a stop.
constexpr int kEnterArmPosition = 28;
constexpr int kEnterPosition = 41;
// The position a hit selects: the Enter arm of a PC-style layout selects the
// Enter key, every other position itself.
int SelectablePosition(int typeCode, int position);

enum Direction { kLeft = 0, kRight = 1, kUp = 2, kDown = 3 };
// Arrow navigation; a position outside the model's range gives 0.
int NextPosition(int typeCode, int direction, int position);

}  // namespace zeph
