/*
 * Lays out a legend sheet for the context it is printed on, then draws it page by page.
 * OnPreparePrinting has to run first: it settles the paper, maps the context and fills result_,
 * from which the page range and the pages themselves are taken.
 */
#include "sheet/wx/LegendPrintout.h"

#include <utility>

#include "sheet/wx/SheetPageDrawer.h"
#include "sheet/wx/WxTextMeasure.h"

namespace zeph {

LegendPrintout::LegendPrintout(const wxString& title, SheetSource source,
                               const SheetOptions& options)
    : wxPrintout(title), source_(std::move(source)), options_(options) {}

WxSheetScale LegendPrintout::MapToPaper() {
  const wxRect paper = GetPaperRectPixels();
  FitThisSizeToPaper(paper.GetSize());
  WxSheetScale scale;
  int ppiX = 0;
  int ppiY = 0;
  GetPPIPrinter(&ppiX, &ppiY);
  // At 600 dots per inch this is 600 / 25.4, about 23.6 units per millimetre.
  if (ppiX > 0) {
    scale.unitsPerMm = ppiX / kMmPerInch;
  } else {
    // Without a resolution the paper's pixels over its width in millimetres.
    scale.unitsPerMm = paper.width / PaperSize(options_.paper, options_.landscape).x;
  }
  int screenX = 0;
  int screenY = 0;
  GetPPIScreen(&screenX, &screenY);
  if (screenX > 0)
    scale.screenPpi = screenX;
  // Read after the fitting above, because logical coordinates depend on the scale and origin it
  // sets.
  scale.origin = GetLogicalPaperRect().GetTopLeft();
  return scale;
}

void LegendPrintout::OnPreparePrinting() {
  // The paper as the print dialog settled it, which may differ from the one
  // chosen in Page Setup; the preview's is Page Setup's.
  int widthMm = 0;
  int heightMm = 0;
  GetPageSizeMM(&widthMm, &heightMm);
  if (widthMm > 0 && heightMm > 0)
    TakePaperOfSize(widthMm, heightMm, options_);
  // Follows the choice of paper, since without a resolution the scale is worked out from options_.
  const WxSheetScale scale = MapToPaper();
  const WxTextMeasure measure(*GetDC(), scale);
  result_ = LayOutSheet(source_, options_, measure);
}

void LegendPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
  const int pages = static_cast<int>(result_.sheet.pages.size());
  *minPage = 1;
  *maxPage = pages;
  *pageFrom = 1;
  *pageTo = pages;
}

bool LegendPrintout::HasPage(int page) {
  return page >= 1 && page <= static_cast<int>(result_.sheet.pages.size());
}

bool LegendPrintout::OnPrintPage(int page) {
  if (!HasPage(page))
    return false;
  // The mapping belongs to the context, so it is set again for each page. Pages count from 1, the
  // vector from 0.
  DrawSheetPage(*GetDC(), result_.sheet.pages[static_cast<std::size_t>(page - 1)], MapToPaper());
  return true;
}

}  // namespace zeph
