#pragma once

#include <wx/docview.h>

#include "document/TemplateDocument.h"
#include "editor/view/ViewDocument.h"

// The editor's document: the toolkit's document around the one template. It
// carries the file operations and the text template commands; the template
// itself, its edits and their history, its checks, its files, its modified
// flag and its title are the core's.
class CZEPHDoc final : public wxDocument, public zeph::ViewDocument {
 public:
  // Restores the remembered model from the settings and loads its tables; the
  // start-up directory is the current directory now.
  CZEPHDoc();

  zeph::TemplateDocument& Core() { return core_; }
  const zeph::TemplateDocument& Core() const { return core_; }

  // The modified flag is the core's, so its own edits count as well.
  bool IsModified() const override { return core_.Modified(); }
  void Modify(bool modified) override;
  // The title is the core's too.
  wxString GetUserReadableName() const override { return wxString::FromUTF8(core_.Title()); }

  // zeph::ViewDocument
  zeph::TemplateDocument& Template() override { return core_; }
  void SwitchModel(int typeCode) override;

  // Framework operations.
  bool OnNewDocument() override;
  bool OnOpenDocument(const wxString& file) override;
  bool OnSaveDocument(const wxString& file) override;
  // Writes the file every time, also when the modified flag is clear.
  bool Save() override;
  // "Save changes to %1?" with Yes, No and Cancel. A running keyboard
  // transfer is stopped first. No leaves the modified flag as it is: the
  // command that asked clears it once it has replaced the template.
  bool OnSaveModified() override;
  zeph::DocumentStatus LastOpenStatus() const { return lastOpen_; }

  // The model's tables, and the title "Template : " and the model name.
  void LoadModelTables() override;
  // Sets the template's title; the main window's caption follows.
  void Retitle(const wxString& title);
  // The views' first update after the document got new contents.
  void InitialUpdate();
  // Stops a running keyboard transfer and says so, before a command that
  // replaces or closes the template goes on.
  void StopTransfers();

 protected:
  bool DoSaveDocument(const wxString& file) override;
  bool DoOpenDocument(const wxString& file) override;

 private:
  // Text templates.
  void BindTextTemplateCommands();
  void OnExportTextData(wxCommandEvent& event);
  void OnImportTextData(wxCommandEvent& event);
  void OnLoadDefault(wxCommandEvent& event);
  void RetitleWithModel(const wxString& fileName);
  void OnUpdateSave(wxUpdateUIEvent& event);

  zeph::TemplateDocument core_;
  zeph::DocumentStatus lastOpen_ = zeph::DocumentStatus::Ok;

  wxDECLARE_DYNAMIC_CLASS(CZEPHDoc);
};
