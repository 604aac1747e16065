/*
 * Turns a model's key map into printable pages: LayOutSheet scales each key's pixel rectangle to
 * millimetres, fits its text and spreads the keys over as many pages as the paper calls for. The
 * order matters: keys are built and size-checked in map coordinates, BandStarts and BandOf sort
 * them into columns and rows, Move shifts each to its place on paper, and only then does
 * AddCutMarks look at neighbours on the same page. Headers come last because they show the page
 * total.
 */
#include "sheet/SheetLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "models/KeyboardModel.h"
#include "sheet/DisplayText.h"

namespace zeph {
namespace {

// One key step of each model's map in the map's pixels: it becomes the pitch
// on paper. Models outside the catalogue are drawn as PX0480.
struct ModelStep {
  int typeCode;
  int stepPx;
};
constexpr std::array<ModelStep, 7> kModelSteps = {{
    {kPx0480, 30},
    {kPx0410, 30},
    {kPx0420, 30},
    {kMt0250, 40},
    {kMt0240, 50},
    {kMt0230, 30},
    {kMt0260, 50},
}};

constexpr double kMarginMm = 10;
constexpr double kHeaderBandMm = 10;
// At the standard pitch; everything below scales with the pitch.
constexpr double kTextPaddingMm = 1.0;
constexpr double kCutMarkGapMm = 0.3;
constexpr double kCutMarkLengthMm = 1.5;
constexpr TextSizes kLegendSizes{10, 6};
constexpr TextSizes kContentSizes{8, 5};
constexpr double kSmallestSizePt = 4;

int StepPx(int typeCode) {
  const int code = ModelForTypeCode(typeCode).typeCode;
  for (const ModelStep& step : kModelSteps)
    if (step.typeCode == code)
      return step.stepPx;
  return kModelSteps.front().stepPx;
}

bool HasEnterArm(int typeCode) {
  return ModelForTypeCode(typeCode).style == LayoutStyle::PcStyle;
}

MmRect Scaled(const KeyRect& r, double mmPerPx) {
  return {r.left * mmPerPx, r.top * mmPerPx, r.width * mmPerPx, r.height * mmPerPx};
}

std::vector<MmPoint> RectOutline(const MmRect& r) {
  return {{r.left, r.top}, {r.Right(), r.top}, {r.Right(), r.Bottom()}, {r.left, r.Bottom()}};
}

// The PC-style Enter key: its upper arm stands on the right end of its main
// part, the two drawn as one L.
std::vector<MmPoint> EnterOutline(const MmRect& arm, const MmRect& main) {
  // The points run clockwise, which the corner test in AddCutMarks relies on. The last one, where
  // the arm's left edge meets the main part's top, is the inner corner.
  return {{arm.left, arm.top},        {arm.Right(), arm.top}, {main.Right(), main.Bottom()},
          {main.left, main.Bottom()}, {main.left, main.top},  {arm.left, main.top}};
}

MmRect Bounds(const std::vector<MmPoint>& outline) {
  double left = outline.front().x, top = outline.front().y;
  double right = left, bottom = top;
  for (const MmPoint& p : outline) {
    left = std::min(left, p.x);
    top = std::min(top, p.y);
    right = std::max(right, p.x);
    bottom = std::max(bottom, p.y);
  }
  return {left, top, right - left, bottom - top};
}

// A negative amount grows the rectangle, as FreeRun uses it. A side shorter than twice the inset
// becomes 0 rather than negative.
MmRect Inset(const MmRect& r, double by) {
  return {r.left + by, r.top + by, std::max(0.0, r.width - 2 * by),
          std::max(0.0, r.height - 2 * by)};
}

void Move(SheetKey& key, double dx, double dy) {
  for (MmPoint& p : key.outline) {
    p.x += dx;
    p.y += dy;
  }
  key.frame.left += dx;
  key.frame.top += dy;
  key.textBox.left += dx;
  key.textBox.top += dy;
  for (PlacedText& line : key.text.lines) {
    line.baseline.x += dx;
    line.baseline.y += dy;
  }
}

// Where each band of keys starts along one axis, so that every key lies
// wholly within its band: a key that would cross the end of a band starts
// the next one.
std::vector<double> BandStarts(const std::vector<SheetKey>& keys, bool across, double room) {
  auto start = [&](const SheetKey& k) { return across ? k.frame.left : k.frame.top; };
  auto end = [&](const SheetKey& k) { return across ? k.frame.Right() : k.frame.Bottom(); };
  double first = start(keys.front());
  for (const SheetKey& k : keys)
    first = std::min(first, start(k));
  std::vector<double> starts{first};
  // With room for 190 mm and keys 19.05 mm wide from 0, the tenth key starts at 171.45 and ends at
  // 190.5, so the second band starts at 171.45. The loop ends because LayOutSheet has already
  // refused a key longer than the room: such a key would give its own start as the next one again
  // and again.
  for (;;) {
    const double limit = starts.back() + room;
    bool overflow = false;
    double next = 0;
    for (const SheetKey& k : keys) {
      if (start(k) >= starts.back() && end(k) > limit) {
        next = overflow ? std::min(next, start(k)) : start(k);
        overflow = true;
      }
    }
    if (!overflow)
      return starts;
    starts.push_back(next);
  }
}

// The starts ascend, so the last one not beyond the position wins; a key right at a start belongs
// to the band that begins there.
int BandOf(const std::vector<double>& starts, double at) {
  int band = 0;
  for (std::size_t i = 0; i < starts.size(); ++i)
    if (starts[i] <= at)
      band = static_cast<int>(i);
  return band;
}

// How far an axis-parallel mark may run from its start before it would
// touch another key.
double FreeRun(const MmPoint& from, double dx, double dy, double length,
               const std::vector<SheetKey>& keys, const SheetKey& own) {
  for (const SheetKey& other : keys) {
    if (&other == &own)
      continue;
    // Neighbours count as larger by a key line's width on each side, so a mark ends before their
    // drawn outline. A negative gap means the near edge is already behind the mark's start, and
    // that key sets no limit.
    const MmRect r = Inset(other.frame, -kKeyLineMm);
    if (dx != 0 && from.y > r.top && from.y < r.Bottom()) {
      const double gap = dx > 0 ? r.left - from.x : from.x - r.Right();
      if (gap >= 0)
        length = std::min(length, gap);
    }
    if (dy != 0 && from.x > r.left && from.x < r.Right()) {
      const double gap = dy > 0 ? r.top - from.y : from.y - r.Bottom();
      if (gap >= 0)
        length = std::min(length, gap);
    }
  }
  return length;
}

// Each outer corner of a key gets two marks that carry its edges on beyond
// it, stopping short of any neighbour.
void AddCutMarks(SheetPage& page, double scale) {
  const double gap = kCutMarkGapMm * scale;
  const double length = kCutMarkLengthMm * scale;
  for (const SheetKey& key : page.keys) {
    const std::size_t n = key.outline.size();
    for (std::size_t i = 0; i < n; ++i) {
      const MmPoint& prev = key.outline[(i + n - 1) % n];
      const MmPoint& at = key.outline[i];
      const MmPoint& next = key.outline[(i + 1) % n];
      const double inX = at.x - prev.x, inY = at.y - prev.y;
      const double outX = next.x - at.x, outY = next.y - at.y;
      // With y down and a clockwise outline, a right turn gives a positive product: at a top right
      // corner, in (18, 0) and out (0, 18) give 324. The Enter key's inner corner gives a negative
      // one.
      if (inX * outY - inY * outX <= 0)
        continue;  // an inner corner
      auto sign = [](double v) { return v > 0 ? 1.0 : v < 0 ? -1.0 : 0.0; };
      // One mark prolongs the incoming edge, the other runs back along the outgoing one: at a top
      // right corner they point right and up.
      const double directions[2][2] = {{sign(inX), sign(inY)}, {-sign(outX), -sign(outY)}};
      for (const auto& d : directions) {
        const MmPoint from{at.x + d[0] * gap, at.y + d[1] * gap};
        const double run = FreeRun(from, d[0], d[1], length, page.keys, key);
        if (run > kCutMarkLineMm)
          page.cutMarks.push_back({from, {from.x + d[0] * run, from.y + d[1] * run}});
      }
    }
  }
}

std::string Number(double mm) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", mm);
  return text;
}

}  // namespace

