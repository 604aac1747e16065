#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sheet/SheetGeometry.h"

namespace zeph {

enum class Paper { A4, Letter };
// What a key shows: its legend, or what it sends in the key text notation.
enum class SheetContent { Legend, Content };

// The standard key pitch of a keyboard, one key step in either direction.
constexpr double kDefaultPitchMm = 19.05;
// Below this the text no longer fits a key; above it the keys of a full
// keyboard no longer fit any page.
constexpr double kMinPitchMm = 10.0;
constexpr double kMaxPitchMm = 30.0;

struct SheetOptions {
  double pitchMm = kDefaultPitchMm;
  Paper paper = Paper::A4;
  bool landscape = false;
  SheetContent content = SheetContent::Legend;
};

// The sheet's width and height as printed: landscape turns the paper.
MmPoint PaperSize(Paper paper, bool landscape);
// The paper of a printer's page of this size: Letter within a few
// millimetres of its size, else A4; landscape when wider than high.
void TakePaperOfSize(double widthMm, double heightMm, SheetOptions& options);
// "a4" or "letter", any case.
std::optional<Paper> PaperFromName(std::string_view name);
// A pitch as typed ("19.05"): a number within the limits, else nothing.
std::optional<double> PitchFromText(std::string_view text);

}  // namespace zeph
