// The document's text template commands: export, import and the model's
// default text template.

#include "editor/shell/CTextFileNamePath.h"
#include "editor/shell/CZEPHApp.h"
#include "editor/shell/CZEPHDoc.h"
#include "editor/shell/ShellCommands.h"
#include "editor/shell/TextConversion.h"
#include "platform/ProgramPath.h"
#include "platform/SystemFolders.h"
#include "texts/EditorTexts.h"
#include "texts/TextFormat.h"
#include "texttemplates/DefaultTextTemplateSearch.h"
#include "texttemplates/TextTemplate.h"

void CZEPHDoc::BindTextTemplateCommands() {
  Bind(wxEVT_MENU, &CZEPHDoc::OnExportTextData, this, ToWxId(shellcmd::kExportTextData));
  Bind(wxEVT_MENU, &CZEPHDoc::OnImportTextData, this, ToWxId(shellcmd::kImportTextData));
  Bind(wxEVT_MENU, &CZEPHDoc::OnLoadDefault, this, ToWxId(shellcmd::kLoadDefault));
}

void CZEPHDoc::OnExportTextData(wxCommandEvent& /*event*/) {
  CTextFileNamePath dialog(true);
  wxString chosen;
  if (dialog.ShowModal() == wxID_OK) {
    chosen = dialog.GetFilename();
    zeph::ExportTextTemplate(PathBytes(dialog.GetPath()), core_.Layout(), core_.Texts(),
                             wxGetApp().Messages());
  }
  RetitleWithModel(chosen);
}

void CZEPHDoc::OnImportTextData(wxCommandEvent& /*event*/) {
  CTextFileNamePath dialog(false);
  wxString chosen;
  if (dialog.ShowModal() == wxID_OK) {
    chosen = dialog.GetFilename();
    core_.ImportTextTemplate(PathBytes(dialog.GetPath()), zeph::EditKind::ImportTextData,
                             wxGetApp().Messages());
    UpdateAllViews();
  }
  RetitleWithModel(chosen);
}

void CZEPHDoc::OnLoadDefault(wxCommandEvent& /*event*/) {
  // The folder the editor started in comes first; a menu-started editor starts
  // in the user's home, so the installed defaults follow.
  const std::string path = zeph::LocateDefaultTextTemplate(
      core_.WorkDir(), core_.TypeCode(),
      zeph::DefaultTextTemplateDataFolders(zeph::ProgramPath(), zeph::SystemDataFolders()));
  core_.ImportTextTemplate(path, zeph::EditKind::LoadDefault, wxGetApp().Messages());
  UpdateAllViews();
}

// Cancelling the dialog leaves the file name empty.
void CZEPHDoc::RetitleWithModel(const wxString& fileName) {
  Retitle(wxString::FromUTF8(zeph::FormatText(zeph::kTextTemplateDocumentTitle,
                                              {fileName.utf8_string(), core_.ModelName()})));
}
