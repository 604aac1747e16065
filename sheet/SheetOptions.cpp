#include "sheet/SheetOptions.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace zeph {

MmPoint PaperSize(Paper paper, bool landscape) {
  const MmPoint portrait = paper == Paper::Letter ? MmPoint{215.9, 279.4} : MmPoint{210.0, 297.0};
  return landscape ? MmPoint{portrait.y, portrait.x} : portrait;
}

void TakePaperOfSize(double widthMm, double heightMm, SheetOptions& options) {
  // A printer reports whole millimetres: Letter's 215.9 by 279.4 comes as
  // 215 or 216 by 279.
  constexpr double kTolerance = 3;
  const MmPoint letter = PaperSize(Paper::Letter, false);
  const double shortSide = std::min(widthMm, heightMm);
  const double longSide = std::max(widthMm, heightMm);
  const bool isLetter =
      std::abs(shortSide - letter.x) < kTolerance && std::abs(longSide - letter.y) < kTolerance;
  options.paper = isLetter ? Paper::Letter : Paper::A4;
  options.landscape = widthMm > heightMm;
}

std::optional<Paper> PaperFromName(std::string_view name) {
  std::string lower;
  for (const char c : name)
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "a4")
    return Paper::A4;
  if (lower == "letter")
    return Paper::Letter;
  return std::nullopt;
}

std::optional<double> PitchFromText(std::string_view text) {
  // Digits with at most one decimal point: no sign, exponent or locale comma,
  // so a script's "19,05" or "1e1" is refused rather than read differently.
  bool point = false;
  bool digit = false;
  for (const char c : text) {
    if (c == '.' && !point) {
      point = true;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      digit = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digit)
    return std::nullopt;
  const double pitch = std::strtod(std::string(text).c_str(), nullptr);
  if (!std::isfinite(pitch) || pitch < kMinPitchMm || pitch > kMaxPitchMm)
    return std::nullopt;
  return pitch;
}

}  // namespace zeph
