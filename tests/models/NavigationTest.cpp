/*
 * Checks where the arrow keys move the selection on each keyboard model. Tables of single moves
 * cover the irregular spots, and loops over the catalogue then check general rules: results stay
 * on the layout, rows form closed cycles, and up and down undo each other where the grid allows
 * it. The row test derives its expected rows from the layout's rectangles, so a change to a key's
 * place on screen can make a navigation test fail.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "LoadedLayout.h"
#include "models/KeyLayout.h"
#include "models/KeyboardModel.h"

namespace zeph {
namespace {

struct Move {
  int typeCode;
  int direction;
  int from;
  int to;
};

// Indexed by a direction value, so the order here must match the constants kLeft, kRight, kUp and
// kDown.
const char* const kDirectionNames[] = {"left", "right", "up", "down"};

// Takes a half-open range of moves and uses EXPECT, so one wrong move does not hide those after
// it.
void ExpectMoves(const Move* begin, const Move* end) {
  for (const Move* m = begin; m != end; ++m) {
    EXPECT_EQ(NextPosition(m->typeCode, m->direction, m->from), m->to)
        << ModelForTypeCode(m->typeCode).name << " " << kDirectionNames[m->direction] << " from "
        << m->from;
  }
}

TEST(NextPosition, PcStyleEnterArmAndRowJoins) {
  // Most PX0480 pairs are listed in both directions, because a special case handled for right
  // alone would leave left going somewhere else.
  const Move moves[] = {
      // Right from "}" skips the Enter arm to the pad's "7"; left comes back.
      {kPx0480, kRight, 27, 65},
      {kPx0480, kLeft, 65, 27},
      {kPx0410, kRight, 27, 75},
      {kPx0410, kLeft, 75, 27},
      {kPx0420, kRight, 27, 75},
      {kPx0420, kLeft, 75, 27},
      // From the arm itself.
      {kPx0480, kLeft, 28, 27},
      {kPx0480, kRight, 28, 29},
      {kPx0480, kUp, 28, 28},
      {kPx0480, kDown, 28, 28},
      {kPx0410, kRight, 28, 29},
      {kPx0420, kLeft, 28, 27},
      {kPx0420, kDown, 28, 28},
      // PX0480: K17-K19 continue the function-key row, K20-K22 are a row alone.
      {kPx0480, kRight, 94, 111},
      {kPx0480, kLeft, 111, 94},
      {kPx0480, kRight, 113, 77},
      {kPx0480, kLeft, 77, 113},
      {kPx0480, kRight, 116, 114},
      {kPx0480, kLeft, 114, 116},
      // PX0480's KeyLock opens the K1 row; the others' KeyLock is alone.
      {kPx0480, kRight, 123, 95},
      {kPx0480, kLeft, 123, 110},
      {kPx0410, kLeft, 121, 121},
      {kPx0420, kRight, 133, 133},
      // Ordinary rows wrap.
      {kPx0480, kRight, 76, 54},
      {kPx0410, kLeft, 42, 71},
  };
  ExpectMoves(std::begin(moves), std::end(moves));
}

// Up and down need not undo each other here: backslash and BS both go down to Enter, so up from
// Enter cannot lead back to both. The K14 column does form a closed cycle, 108, 111, 114, 117, 120
// and back to 108.
TEST(NextPosition, PcStyleUpAndDown) {
  const Move moves[] = {
      {kPx0480, kUp, 0, 77},       // backquote -> ESC
      {kPx0480, kUp, 1, 78},       // "1" -> F1
      {kPx0480, kUp, 14, 91},      // BS -> F14
      {kPx0480, kUp, 62, 92},      // Num -> F15
      {kPx0480, kUp, 64, 94},      // "+" -> F17
      {kPx0480, kUp, 16, 1},       // Q -> "1"
      {kPx0480, kUp, 30, 16},      // A -> Q
      {kPx0480, kDown, 13, 41},    // backslash -> Enter
      {kPx0480, kDown, 14, 41},    // BS -> Enter
      {kPx0480, kDown, 108, 111},  // the K14 column: K14 K17 K20 K23 K26
      {kPx0480, kDown, 111, 114}, {kPx0480, kDown, 114, 117},
      {kPx0480, kDown, 117, 120}, {kPx0480, kDown, 120, 108},
      {kPx0480, kUp, 108, 120},   {kPx0480, kUp, 123, 54},  // KeyLock -> bottom-left Ctl
      {kPx0480, kUp, 95, 57},                               // K1 -> Space
      {kPx0480, kUp, 100, 57},                              // K6 -> Space
      {kPx0480, kDown, 54, 77},                             // Ctl -> ESC
      {kPx0410, kUp, 121, 71},                              // KeyLock -> CR
      {kPx0410, kDown, 121, 120}, {kPx0420, kUp, 133, 71},
      {kPx0420, kDown, 133, 132},
  };
  ExpectMoves(std::begin(moves), std::end(moves));
}

// MT0230 wraps within a row or column. Left from A1 goes to V1, which is column 21 times 8 = 168,
// and right from V8 at 175 goes to A8 at 7.
TEST(NextPosition, GridLayouts) {
  const Move moves[] = {
      // MT0230: A1 and V8 wrap both ways.
      {kMt0230, kLeft, 0, 168},
      {kMt0230, kUp, 0, 7},
      {kMt0230, kRight, 175, 7},
      {kMt0230, kDown, 175, 168},
      {kMt0230, kDown, 8, 9},
      {kMt0230, kUp, 8, 15},
      {kMt0230, kRight, 8, 16},
      // MT0250.
      {kMt0250, kUp, 19, 59},  // "8" -> "00"
      {kMt0250, kDown, 59, 19},
      {kMt0250, kUp, 0, 66},  // L11 -> KeyLock
      {kMt0250, kDown, 66, 0},
      {kMt0250, kUp, 66, 53},
      {kMt0250, kDown, 5, 18},   // M11 -> "7"
      {kMt0250, kUp, 5, 58},     // M11 -> "0"
      {kMt0250, kDown, 6, 20},   // M21 -> "9"
      {kMt0250, kDown, 60, 6},   // "." -> M21
      {kMt0250, kDown, 12, 26},  // X11 -> X12
      {kMt0250, kDown, 26, 12},
      {kMt0250, kLeft, 66, 66},
      {kMt0250, kRight, 4, 5},
      {kMt0250, kRight, 6, 7},
      {kMt0250, kRight, 12, 0},
      // MT0240: up and down alike.
      {kMt0240, kUp, 0, 6},
      {kMt0240, kDown, 5, 16},
      {kMt0240, kUp, 16, 5},
      {kMt0240, kDown, 7, 0},
      {kMt0240, kRight, 5, 0},
      {kMt0240, kLeft, 6, 16},
      // MT0260.
      {kMt0260, kLeft, 17, 5},
      {kMt0260, kLeft, 18, 17},
      {kMt0260, kRight, 5, 17},
      {kMt0260, kRight, 21, 0},
      {kMt0260, kUp, 0, 6},
      {kMt0260, kDown, 11, 5},
      {kMt0260, kUp, 12, 17},
      {kMt0260, kDown, 21, 16},
  };
  ExpectMoves(std::begin(moves), std::end(moves));
}

TEST(NextPosition, OutOfRangeGivesZeroAndUnknownCodesNavigateLikePx0480) {
  for (const KeyboardModel& model : ModelCatalogue()) {
    for (int direction = kLeft; direction <= kDown; ++direction) {
      // Covers a negative position, the first one past the model's keys, the shared key limit and
      // a value far outside.
      for (int position : {-1, model.keyCount, kKeyCount, 100000}) {
        EXPECT_EQ(NextPosition(model.typeCode, direction, position), 0)
            << model.name << " " << direction << " " << position;
      }
    }
  }
  for (int code : {0, 2020}) {
    for (int direction = kLeft; direction <= kDown; ++direction) {
      for (int p = 0; p < 124; ++p) {
        EXPECT_EQ(NextPosition(code, direction, p), NextPosition(kPx0480, direction, p));
      }
      // 124 is PX0480's key count, so it is the first invalid position for an unknown code too.
      EXPECT_EQ(NextPosition(code, direction, 124), 0);
    }
  }
}

TEST(NextPosition, ResultsStayOnTheLayoutAndOffTheEnterArm) {
  for (const KeyboardModel& model : ModelCatalogue()) {
    for (int p = 0; p < model.keyCount; ++p) {
      for (int direction = kLeft; direction <= kDown; ++direction) {
        const int next = NextPosition(model.typeCode, direction, p);
        EXPECT_GE(next, 0);
        EXPECT_LT(next, model.keyCount) << model.name << " from " << p;
        // The arm is left out as a starting point because up and down from it stay on 28. From
        // anywhere else the selection must not land there.
        if (IsPcStyle(model.typeCode) && p != kEnterArmPosition) {
          EXPECT_NE(next, kEnterArmPosition)
              << model.name << " " << kDirectionNames[direction] << " from " << p;
        }
      }
    }
  }
}

// Gives the top that decides which visual row a key belongs to. K19 is drawn at 80 while F17 is at
// 95, yet navigation runs from one group into the other, so comparing the drawn tops would split
// that row in two.
int RowTop(int typeCode, const KeyLayout& layout, int p) {
  // PX0480's K17-K19 ride in the function-key row.
  if (typeCode == kPx0480 && p >= 111 && p <= 113) {
    return layout.rect[77].top;
  }
  return layout.rect[static_cast<std::size_t>(p)].top;
}

// Walking right from any key runs once through its whole visual row in order of
// left edges, wrapping once, and left undoes every step.
TEST(NextPosition, LeftAndRightCycleThroughTheVisualRow) {
  for (const KeyboardModel& model : ModelCatalogue()) {
    SCOPED_TRACE(model.name);
    const KeyLayout layout = Loaded(model.typeCode);
    for (int p = 0; p < model.keyCount; ++p) {
      if (IsPcStyle(model.typeCode) && p == kEnterArmPosition) {
        continue;
      }
      const int top = RowTop(model.typeCode, layout, p);
      std::set<int> row;
      for (int q = 0; q < model.keyCount; ++q) {
        // The arm is drawn at the same top as the Tab row, so it has to be excluded by position;
        // walking right skips over it.
        if (RowTop(model.typeCode, layout, q) == top &&
            !(IsPcStyle(model.typeCode) && q == kEnterArmPosition)) {
          row.insert(q);
        }
      }
      std::set<int> visited;
      int wraps = 0;
      int at = p;
      // The first step comes before the test, so a key alone in its row also gets checked:
      // PX0410's KeyLock moves right to itself and the loop ends after one pass.
      do {
        const int next = NextPosition(model.typeCode, kRight, at);
        ASSERT_TRUE(row.count(next)) << "right from " << at << " left the row at " << next;
        EXPECT_EQ(NextPosition(model.typeCode, kLeft, next), at) << "left from " << next;
        // A step that does not move further right counts as a wrap. Equality matters for a
        // single-key row, where the step returns to the same left edge and must count as the one
        // wrap expected below.
        if (layout.rect[static_cast<std::size_t>(next)].left <=
            layout.rect[static_cast<std::size_t>(at)].left) {
          ++wraps;
        }
        visited.insert(next);
        at = next;
      } while (at != p && visited.size() <= row.size());
      // Reaching the whole row with exactly one wrap means that the keys were visited in order of
      // their left edges; a walk that jumped back and forth would wrap more than once.
      EXPECT_EQ(visited, row) << "from " << p;
      EXPECT_EQ(wraps, 1) << "from " << p;
    }
  }
}

TEST(NextPosition, GridUpAndDownUndoEachOther) {
  // On these two models up and down are exact opposites at every position, so both orders of the
  // round trip must return to the start.
  for (int code : {kMt0230, kMt0250}) {
    for (int p = 0; p < ModelForTypeCode(code).keyCount; ++p) {
      EXPECT_EQ(NextPosition(code, kUp, NextPosition(code, kDown, p)), p) << code << " " << p;
      EXPECT_EQ(NextPosition(code, kDown, NextPosition(code, kUp, p)), p) << code << " " << p;
    }
  }
  // These models have keys paired across two rows, so up and down give the same result.
  for (int code : {kMt0240, kMt0260}) {
    for (int p = 0; p < ModelForTypeCode(code).keyCount; ++p) {
      const int up = NextPosition(code, kUp, p);
      EXPECT_EQ(NextPosition(code, kDown, p), up) << code << " " << p;
      // MT0240 has 6 keys in its upper row and 11 below, so several lower keys share an upper one.
      // Position 7 goes to 0, but 0 goes to 6, so only the upper keys 0 to 5 get back to where
      // they began.
      if (code == kMt0260 || p < 6) {
        EXPECT_EQ(NextPosition(code, kUp, up), p) << code << " " << p;
      }
    }
  }
}

// MT0250's L and R columns run down by the legend's second digit.
TEST(NextPosition, Mt0250ColumnsFollowTheLegends) {
  const KeyLayout layout = Loaded(kMt0250);
  // Finds a position by its legend, so that the expected moves can be written as key names; a
  // legend that is on no key gives -1.
  auto positionOf = [&layout](const std::string& legend) {
    for (int p = 0; p < layout.keyCount; ++p) {
      if (layout.legend[static_cast<std::size_t>(p)] == legend) {
        return p;
      }
    }
    return -1;
  };
  for (char side : {'L', 'R'}) {
    for (char column = '1'; column <= '5'; ++column) {
      for (char row = '1'; row <= '5'; ++row) {
        const std::string from{side, column, row};
        // Row 5 wraps to row 1 of the same column, so R55 goes to R51. The first L column is
        // longer by one key: L15 goes to KeyLock, which sits above L11. 'K' is just a marker for
        // that case and is turned into the full legend below.
        const char below =
            row == '5' ? (side == 'L' && column == '1' ? 'K' : '1') : static_cast<char>(row + 1);
        const std::string to = below == 'K' ? "KeyLock" : std::string{side, column, below};
        EXPECT_EQ(NextPosition(kMt0250, kDown, positionOf(from)), positionOf(to)) << from;
      }
    }
  }
}

}  // namespace
}  // namespace zeph
