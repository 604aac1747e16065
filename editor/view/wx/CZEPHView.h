#pragma once

#include <wx/docview.h>
#include <wx/font.h>

#include <memory>
#include <string>

#include "editor/view/wx/OemText.h"
#include "editor/view/wx/ViewPainter.h"
#include "editor/view/wx/ViewParts.h"

class ViewCanvas;

// The editor's view in the document framework: it paints the picture, hands
// the keys and clicks of its window on, and starts again when the document
// changes. Its window, the document and the messages are the shell's.
class CZEPHView final : public wxView {
 public:
  CZEPHView();
  ~CZEPHView() override;

  bool OnCreate(wxDocument* document, long flags) override;
  bool OnClose(bool deleteWindow) override;
  // Draws the whole picture at its fixed coordinates.
  void OnDraw(wxDC* dc) override;
  // A paint of the view's window, from the picture it keeps.
  void PaintWindow(wxDC& dc);
  // The document has new contents: back to the starting selection, repaint.
  void OnUpdate(wxView* sender, wxObject* hint = nullptr) override;
  // The caption: the document title, " - " and the window title.
  void OnChangeFilename() override;
  // After new or open: every key in ASCII Mode; the first time also the
  // keyboard detection.
  void OnInitialUpdate();

  // From the view's window.
  void OnKeyDown(wxKeyEvent& event) { parts_->keys.KeyDown(event); }
  void OnKeyUp(wxKeyEvent& event) { parts_->keys.KeyUp(event); }
  void OnLButtonDown(int x, int y) { editor_->OnLButtonDown(x, y); }

  void SwitchModel(int typeCode) { parts_->models.SwitchModel(typeCode); }
  // Ends a running keyboard transfer before another command takes the
  // template: a read is dropped, a write is reported as incomplete.
  void StopTransfer() { transfers_->Stop(); }

  // What the picture shows, for whoever checks it.
  const zeph::EditorView& Editor() const { return *editor_; }
  const zeph::EditorTransfers& Transfers() const { return *transfers_; }
  const std::string& PortName() const { return parts_->link.PortName(); }

 private:
  zeph::TemplateDocument& Template() const { return document_->Template(); }
  ViewScene Scene(const wxSize& client) const;

  wxFont viewFont_;
  OemText oem_;
  ViewPainter painter_;
  zeph::ViewDocument* document_ = nullptr;
  ViewCanvas* canvas_ = nullptr;  // the main frame's
  std::unique_ptr<ViewParts> parts_;
  // What the picture draws from, among the parts.
  zeph::EditorView* editor_ = nullptr;
  zeph::EditorTransfers* transfers_ = nullptr;

  wxDECLARE_DYNAMIC_CLASS(CZEPHView);
};
