#include "editor/shell/CTextFileNamePath.h"

#include "editor/shell/NativeDialogButton.h"

namespace {

constexpr const char* kTitle = "Text File Template Import/Export";
constexpr const char* kFilter = "Text file template(*.txt)|*.txt";
// Shown in the name box where the dialog has one for a pattern; the save mode
// would take it for the name of a new file.
constexpr const char* kInitialName = "*.txt";

}  // namespace

CTextFileNamePath::CTextFileNamePath(bool exportFlag)
    : wxFileDialog(nullptr, kTitle, wxEmptyString, exportFlag ? "" : kInitialName, kFilter,
                   exportFlag ? wxFD_SAVE : wxFD_OPEN),
      exportFlag_(exportFlag) {
  SetAcceptLabel(*this, exportFlag_ ? "Export" : "Import");
}

wxString CTextFileNamePath::AcceptLabel() const {
  return GetAcceptLabel(*this);
}
