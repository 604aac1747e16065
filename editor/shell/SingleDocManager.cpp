#include "editor/shell/SingleDocManager.h"

#include <wx/filename.h>

#include "editor/shell/CZEPHDoc.h"
#include "texts/EditorTexts.h"
#include "texts/TextFormat.h"

wxString SingleDocManager::MakeNewDocumentName() {
  return wxString::FromUTF8(zeph::FormatText(zeph::kUntitled));
}

wxDocTemplate* SingleDocManager::FindTemplateForPath(const wxString& /*path*/) {
  const wxList& templates = GetTemplates();
  return templates.empty() ? nullptr : static_cast<wxDocTemplate*>(templates.GetFirst()->GetData());
}

CZEPHDoc* SingleDocManager::Document() {
  const wxList& documents = GetDocuments();
  return documents.empty() ? nullptr : static_cast<CZEPHDoc*>(documents.GetFirst()->GetData());
}

wxDocument* SingleDocManager::CreateDocument(const wxString& path, long flags) {
  if (CZEPHDoc* document = Document())
    return Reuse(*document, path, flags);
  // The first time the framework makes the document and its view, then runs
  // new or open; a failed open leaves no document.
  wxDocument* created = wxDocManager::CreateDocument(path, flags);
  if (created != nullptr)
    static_cast<CZEPHDoc*>(created)->InitialUpdate();
  return created;
}

wxDocument* SingleDocManager::Reuse(CZEPHDoc& document, const wxString& path, long flags) {
  const bool isNew = (flags & wxDOC_NEW) != 0;
  // Unsaved changes are asked about before a file is chosen.
  if (!document.OnSaveModified())
    return nullptr;
  wxString file = path;
  if (!isNew && file.empty()) {
    wxDocTemplate* templates[] = {FindTemplateForPath(file)};
    if (templates[0] == nullptr || SelectDocumentPath(templates, 1, file, flags) == nullptr)
      return nullptr;  // cancelled, or a file that does not exist
  }
  // The template that is open already and unchanged stays as it is; one
  // whose changes the user chose to drop is read again.
  if (!isNew && !document.IsModified() && document.GetDocumentSaved() &&
      wxFileName(file).SameAs(wxFileName(document.GetFilename())))
    return &document;
  if (isNew ? document.OnNewDocument() : document.OnOpenDocument(file)) {
    document.InitialUpdate();
    return &document;
  }
  // A file that could not be read in full has overwritten part of the
  // template: the editor goes on with a fresh one. A file that could not be
  // opened at all has left the template as it was.
  if (document.LastOpenStatus() == zeph::DocumentStatus::UnexpectedFormat &&
      document.OnNewDocument())
    document.InitialUpdate();
  return nullptr;
}
