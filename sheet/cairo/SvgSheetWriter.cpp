#include "sheet/cairo/SvgSheetWriter.h"

#include <cstdio>
#include <string_view>

#include "sheet/SheetGeometry.h"

// Written here rather than by Cairo's SVG surface, which turns text into glyph
// outlines and groups nothing by key.
namespace zeph {
namespace {

// A length for the document: millimetres to a thousandth, no exponent.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  std::string number(text);
  number.erase(number.find_last_not_of('0') + 1);
  if (number.back() == '.')
    number.pop_back();
  return number == "-0" ? "0" : number;
}

// Text as XML character data or an attribute's value. Control characters
// other than the tab have no place in XML 1.0 and are left out.
std::string Escaped(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t')
          escaped += c;
    }
  }
  return escaped;
}

void WriteText(std::string& svg, const PlacedText& placed) {
  svg += "<text x=\"" + Number(placed.baseline.x) + "\" y=\"" + Number(placed.baseline.y) +
         "\" font-size=\"" + Number(placed.sizePt * kMmPerPoint) + "\">" + Escaped(placed.text) +
         "</text>\n";
}

void WriteKey(std::string& svg, const SheetKey& key) {
  svg += "<g class=\"key\" id=\"key-" + std::to_string(key.position) + "\" data-key-number=\"" +
         std::to_string(key.keyNumber) + "\">\n<polygon points=\"";
  for (std::size_t i = 0; i < key.outline.size(); ++i) {
    if (i > 0)
      svg += ' ';
    svg += Number(key.outline[i].x) + ',' + Number(key.outline[i].y);
  }
  svg += "\"/>\n";
  for (const PlacedText& line : key.text.lines)
    WriteText(svg, line);
  svg += "</g>\n";
}

void WritePage(std::string& svg, const SheetPage& page, double top, const MmPoint& paper) {
  svg += "<g class=\"page\" transform=\"translate(0 " + Number(top) + ")\">\n";
  svg += "<rect class=\"paper\" width=\"" + Number(paper.x) + "\" height=\"" + Number(paper.y) +
         "\" fill=\"white\" stroke=\"none\"/>\n";
  for (const PlacedText& line : page.header)
    WriteText(svg, line);
  svg += "<g class=\"keys\" fill=\"none\" stroke=\"black\" stroke-width=\"" + Number(kKeyLineMm) +
         "\" stroke-linejoin=\"miter\">\n";
  for (const SheetKey& key : page.keys)
    WriteKey(svg, key);
  svg += "</g>\n<g class=\"cut-marks\" stroke=\"black\" stroke-width=\"" + Number(kCutMarkLineMm) +
         "\">\n";
  for (const CutMark& mark : page.cutMarks) {
    svg += "<line x1=\"" + Number(mark.from.x) + "\" y1=\"" + Number(mark.from.y) + "\" x2=\"" +
           Number(mark.to.x) + "\" y2=\"" + Number(mark.to.y) + "\"/>\n";
  }
  svg += "</g>\n</g>\n";
}

}  // namespace

std::string WriteSvgSheet(const LegendSheet& sheet) {
  const double height = sheet.paper.y * static_cast<double>(sheet.pages.size());
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
         Number(sheet.paper.x) + "mm\" height=\"" + Number(height) + "mm\" viewBox=\"0 0 " +
         Number(sheet.paper.x) + ' ' + Number(height) + "\">\n";
  // Text is black and unstroked wherever it stands; the keys' group strokes.
  svg += "<style>text { fill: black; stroke: none; white-space: pre; }</style>\n";
  svg += "<g font-family=\"" + Escaped(kSheetFontFamily) + "\" xml:space=\"preserve\">\n";
  for (std::size_t k = 0; k < sheet.pages.size(); ++k)
    WritePage(svg, sheet.pages[k], sheet.paper.y * static_cast<double>(k), sheet.paper);
  svg += "</g>\n</svg>\n";
  return svg;
}

}  // namespace zeph
