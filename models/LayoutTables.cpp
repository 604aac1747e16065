/*
 * Answers, for a model and a position, where the key is drawn, what its legend says and which key
 * number it has. Six models are held as constant tables: runs of evenly spaced keys for the
 * rectangles, plus one legend and one key number per position, bundled by MakeLayout and picked by
 * TableLayoutFor. MT0230 is computed from the position instead, so the public functions deal with
 * it before they ask for a table. Run coverage and list lengths are checked at compile time, the
 * position at run time.
 */
#include "models/LayoutTables.h"

#include <cstddef>
#include <iterator>

#include "models/KeyboardModel.h"

namespace zeph {
namespace {

// Positions first..last drawn side by side: position p has its left edge at
// left + step * (p - first); the run shares top, width and height.
struct LayoutRun {
  // Both ends are inclusive, so a single key has first equal to last.
  int first;
  int last;
  int top;
  int left;
  // Distance between left edges, not the gap: step 30 with width 27 leaves 3 between neighbours.
  // One-key runs have 0 here, as it is multiplied by 0 anyway.
  int step;
  int width;
  int height;
};

// clang-format off
// One line per run of positions, in layout order.

// PX0480 (type code 2013).
constexpr LayoutRun kPx0480Runs[] = {
    {0, 14, 140, 55, 30, 27, 25},
    {15, 15, 170, 55, 0, 44, 25},
    {16, 27, 170, 102, 30, 27, 25},
    {28, 28, 170, 462, 0, 40, 30},
    {29, 29, 200, 55, 0, 57, 25},
    {30, 40, 200, 115, 30, 27, 25},
    {41, 41, 200, 445, 0, 57, 25},
    {42, 42, 230, 55, 0, 72, 25},
    {43, 52, 230, 130, 30, 27, 25},
    {53, 53, 230, 430, 0, 72, 25},
    {54, 54, 260, 55, 0, 42, 25},
    {55, 55, 260, 100, 0, 27, 25},
    {56, 56, 260, 130, 0, 42, 25},
    {57, 57, 260, 175, 0, 207, 25},
    {58, 61, 260, 385, 30, 27, 25},
    {62, 64, 140, 515, 30, 27, 25},
    {65, 67, 170, 515, 30, 27, 25},
    {68, 70, 200, 515, 30, 27, 25},
    {71, 73, 230, 515, 30, 27, 25},
    {74, 76, 260, 515, 30, 27, 25},
    {77, 91, 95, 55, 30, 27, 25},
    {92, 94, 95, 515, 30, 27, 25},
    {95, 104, 50, 205, 30, 27, 25},
    {105, 107, 50, 515, 30, 27, 25},
    {108, 110, 50, 615, 30, 27, 25},
    {111, 113, 80, 615, 30, 27, 25},
    {114, 116, 110, 615, 30, 27, 25},
    {117, 119, 140, 615, 30, 27, 25},
    {120, 122, 170, 615, 30, 27, 25},
    {123, 123, 50, 55, 0, 57, 25},
};
// The index in this list is the position, so an entry inserted or dropped in the middle shifts the
// legends of all later keys. The line breaks carry no meaning.
constexpr const char* kPx0480Legends[] = {
    "`", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "=", "\\", "BS",
    "Tab",
    "Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", "{", "}",
    "",
    "CapsLk",
    "A", "S", "D", "F", "G", "H", "J", "K", "L", ":", "\"",
    "Enter",
    "Shift",
    "Z", "X", "C", "V", "B", "N", "M", "<", ">", "?",
    "Shift",
    "Ctl",
    "Win",
    "Alt",
    "Space",
    "Alt", "Win", "Men", "Ctl",
    "Num", "-", "+",
    "7", "8", "9",
    "4", "5", "6",
    "1", "2", "3",
    "0", ".", "CR",
    "ESC", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "F13", "F14",
    "F15", "F16", "F17",
    "K1", "K2", "K3", "K4", "K5", "K6", "K7", "K8", "K9", "K10",
    "K11", "K12", "K13",
    "K14", "K15", "K16",
    "K17", "K18", "K19",
    "K20", "K21", "K22",
    "K23", "K24", "K25",
    "K26", "K27", "K28",
    "KeyLock",
};
// Key numbers do not follow the positions: position 0 has 13 and position 1 has 143. Zero is a
// real number too, that of K8 at position 102, so it cannot stand for "no key".
constexpr int kPx0480KeyNumbers[] = {
    13, 143, 135, 134, 133, 7, 6, 132, 131, 130, 136, 17, 5, 87, 110,
    100,
    118, 117, 116, 115, 97, 96, 114, 113, 112, 122, 108, 88,
    28,
    99,
    82, 81, 80, 72, 58, 59, 73, 74, 75, 94, 71,
    51,
    91,
    41, 42, 43, 44, 30, 31, 45, 46, 47, 35,
    77,
    12,
    106,
    70,
    68,
    34, 93, 22, 40,
    50, 25, 104,
    125, 126, 127,
    111, 103, 102,
    86, 85, 84,
    67, 66, 76,
    64, 14, 15, 98, 57, 142, 60, 89, 4, 8, 138, 69, 33, 61, 54,
    63, 128, 38,
    65, 79, 18, 36, 16, 137, 107, 0, 32, 9,
    139, 52, 123,
    105, 83, 95,
    20, 119, 24,
    26, 101, 140,
    55, 120, 37,
    92, 1, 109,
    160,
};

// PX0410 (type code 2014).
constexpr LayoutRun kPx0410Runs[] = {
    {0, 14, 140, 80, 30, 27, 25},
    {15, 15, 170, 80, 0, 44, 25},
    {16, 27, 170, 127, 30, 27, 25},
    {28, 28, 170, 487, 0, 40, 30},
    {29, 29, 200, 80, 0, 57, 25},
    {30, 40, 200, 140, 30, 27, 25},
    {41, 41, 200, 470, 0, 57, 25},
    {42, 42, 230, 80, 0, 72, 25},
    {43, 52, 230, 155, 30, 27, 25},
    {53, 53, 230, 455, 0, 72, 25},
    {54, 54, 260, 80, 0, 42, 25},
    {55, 55, 260, 125, 0, 27, 25},
    {56, 56, 260, 155, 0, 42, 25},
    {57, 57, 260, 200, 0, 177, 25},
    {58, 66, 260, 380, 30, 27, 25},
    {67, 70, 230, 530, 30, 27, 25},
    {71, 71, 230, 650, 0, 27, 55},
    {72, 74, 200, 560, 30, 27, 25},
    {75, 77, 170, 560, 30, 27, 25},
    {78, 78, 170, 650, 0, 27, 55},
    {79, 82, 140, 560, 30, 27, 25},
    {83, 97, 110, 80, 30, 27, 25},
    {98, 101, 110, 560, 30, 27, 25},
    {102, 116, 80, 80, 30, 27, 25},
    {117, 120, 80, 560, 30, 27, 25},
    {121, 121, 50, 620, 0, 57, 25},
};
// F19 to F33 are one run, positions 102-116, although they take two lines here.
constexpr const char* kPx0410Legends[] = {
    "`", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "=", "\\", "BS",
    "Tab",
    "Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", "{", "}",
    "",
    "CapsLk",
    "A", "S", "D", "F", "G", "H", "J", "K", "L", ":", "\"",
    "Enter",
    "Shift",
    "Z", "X", "C", "V", "B", "N", "M", "<", ">", "?",
    "Shift",
    "Ctl",
    "Win",
    "Alt",
    "Space",
    "Alt", "Win", "Men", "Ctl", "<-", "v", "->", "0", ".",
    "^", "1", "2", "3",
    "CR",
    "4", "5", "6",
    "7", "8", "9",
    "+",
    "Num", "/", "*", "-",
    "ESC", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "F13", "F14",
    "F15", "F16", "F17", "F18",
    "F19", "F20", "F21", "F22", "F23", "F24", "F25", "F26", "F27", "F28", "F29", "F30", "F31",
    "F32", "F33",
    "F34", "F35", "F36", "F37",
    "KeyLock",
};
// Positions 28 and 41, the two parts of the Enter key, both carry 81. A search from key number to
// position therefore has two matches and must decide which one counts.
constexpr int kPx0410KeyNumbers[] = {
    11, 90, 101, 98, 97, 96, 89, 108, 91, 110, 88, 107, 0, 99, 100,
    39,
    40, 43, 44, 45, 47, 53, 38, 51, 46, 54, 36, 42,
    81,
    76,
    83, 80, 72, 73, 75, 94, 77, 87, 74, 82, 93,
    81,
    102,
    21, 26, 29, 30, 31, 22, 35, 20, 33, 23,
    138,
    127,
    62,
    65,
    48,
    92, 84, 85, 27, 129, 64, 120, 19, 52,
    69, 58, 133, 57,
    123,
    63, 61, 134,
    128, 130, 24,
    95,
    71, 59, 1, 109,
    104, 119, 116, 115, 114, 112, 122, 105, 124, 113, 79, 121, 117, 118, 126,
    86, 28, 66, 140,
    3, 12, 15, 7, 6, 4, 17, 2, 8, 5, 18, 14, 13, 10, 9,
    68, 56, 60, 125,
    160,
};

// PX0420 (type code 2015).
constexpr LayoutRun kPx0420Runs[] = {
    {0, 14, 140, 52, 30, 27, 25},
    {15, 15, 170, 52, 0, 44, 25},
    {16, 27, 170, 99, 30, 27, 25},
    {28, 28, 170, 459, 0, 40, 30},
    {29, 29, 200, 52, 0, 57, 25},
    {30, 40, 200, 112, 30, 27, 25},
    {41, 41, 200, 442, 0, 57, 25},
    {42, 42, 230, 52, 0, 72, 25},
    {43, 52, 230, 127, 30, 27, 25},
    {53, 53, 230, 427, 0, 72, 25},
    {54, 54, 260, 52, 0, 42, 25},
    {55, 55, 260, 97, 0, 27, 25},
    {56, 56, 260, 127, 0, 42, 25},
    {57, 57, 260, 172, 0, 207, 25},
    {58, 65, 260, 382, 30, 27, 25},
    {66, 66, 260, 652, 0, 27, 25},
    {67, 68, 230, 532, 60, 27, 25},
    {69, 70, 230, 622, 30, 27, 25},
    {71, 71, 230, 682, 0, 27, 55},
    {72, 74, 200, 592, 30, 27, 25},
    {75, 80, 170, 502, 30, 27, 25},
    {81, 81, 170, 682, 0, 27, 55},
    {82, 88, 140, 502, 30, 27, 25},
    {89, 110, 110, 52, 30, 27, 25},
    {111, 132, 80, 52, 30, 27, 25},
    {133, 133, 50, 652, 0, 57, 25},
};
// Position 66, ".", needs a run of its own because it stands at 652, while the run 58-65 would
// continue at 382 + 30 * 8 = 622. "^" and "1" are neighbours in the list but 60 apart, hence the
// run 67-68 with its wider step.
constexpr const char* kPx0420Legends[] = {
    "`", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "=", "\\", "BS",
    "Tab",
    "Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", "{", "}",
    "",
    "CapsLk",
    "A", "S", "D", "F", "G", "H", "J", "K", "L", ":", "\"",
    "Enter",
    "Shift",
    "Z", "X", "C", "V", "B", "N", "M", "<", ">", "?",
    "Shift",
    "Ctl",
    "Win",
    "Alt",
    "Space",
    "Alt", "Win", "Men", "Ctl", "<-", "v", "->", "0",
    ".",
    "^", "1",
    "2", "3",
    "CR",
    "4", "5", "6",
    "Del", "End", "PgD", "7", "8", "9",
    "+",
    "Ins", "Hom", "PgU", "Num", "/", "*", "-",
    "ESC", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "F13",
    "F14", "F15", "F16", "F17", "F18", "F19", "F20", "F21",
    "F22", "F23", "F24", "F25", "F26", "F27", "F28", "F29", "F30", "F31", "F32", "F33", "F34",
    "F35", "F36", "F37", "F38", "F39", "F40", "F41", "F42", "F43",
    "KeyLock",
};
// As on PX0410, positions 28 and 41 share one number, here 14.
constexpr int kPx0420KeyNumbers[] = {
    140, 76, 83, 80, 72, 73, 75, 94, 77, 87, 74, 93, 107, 81, 82,
    39,
    40, 43, 44, 45, 47, 53, 38, 51, 46, 54, 121, 42,
    14,
    3,
    12, 15, 7, 6, 4, 17, 2, 8, 5, 13, 18,
    14,
    85,
    104, 119, 116, 115, 114, 112, 122, 105, 124, 113,
    110,
    24,
    62,
    65,
    49,
    19, 10, 11, 118, 90, 64, 37, 1,
    52,
    69, 58,
    97, 57,
    34,
    63, 61, 98,
    41, 48, 50, 91, 89, 127,
    16,
    84, 86, 99, 71, 59, 106, 95,
    21, 26, 29, 30, 31, 22, 35, 20, 33, 23, 79, 36, 28, 27, 25, 32, 9, 117, 108, 96, 92, 137,
    129, 142, 134, 133, 132, 130, 136, 128, 138, 131, 0, 135, 143, 141, 139, 68, 56, 60, 67,
    102, 55, 109,
    160,
};

// MT0250 (type code 2016).
constexpr LayoutRun kMt0250Runs[] = {
    {0, 4, 95, 100, 40, 35, 30},
    {5, 6, 95, 300, 70, 45, 30},
    {7, 12, 95, 420, 40, 35, 30},
    {13, 26, 135, 100, 40, 35, 30},
    {27, 39, 175, 100, 40, 35, 30},
    {40, 52, 215, 100, 40, 35, 30},
    {53, 65, 255, 100, 40, 35, 30},
    {66, 66, 55, 100, 0, 75, 30},
};
// The top row takes three runs because M11 and M21 are wider: M21 starts at 300 + 70 = 370 and
// ends at 415, just before R11 at 420.
constexpr const char* kMt0250Legends[] = {
    "L11", "L21", "L31", "L41", "L51",
    "M11", "M21",
    "R11", "R21", "R31", "R41", "R51", "X11",
    "L12", "L22", "L32", "L42", "L52", "7", "8", "9", "R12", "R22", "R32", "R42", "R52", "X12",
    "L13", "L23", "L33", "L43", "L53", "4", "5", "6", "R13", "R23", "R33", "R43", "R53",
    "L14", "L24", "L34", "L44", "L54", "1", "2", "3", "R14", "R24", "R34", "R44", "R54",
    "L15", "L25", "L35", "L45", "L55", "0", "00", ".", "R15", "R25", "R35", "R45", "R55",
    "KeyLock",
};
// KeyLock, the last position, has number 113 here, not the 160 of the PC-style models.
constexpr int kMt0250KeyNumbers[] = {
    57, 58, 59, 60, 61,
    62, 55,
    54, 53, 52, 51, 50, 49,
    73, 74, 75, 76, 77, 78, 79, 71, 70, 69, 68, 67, 66, 65,
    89, 90, 91, 92, 93, 94, 95, 87, 86, 85, 84, 83, 82,
    105, 106, 107, 108, 109, 110, 111, 103, 102, 101, 100, 99, 98,
    121, 122, 123, 124, 125, 126, 127, 119, 118, 117, 116, 115, 114,
    113,
};

// MT0240 (type code 2017).
constexpr LayoutRun kMt0240Runs[] = {
    {0, 5, 130, 100, 93, 69, 30},
    {6, 16, 180, 100, 50, 35, 30},
};
// The six wide keys span nearly the same width as the eleven below: K06 runs from 100 + 93 * 5 =
// 565 to 634, K17 from 600 to 635. Up and down on this model rely on this ratio of about one to
// two.
constexpr const char* kMt0240Legends[] = {
    "K01", "K02", "K03", "K04", "K05", "K06",
    "K07", "K08", "K09", "K10", "K11", "K12", "K13", "K14", "K15", "K16", "K17",
};
constexpr int kMt0240KeyNumbers[] = {
    105, 106, 107, 108, 109, 110,
    121, 122, 123, 124, 125, 126, 127, 119, 118, 117, 116,
};

// MT0260 (type code 2019).
constexpr LayoutRun kMt0260Runs[] = {
    {0, 5, 130, 100, 50, 35, 30},
    {6, 16, 180, 100, 50, 35, 30},
    {17, 21, 130, 400, 50, 35, 30},
};
// K18-K22 continue the upper row to the right of K06, which ends at 385, with K18 starting at 400.
// The lower row K07-K17 comes between them in position order, so neighbours on screen need not be
// neighbours in the list.
constexpr const char* kMt0260Legends[] = {
    "K01", "K02", "K03", "K04", "K05", "K06",
    "K07", "K08", "K09", "K10", "K11", "K12", "K13", "K14", "K15", "K16", "K17",
    "K18", "K19", "K20", "K21", "K22",
};
// The first seventeen numbers equal those of MT0240; the last line belongs to the five added keys.
constexpr int kMt0260KeyNumbers[] = {
    105, 106, 107, 108, 109, 110,
    121, 122, 123, 124, 125, 126, 127, 119, 118, 117, 116,
    111, 103, 102, 101, 100,
};

// clang-format on

struct TableLayout {
  // These pointers refer to the constant arrays above, which live as long as the program, so
  // nothing is owned or freed. The array lengths are lost in the conversion, which leaves runCount
  // and positionCount as the only bounds.
  const LayoutRun* runs;
  std::size_t runCount;
  const char* const* legends;
  const int* keyNumbers;
  int positionCount;
};

// The runs must list every position once, in order, and nothing beyond the
// legends and key numbers.
template <std::size_t R>
constexpr bool RunsCoverPositions(const LayoutRun (&runs)[R], std::size_t positionCount) {
  // The first position not yet covered. After the run 0-14 it is 15, so a next run starting at 14
  // would overlap, one starting at 16 would leave a gap, and both are refused.
  int next = 0;
  for (const LayoutRun& run : runs) {
    if (run.first != next || run.last < run.first) {
      return false;
    }
    next = run.last + 1;
  }
  // The last run must end at the last index: PX0480's ends at 123, which makes next 124, the
  // number of its legends.
  return next == static_cast<int>(positionCount);
}

// One legend and one key number per position: the shared N makes a list of the
// wrong length a compile error.
template <std::size_t R, std::size_t N>
constexpr TableLayout MakeLayout(const LayoutRun (&runs)[R], const char* const (&legends)[N],
                                 const int (&keyNumbers)[N]) {
  // R and N are deduced from the arrays themselves, so the counts follow when a table grows or
  // shrinks.
  return {runs, R, legends, keyNumbers, static_cast<int>(N)};
}

// LayoutRect depends on these checks, as its search never tests run.first. A model added with
// tables needs its own line here.
static_assert(RunsCoverPositions(kPx0480Runs, std::size(kPx0480Legends)));
static_assert(RunsCoverPositions(kPx0410Runs, std::size(kPx0410Legends)));
static_assert(RunsCoverPositions(kPx0420Runs, std::size(kPx0420Legends)));
static_assert(RunsCoverPositions(kMt0250Runs, std::size(kMt0250Legends)));
static_assert(RunsCoverPositions(kMt0240Runs, std::size(kMt0240Legends)));
static_assert(RunsCoverPositions(kMt0260Runs, std::size(kMt0260Legends)));

constexpr TableLayout kPx0480Layout = MakeLayout(kPx0480Runs, kPx0480Legends, kPx0480KeyNumbers);
constexpr TableLayout kPx0410Layout = MakeLayout(kPx0410Runs, kPx0410Legends, kPx0410KeyNumbers);
constexpr TableLayout kPx0420Layout = MakeLayout(kPx0420Runs, kPx0420Legends, kPx0420KeyNumbers);
constexpr TableLayout kMt0250Layout = MakeLayout(kMt0250Runs, kMt0250Legends, kMt0250KeyNumbers);
constexpr TableLayout kMt0240Layout = MakeLayout(kMt0240Runs, kMt0240Legends, kMt0240KeyNumbers);
constexpr TableLayout kMt0260Layout = MakeLayout(kMt0260Runs, kMt0260Legends, kMt0260KeyNumbers);

// MT0230 is a plain grid: 22 columns of 8 keys, numbered down each column.
constexpr int kGridColumnHeight = 8;
// Column letters in LayoutLegend run from A to V with 22 columns; more than 26 would run past Z.
constexpr int kGridColumnCount = 22;
constexpr int kGridOrigin = 50;
// Used between left edges and between top edges alike; with keys of 25 it leaves 5 between
// neighbours.
constexpr int kGridPitch = 30;
constexpr int kGridKeySize = 25;

// MT0230 has no case here and would get PX0480's tables, so a caller must handle it first.
const TableLayout& TableLayoutFor(int typeCode) {
  switch (typeCode) {
    case kPx0410:
      return kPx0410Layout;
    case kPx0420:
      return kPx0420Layout;
    case kMt0250:
      return kMt0250Layout;
    case kMt0240:
      return kMt0240Layout;
    case kMt0260:
      return kMt0260Layout;
    default:
      return kPx0480Layout;
  }
}

bool InRange(int position, int count) {
  return position >= 0 && position < count;
}

}  // namespace

// The bound for the three functions below. It must equal the model's keyCount in kCatalogue,
// because arrow navigation checks positions against that count and then asks for rectangles here.
int LayoutPositionCount(int typeCode) {
  if (typeCode == kMt0230) {
    return kGridColumnHeight * kGridColumnCount;
  }
  return TableLayoutFor(typeCode).positionCount;
}

// Finds the run that holds the position and steps along it. On PX0480 position 18 falls into the
// run 16-27, so its left edge is 102 + 30 * 2 = 162 and its top 170.
KeyRect LayoutRect(int typeCode, int position) {
  if (!InRange(position, LayoutPositionCount(typeCode))) {
    // All zero: KeyRect::Contains is false for every point when the width is 0, so this rectangle
    // cannot be hit.
    return {};
  }
  if (typeCode == kMt0230) {
    // Positions run down a column before moving right: 10 is column 1, row 2, which gives left 50
    // + 30 = 80 and top 50 + 60 = 110.
    const int column = position / kGridColumnHeight;
    const int row = position % kGridColumnHeight;
    return {kGridOrigin + kGridPitch * column, kGridOrigin + kGridPitch * row, kGridKeySize,
            kGridKeySize};
  }
  const TableLayout& layout = TableLayoutFor(typeCode);
  for (std::size_t i = 0; i < layout.runCount; ++i) {
    const LayoutRun& run = layout.runs[i];
    // The runs ascend without gaps, so the first one that does not end before the position
    // contains it.
    if (position <= run.last) {
      return {run.left + run.step * (position - run.first), run.top, run.width, run.height};
    }
  }
  // Not reached for a position in range, since the runs cover them all.
  return {};
}

std::string LayoutLegend(int typeCode, int position) {
  if (!InRange(position, LayoutPositionCount(typeCode))) {
    return {};
  }
  if (typeCode == kMt0230) {
    // Position 10 gives "B3" and the last one, 175, gives "V8".
    const char column = static_cast<char>('A' + position / kGridColumnHeight);
    const char row = static_cast<char>('1' + position % kGridColumnHeight);
    // The braces make a string of these two characters; in parentheses the first would be taken as
    // a repeat count.
    return {column, row};
  }
  return TableLayoutFor(typeCode).legends[position];
}

int LayoutKeyNumber(int typeCode, int position) {
  if (!InRange(position, LayoutPositionCount(typeCode))) {
    // -1 and not 0, because 0 is the number of a real key, such as position 0 of MT0230.
    return -1;
  }
  if (typeCode == kMt0230) {
    // The grid's key numbers run down the columns just as its positions do.
    return position;
  }
  return TableLayoutFor(typeCode).keyNumbers[position];
}

}  // namespace zeph
