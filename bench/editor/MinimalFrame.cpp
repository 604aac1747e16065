#include "bench/editor/MinimalFrame.h"

#include <wx/dcbuffer.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/xrc/xmlres.h>

#include <array>

#include "editor/shell/AppResources.h"
#include "editor/shell/ShellCommands.h"
#include "editor/view/wx/ViewCanvas.h"
#include "texts/EditorTexts.h"
#include "texts/TextFormat.h"

// Generated from resources/zeph/zeph.xrc, part of the editor's library.
void InitZephResources();

namespace zeph::bench {
namespace {

// The editor's status bar: the message pane and three lock key indicators.
constexpr std::array<const char*, 3> kIndicators = {"CAP", "NUM", "SCRL"};
constexpr int kIndicatorPadding = 12;

bool CreateStatusPanes(wxFrame& frame) {
  constexpr int kPanes = 1 + static_cast<int>(kIndicators.size());
  wxStatusBar* statusBar = frame.CreateStatusBar(kPanes);
  if (statusBar == nullptr)
    return false;
  int widths[kPanes] = {-1};
  for (std::size_t i = 0; i < kIndicators.size(); ++i)
    widths[i + 1] = statusBar->GetTextExtent(kIndicators[i]).x + kIndicatorPadding;
  statusBar->SetStatusWidths(kPanes, widths);
  frame.SetStatusText(wxString::FromUTF8(zeph::FormatText(zeph::kIdleStatus)), 0);
  return true;
}

}  // namespace

MinimalClientArea::MinimalClientArea(wxWindow* parent)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &MinimalClientArea::OnPaint, this);
}

void MinimalClientArea::OnPaint(wxPaintEvent& /*event*/) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(*wxLIGHT_GREY_BRUSH);
  dc.Clear();
}

bool MinimalFrameApp::OnInit() {
  // The toolbar's images are XPM files.
  wxInitAllImageHandlers();
  // The resources name their commands by the editor's numbers.
  RegisterCommandIds();
  wxXmlResource::Get()->InitAllHandlers();
  InitZephResources();

  auto* frame =
      new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8(zeph::FormatText(zeph::kWindowTitle)));
  wxMenuBar* menu = wxXmlResource::Get()->LoadMenuBar(appresource::kMenuResource);
  if (menu == nullptr) {
    frame->Destroy();
    return false;
  }
  frame->SetMenuBar(menu);
  // The resource's toolbar attaches itself to the frame.
  if (wxXmlResource::Get()->LoadToolBar(frame, appresource::kToolBarResource) == nullptr ||
      !CreateStatusPanes(*frame)) {
    frame->Destroy();
    return false;
  }
  new MinimalClientArea(frame);  // a child window, owned by the frame
  frame->SetClientSize(ViewCanvas::PictureSize());
  SetTopWindow(frame);
  frame->Maximize();
  frame->Show();
  return true;
}

}  // namespace zeph::bench
