#pragma once

#include <wx/print.h>

#include <string>

#include "sheet/SheetLayout.h"
#include "sheet/SheetOptions.h"
#include "sheet/wx/WxSheetScale.h"

namespace zeph {

// A legend sheet for the toolkit's printing framework, printed or previewed.
// The sheet is laid out once the framework hands over the printer's (or the
// preview's) context, with that context's fonts at the printer's resolution;
// each page is then drawn with the paper's top left corner at millimetre 0.
class LegendPrintout final : public wxPrintout {
 public:
  LegendPrintout(const wxString& title, SheetSource source, const SheetOptions& options);

  void OnPreparePrinting() override;
  void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
  bool HasPage(int page) override;
  bool OnPrintPage(int page) override;

  // The sheet once prepared, or why there is none.
  const SheetResult& Result() const { return result_; }

 private:
  // Maps the context so that one logical unit is one printer pixel and
  // logical 0,0 the paper's corner, and says so in millimetres.
  WxSheetScale MapToPaper();

  SheetSource source_;
  SheetOptions options_;
  SheetResult result_;
};

}  // namespace zeph
