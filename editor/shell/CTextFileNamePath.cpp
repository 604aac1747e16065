#include "editor/shell/CTextFileNamePath.h"

#include "editor/shell/NativeDialogButton.h"
#include "texts/EditorTexts.h"
#include "texts/TextFormat.h"

namespace {

wxString DialogText(std::string_view text) {
  return wxString::FromUTF8(zeph::FormatText(text));
}

}  // namespace

CTextFileNamePath::CTextFileNamePath(bool exportFlag)
    // The open mode shows the pattern in its name box; the save mode would
    // take it for the name of a new file.
    : wxFileDialog(nullptr, DialogText(zeph::kTextFileDialogTitle), wxEmptyString,
                   exportFlag ? wxString() : DialogText(zeph::kTextFileInitialName),
                   DialogText(zeph::kTextFileFilter), exportFlag ? wxFD_SAVE : wxFD_OPEN),
      exportFlag_(exportFlag) {
  SetAcceptLabel(*this, DialogText(exportFlag_ ? zeph::kExportButton : zeph::kImportButton));
}

wxString CTextFileNamePath::AcceptLabel() const {
  return GetAcceptLabel(*this);
}
