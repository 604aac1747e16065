#include "sheet/TextFit.h"

#include <algorithm>
#include <cmath>

namespace zeph {
namespace {

constexpr double kSizeStepPt = 0.5;
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ')
      ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != ' ')
      ++i;
    if (i > start)
      words.emplace_back(text.substr(start, i - start));
  }
  return words;
}

// The text without its last character (a whole UTF-8 sequence).
void DropLastCharacter(std::string& text) {
  while (!text.empty()) {
    const auto last = static_cast<unsigned char>(text.back());
    text.pop_back();
    if ((last & 0xC0) != 0x80)
      break;
  }
}

class Fitter {
 public:
  Fitter(const MmRect& box, const TextMeasure& measure) : box_(box), measure_(measure) {}

  bool Fits(std::string_view line, double sizePt) const {
    return measure_.WidthMm(line, sizePt) <= box_.width;
  }
  double LineHeight(double sizePt) const {
    return measure_.AscentMm(sizePt) + measure_.DescentMm(sizePt);
  }

  // Words joined greedily into lines no wider than the box; a word wider
  // than the box stands on a line of its own.
  std::vector<std::string> Wrap(const std::vector<std::string>& words, double sizePt) const {
    std::vector<std::string> lines;
    for (const std::string& word : words) {
      if (!lines.empty()) {
        const std::string joined = lines.back() + " " + word;
        if (Fits(joined, sizePt)) {
          lines.back() = joined;
          continue;
        }
      }
      lines.push_back(word);
    }
    return lines;
  }

  // The longest start of the line that fits with an ellipsis after it.
  std::string CutToFit(std::string line, double sizePt) const {
    while (!line.empty() && !Fits(line + std::string(kEllipsis), sizePt))
      DropLastCharacter(line);
    return line + std::string(kEllipsis);
  }

  FittedText Place(const std::vector<std::string>& lines, double sizePt, Fitting fitting) const {
    FittedText fitted;
    fitted.fitting = fitting;
    const double lineHeight = LineHeight(sizePt);
    const double blockTop =
        box_.top + (box_.height - lineHeight * static_cast<double>(lines.size())) / 2;
    double baseline = blockTop + measure_.AscentMm(sizePt);
    for (const std::string& line : lines) {
      const double width = measure_.WidthMm(line, sizePt);
      fitted.lines.push_back({line, {box_.left + (box_.width - width) / 2, baseline}, sizePt});
      baseline += lineHeight;
    }
    return fitted;
  }

 private:
  MmRect box_;
  const TextMeasure& measure_;
};

}  // namespace

FittedText FitText(std::string_view text, const MmRect& box, const TextSizes& sizes,
                   const TextMeasure& measure) {
  const std::vector<std::string> words = Words(text);
  if (words.empty())
    return {};
  const Fitter fitter(box, measure);
  std::string line = words.front();
  for (std::size_t i = 1; i < words.size(); ++i)
    line += " " + words[i];

  // Shrinking, in steps from the full size down to the minimum itself.
  const int steps =
      std::max(0, static_cast<int>(std::floor((sizes.fullPt - sizes.minimumPt) / kSizeStepPt)));
  for (int step = 0; step <= steps + 1; ++step) {
    const double size = step <= steps ? sizes.fullPt - kSizeStepPt * step : sizes.minimumPt;
    if (fitter.LineHeight(size) <= box.height && fitter.Fits(line, size))
      return fitter.Place({line}, size, step == 0 ? Fitting::Whole : Fitting::Shrunk);
  }

  const double size = sizes.minimumPt;
  const double lineHeight = fitter.LineHeight(size);
  const auto room = static_cast<std::size_t>(std::max(0.0, std::floor(box.height / lineHeight)));
  std::vector<std::string> lines = fitter.Wrap(words, size);
  const bool allFit = std::all_of(lines.begin(), lines.end(),
                                  [&](const std::string& l) { return fitter.Fits(l, size); });
  if (allFit && lines.size() <= room)
    return fitter.Place(lines, size, Fitting::Wrapped);

  // Cut: the lines there is room for, each cut where it is too wide, and the
  // last one marked when lines were left out.
  const bool leftOut = lines.size() > room;
  lines.resize(std::min(lines.size(), room));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool last = i + 1 == lines.size();
    if (!fitter.Fits(lines[i], size) || (last && leftOut))
      lines[i] = fitter.CutToFit(lines[i], size);
  }
  // An ellipsis alone that still does not fit leaves the key without text.
  lines.erase(std::remove_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return !fitter.Fits(l, size); }),
              lines.end());
  return fitter.Place(lines, size, Fitting::Cut);
}

}  // namespace zeph
