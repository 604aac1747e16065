#pragma once

#include <array>

namespace zeph {

// Up and down on a PC-style layout, by position: the result for position p is
// entry p of the table. A code other than PX0410 or PX0420 gets PX0480's.
struct VerticalMoves {
  const int* up;
  const int* down;
};
VerticalMoves PcStyleVerticalMoves(int typeCode);

// A key column of MT0250, top to bottom; up and down stay in it and wrap.
struct KeyColumn {
  int length;
  std::array<int, 6> positions;
};
const std::array<KeyColumn, 14>& Mt0250Columns();

}  // namespace zeph
