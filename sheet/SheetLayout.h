#pragma once

#include <string>
#include <vector>

#include "models/KeyLayout.h"
#include "sheet/SheetGeometry.h"
#include "sheet/SheetOptions.h"
#include "sheet/TextFit.h"
#include "sheet/TextMeasure.h"
#include "template/KeyCodec.h"

namespace zeph {

// What a sheet is made of: a model's layout with its legends (the model's
// own, or those of a text template), the key texts, and the header's words.
struct SheetSource {
  int typeCode = 0;
  std::string modelName;
  std::string templateName;
  std::string date;
  KeyLayout layout;
  KeyTexts texts;
};

// One key at its physical size: its outline (a closed polygon, clockwise
// from the top left corner: four points, or six for the L-shaped Enter key),
// the box around it, and its text.
struct SheetKey {
  int position = 0;
  int keyNumber = 0;
  std::vector<MmPoint> outline;
  MmRect frame;
  MmRect textBox;
  FittedText text;
};

struct CutMark {
  MmPoint from;
  MmPoint to;
};

struct SheetPage {
  std::vector<PlacedText> header;
  std::vector<SheetKey> keys;
  std::vector<CutMark> cutMarks;
};

struct LegendSheet {
  MmPoint paper;  // width and height as printed
  std::vector<SheetPage> pages;
};

// The sheet, or why there is none.
struct SheetResult {
  LegendSheet sheet;
  std::string error;  // empty when the sheet was laid out
};

// Lays the keys out at the pitch, in the map's arrangement, over as many
// pages as they need; a key is never split between pages.
SheetResult LayOutSheet(const SheetSource& source, const SheetOptions& options,
                        const TextMeasure& measure);

// The text a key shows: its legend, or its content as the map shows key
// text bytes; as UTF-8.
std::string KeyShows(const SheetSource& source, int position, SheetContent content);

// Line widths the sheet draws with, and the header's text size.
constexpr double kKeyLineMm = 0.2;
constexpr double kCutMarkLineMm = 0.1;
constexpr double kHeaderSizePt = 9;
// The font family every drawer asks for.
constexpr const char* kSheetFontFamily = "DejaVu Sans";

}  // namespace zeph
