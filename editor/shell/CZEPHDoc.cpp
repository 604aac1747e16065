#include "editor/shell/CZEPHDoc.h"

#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "editor/shell/CZEPHApp.h"
#include "editor/shell/TextConversion.h"
#include "editor/view/wx/CZEPHView.h"
#include "texts/EditorTexts.h"
#include "texts/TextFormat.h"

wxIMPLEMENT_DYNAMIC_CLASS(CZEPHDoc, wxDocument);

CZEPHDoc::CZEPHDoc()
    : core_(zeph::TemplateDocument::StoredTypeCode(wxGetApp().Settings()), PathBytes(wxGetCwd())) {
  Retitle(wxString::FromUTF8(core_.Title()));
  BindTextTemplateCommands();
  Bind(wxEVT_UPDATE_UI, &CZEPHDoc::OnUpdateSave, this, wxID_SAVE);
}

// Save stays available also when nothing changed since the last save.
void CZEPHDoc::OnUpdateSave(wxUpdateUIEvent& event) {
  event.Enable(true);
}

bool CZEPHDoc::OnNewDocument() {
  // The framework's part: no path, the title "Untitled".
  if (!wxDocument::OnNewDocument())
    return false;
  core_.NewTemplate();
  Retitle(GetTitle());
  return true;
}

bool CZEPHDoc::OnOpenDocument(const wxString& file) {
  const bool wasModified = IsModified();
  if (!DoOpenDocument(file)) {
    // A template that was not touched keeps its state.
    if (lastOpen_ != zeph::DocumentStatus::UnexpectedFormat)
      Modify(wasModified);
    return false;
  }
  SetFilename(file, false);
  SetDocumentSaved(true);
  Modify(false);
  Retitle(wxFileName(file).GetFullName());
  return true;
}

bool CZEPHDoc::DoOpenDocument(const wxString& file) {
  lastOpen_ = core_.Open(PathBytes(file), wxGetApp().Messages());
  return lastOpen_ == zeph::DocumentStatus::Ok;
}

bool CZEPHDoc::DoSaveDocument(const wxString& file) {
  // The core checks every key text before it touches the file.
  return core_.Save(PathBytes(file), wxGetApp().Messages()) == zeph::DocumentStatus::Ok;
}

bool CZEPHDoc::OnSaveDocument(const wxString& file) {
  if (!wxDocument::OnSaveDocument(file))
    return false;
  Retitle(wxFileName(file).GetFullName());
  return true;
}

// The toolkit skips the save of an unmodified template that has a file; a
// save here always builds and writes the image.
bool CZEPHDoc::Save() {
  if (GetFilename().empty() || !GetDocumentSaved())
    return SaveAs();
  return OnSaveDocument(GetFilename());
}

bool CZEPHDoc::OnSaveModified() {
  // The question is about the template as the user sees it: no transfer may
  // replace it behind the question, nor be abandoned half-way.
  StopTransfers();
  if (!IsModified())
    return true;
  // The template is named by its title: "Untitled", the file's name after a
  // load or save, or the title a text template command gave it.
  const int answer = wxMessageBox(
      wxString::FromUTF8(zeph::FormatText(zeph::kSaveChangesQuestion, {core_.Title()})),
      wxString::FromUTF8(zeph::FormatText(zeph::kEditorName)),
      wxYES_NO | wxCANCEL | wxICON_QUESTION);
  if (answer == wxYES)
    return Save();
  // The changes are dropped by whatever replaces or closes the template; a
  // load that then fails keeps them, still marked as modified.
  return answer == wxNO;
}

void CZEPHDoc::Modify(bool modified) {
  core_.SetModified(modified);
}

void CZEPHDoc::SwitchModel(int typeCode) {
  core_.SwitchModel(typeCode, wxGetApp().Settings());
  Retitle(wxString::FromUTF8(core_.Title()));
}

void CZEPHDoc::LoadModelTables() {
  core_.LoadModelTables();
  Retitle(wxString::FromUTF8(core_.Title()));
}

void CZEPHDoc::Retitle(const wxString& title) {
  core_.SetTitle(title.utf8_string());
  for (wxList::compatibility_iterator node = GetViews().GetFirst(); node; node = node->GetNext())
    static_cast<wxView*>(node->GetData())->OnChangeFilename();
}

void CZEPHDoc::StopTransfers() {
  for (wxList::compatibility_iterator node = GetViews().GetFirst(); node; node = node->GetNext())
    static_cast<CZEPHView*>(node->GetData())->StopTransfer();
}

void CZEPHDoc::InitialUpdate() {
  for (wxList::compatibility_iterator node = GetViews().GetFirst(); node; node = node->GetNext())
    static_cast<CZEPHView*>(node->GetData())->OnInitialUpdate();
}