// The key number, not the position, picks the content text; a number beyond the texts gives an
// empty string. The position is not checked and must lie within the layout.
std::string KeyShows(const SheetSource& source, int position, SheetContent content) {
  const auto p = static_cast<std::size_t>(position);
  if (content == SheetContent::Legend)
    return LegendToUtf8(source.layout.legend[p]);
  const auto key = static_cast<std::size_t>(source.layout.keyNumber[p]);
  return key < source.texts.size() ? CodePage437ToUtf8(source.texts[key]) : std::string();
}

SheetResult LayOutSheet(const SheetSource& source, const SheetOptions& options,
                        const TextMeasure& measure) {
  SheetResult result;
  const double scale = options.pitchMm / kDefaultPitchMm;
  // At the standard pitch a 30 pixel step makes 0.635 mm per pixel, a 40 pixel step 0.47625.
  const double mmPerPx = options.pitchMm / StepPx(source.typeCode);
  const TextSizes nominal = options.content == SheetContent::Legend ? kLegendSizes : kContentSizes;
  // At a pitch of 10 mm the scale is about 0.525: key contents shrink to 4.2 pt, and their minimum
  // of 2.6 pt is raised to 4.
  const TextSizes sizes{nominal.fullPt * scale,
                        std::max(kSmallestSizePt, nominal.minimumPt * scale)};
  const KeyLayout& layout = source.layout;
  const bool arm = HasEnterArm(source.typeCode) && layout.keyCount > kEnterPosition;

  result.sheet.paper = PaperSize(options.paper, options.landscape);
  const MmPoint paper = result.sheet.paper;
  const MmRect area{kMarginMm, kMarginMm + kHeaderBandMm, paper.x - 2 * kMarginMm,
                    paper.y - 2 * kMarginMm - kHeaderBandMm};

  std::vector<SheetKey> keys;
  for (int p = 0; p < layout.keyCount; ++p) {
    // The arm is drawn as part of the Enter key's outline, so its position gets no key of its own.
    if (arm && p == kEnterArmPosition)
      continue;
    SheetKey key;
    key.position = p;
    key.keyNumber = layout.keyNumber[static_cast<std::size_t>(p)];
    const MmRect main = Scaled(layout.rect[static_cast<std::size_t>(p)], mmPerPx);
    key.outline = arm && p == kEnterPosition
                      ? EnterOutline(Scaled(layout.rect[kEnterArmPosition], mmPerPx), main)
                      : RectOutline(main);
    key.frame = Bounds(key.outline);
    key.textBox = Inset(main, kTextPaddingMm * scale);
    if (key.frame.width > area.width || key.frame.height > area.height) {
      result.error = "The key \"" + LegendToUtf8(layout.legend[static_cast<std::size_t>(p)]) +
                     "\" is " + Number(key.frame.width) + " mm by " + Number(key.frame.height) +
                     " mm at a pitch of " + Number(options.pitchMm) +
                     " mm and does not fit on a page with " + Number(area.width) + " mm by " +
                     Number(area.height) +
                     " mm of room: choose a smaller pitch, landscape or larger paper.";
      return result;
    }
    key.text = FitText(KeyShows(source, p, options.content), key.textBox, sizes, measure);
    keys.push_back(std::move(key));
  }
  // BandStarts reads the first key, so a layout without keys leaves here, with the paper set, no
  // pages and no error.
  if (keys.empty())
    return result;

  const std::vector<double> columns = BandStarts(keys, true, area.width);
  const std::vector<double> rows = BandStarts(keys, false, area.height);
  // One tile for each crossing of a row and a column, stored row by row: with 2 columns, row 1 and
  // column 0 is tile 2.
  std::vector<std::vector<SheetKey>> tiles(columns.size() * rows.size());
  for (SheetKey& key : keys) {
    const int column = BandOf(columns, key.frame.left);
    const int row = BandOf(rows, key.frame.top);
    Move(key, area.left - columns[static_cast<std::size_t>(column)],
         area.top - rows[static_cast<std::size_t>(row)]);
    tiles[static_cast<std::size_t>(row) * columns.size() + static_cast<std::size_t>(column)]
        .push_back(std::move(key));
  }
  // Tiles that no key fell into make no page, so the page numbers have no gaps.
  for (auto& tile : tiles) {
    if (tile.empty())
      continue;
    SheetPage page;
    page.keys = std::move(tile);
    AddCutMarks(page, scale);
    result.sheet.pages.push_back(std::move(page));
  }

  const std::size_t count = result.sheet.pages.size();
  const double baseline = kMarginMm + measure.AscentMm(kHeaderSizePt);
  for (std::size_t i = 0; i < count; ++i) {
    const std::string left = source.modelName + " \xC2\xB7 " + source.templateName;
    const std::string right =
        source.date + " \xC2\xB7 " + std::to_string(i + 1) + "/" + std::to_string(count);
    const double rightX = paper.x - kMarginMm - measure.WidthMm(right, kHeaderSizePt);
    result.sheet.pages[i].header = {{left, {kMarginMm, baseline}, kHeaderSizePt},
                                    {right, {rightX, baseline}, kHeaderSizePt}};
  }
  return result;
}

}  // namespace zeph
