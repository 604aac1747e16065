/*
 * Works out which position an arrow key leads to. NextPosition resolves the model and rejects
 * positions outside it, then hands left and right to AlongRow, which rebuilds the row from the
 * drawn rectangles, and up and down to AcrossRows, which uses arithmetic, column lists or tables
 * depending on the model. The helpers rely on that range check and do not repeat it.
 */
#include <algorithm>
#include <array>

#include "models/KeyLayout.h"
#include "models/KeyboardModel.h"
#include "models/LayoutTables.h"
#include "models/NavigationTables.h"

namespace zeph {
namespace {

// PX0480's K17-K19 sit above the function keys but continue the function-key
// row, after F17 and before the wrap to ESC.
constexpr int kPx0480FirstJoinedKey = 111;
constexpr int kPx0480LastJoinedKey = 113;
constexpr int kPx0480Escape = 77;

constexpr int kGridColumnHeight = 8;  // MT0230

// Gives K17-K19 the top of ESC, 95, instead of their own 80, so right from F17 (94) leads to 111
// and right from 113 to 77.
int RowTop(int typeCode, int position) {
  const bool joined =
      typeCode == kPx0480 && position >= kPx0480FirstJoinedKey && position <= kPx0480LastJoinedKey;
  return LayoutRect(typeCode, joined ? kPx0480Escape : position).top;
}

// Left and right walk the visual row by left edge and wrap at its ends.
int AlongRow(const KeyboardModel& model, int position, bool right) {
  const bool pcStyle = model.style == LayoutStyle::PcStyle;
  if (pcStyle && position == kEnterArmPosition) {
    // The arm is left out of the row built below, so a search for it would find nothing.
    return right ? kEnterArmPosition + 1 : kEnterArmPosition - 1;
  }
  const int code = model.typeCode;
  const int top = RowTop(code, position);
  std::array<int, kKeyCount> row{};
  int size = 0;
  for (int p = 0; p < model.keyCount; ++p) {
    // The Enter arm is no stop of its own.
    if (!(pcStyle && p == kEnterArmPosition) && RowTop(code, p) == top) {
      row[static_cast<std::size_t>(size++)] = p;
    }
  }
  const auto end = row.begin() + size;
  // Position order is not screen order: PX0480's KeyLock is position 123 but leftmost in its row,
  // so right from it leads to 95.
  std::sort(row.begin(), end,
            [code](int a, int b) { return LayoutRect(code, a).left < LayoutRect(code, b).left; });
  const int index = static_cast<int>(std::find(row.begin(), end, position) - row.begin());
  // Adding size - 1 steps back without a negative remainder. The size is at least 1, as the
  // position is in its own row.
  const int next = right ? (index + 1) % size : (index + size - 1) % size;
  return row[static_cast<std::size_t>(next)];
}

int WithinMt0250Column(int position, bool down) {
  for (const KeyColumn& column : Mt0250Columns()) {
    const auto begin = column.positions.begin();
    // Entries past length are not part of the column.
    const auto end = begin + column.length;
    const auto found = std::find(begin, end, position);
    if (found != end) {
      const int index = static_cast<int>(found - begin);
      const int next =
          down ? (index + 1) % column.length : (index + column.length - 1) % column.length;
      return column.positions[static_cast<std::size_t>(next)];
    }
  }
  return position;
}

int AcrossRows(int typeCode, int position, bool down) {
  switch (typeCode) {
    case kMt0230: {
      const int columnTop = position - position % kGridColumnHeight;
      const int row = position % kGridColumnHeight;
      // Up adds 7 instead of subtracting 1: from position 8, row 0, it leads to 8 + 7 = 15, the
      // bottom of that column.
      const int shift = down ? 1 : kGridColumnHeight - 1;
      return columnTop + (row + shift) % kGridColumnHeight;
    }
    case kMt0240:  // up and down alike
      // Each upper key stands over two lower ones, the last over one: 0 leads to 6, while 6 and 7
      // both lead to 0.
      return position < 6 ? 6 + 2 * position : (position - 6) / 2;
    case kMt0260:  // up and down alike
      if (position < 6) {
        return position + 6;
      }
      if (position < 12) {
        return position - 6;
      }
      return position < 17 ? position + 5 : position - 5;
    case kMt0250:
      return WithinMt0250Column(position, down);
    default: {
      const VerticalMoves moves = PcStyleVerticalMoves(typeCode);
      return (down ? moves.down : moves.up)[position];
    }
  }
}

}  // namespace

int NextPosition(int typeCode, int direction, int position) {
  const KeyboardModel& model = ModelForTypeCode(typeCode);
  if (position < 0 || position > model.keyCount - 1) {
    return 0;
  }
  switch (direction) {
    case kLeft:
    case kRight:
      return AlongRow(model, position, direction == kRight);
    case kUp:
    case kDown:
      // The model's own code is passed on, so an unknown type code moves by PX0480's tables, which
      // match the range just checked.
      return AcrossRows(model.typeCode, position, direction == kDown);
    default:  // not an arrow: stay
      return position;
  }
}

}  // namespace zeph
