#pragma once

#include <wx/cmndata.h>
#include <wx/frame.h>

#include <optional>

#include "sheet/SheetLayout.h"
#include "sheet/SheetOptions.h"

// The Template menu's legend sheet commands on the main window: the system's
// print dialog, the print preview and the page setup. The paper and the
// orientation chosen in Page Setup are kept for the program's life and used
// by both print and preview; the first paper is A4.
class LegendPrinting {
 public:
  explicit LegendPrinting(wxFrame& frame);

  // The sheet's paper and orientation as now chosen.
  zeph::SheetOptions Options();

 private:
  void OnPrint(wxCommandEvent& event);
  void OnPreview(wxCommandEvent& event);
  void OnPageSetup(wxCommandEvent& event);

  // The open template's sheet source, when a template is open.
  std::optional<zeph::SheetSource> Source() const;
  wxString JobTitle() const;
  // The layout's error, shown, when the keys do not fit the paper at the
  // pitch; false when nothing is to be printed.
  bool Fits(const zeph::SheetSource& source, const zeph::SheetOptions& options);

  wxFrame& frame_;
  wxPrintDialogData print_;
  wxPageSetupDialogData pageSetup_;
};
