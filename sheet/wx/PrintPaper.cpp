/*
 * Looks the paper's identifier up in a fixed list and sets only the paper and the orientation,
 * leaving the other options as they came. An identifier not listed, such as wxPAPER_NONE, gives
 * A4.
 */
#include "sheet/wx/PrintPaper.h"

#include <algorithm>
#include <iterator>

namespace zeph {

namespace {

constexpr wxPaperSize kLetterPapers[] = {
    wxPAPER_LETTER,
    wxPAPER_LETTERSMALL,
    wxPAPER_LETTER_EXTRA,
    wxPAPER_LETTER_TRANSVERSE,
    wxPAPER_LETTER_EXTRA_TRANSVERSE,
    wxPAPER_LETTER_PLUS,
    wxPAPER_LETTER_ROTATED,
};

}  // namespace

void TakePaper(const wxPrintData& data, SheetOptions& options) {
  const bool letter = std::find(std::begin(kLetterPapers), std::end(kLetterPapers),
                                data.GetPaperId()) != std::end(kLetterPapers);
  options.paper = letter ? Paper::Letter : Paper::A4;
  options.landscape = data.GetOrientation() == wxLANDSCAPE;
}

}  // namespace zeph
