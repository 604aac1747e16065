#pragma once

#include <wx/cmndata.h>

#include "sheet/SheetOptions.h"

namespace zeph {

// The sheet's paper and orientation from the toolkit's print data: its Letter
// papers (and their variants) are Letter, every other paper A4; landscape
// turns the paper.
void TakePaper(const wxPrintData& data, SheetOptions& options);

}  // namespace zeph
