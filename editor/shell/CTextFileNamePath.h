#pragma once

#include <wx/filedlg.h>

// The file dialog of "&Import Text Data" and "&Export Text Data", whose OK
// button reads "Import" or "Export". An existing file is replaced without a
// question. (The native chooser names a file that does not exist yet only in
// its save mode, so export uses that.)
class CTextFileNamePath final : public wxFileDialog {
 public:
  explicit CTextFileNamePath(bool exportFlag);

  bool ExportFlag() const { return exportFlag_; }
  // The OK button's text as the dialog shows it.
  wxString AcceptLabel() const;

 private:
  bool exportFlag_;
};
