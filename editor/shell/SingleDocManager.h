#pragma once

#include <wx/docview.h>

class CZEPHDoc;

// The single-document framework: one document and one view for the program's
// whole life. New and open reuse them: the framework asks to save changes,
// runs the document's new or open step and then the views' initial update.
class SingleDocManager final : public wxDocManager {
 public:
  wxDocument* CreateDocument(const wxString& path, long flags = 0) override;
  // "Untitled".
  wxString MakeNewDocumentName() override;
  // Every file is a template file: there is one document template.
  wxDocTemplate* FindTemplateForPath(const wxString& path) override;

  // The open document; null before the first one is made.
  CZEPHDoc* Document();

 private:
  wxDocument* Reuse(CZEPHDoc& document, const wxString& path, long flags);
};
