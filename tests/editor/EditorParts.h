#pragma once

#include <wx/app.h>

#include <string>
#include <vector>

#include "editor/shell/CMainFrame.h"
#include "editor/shell/CZEPHApp.h"
#include "editor/shell/CZEPHDoc.h"
#include "editor/shell/SingleDocManager.h"
#include "editor/view/wx/CZEPHView.h"
#include "tests/support/RecordingSink.h"

// The parts of the editor running in this process, for the tests and the
// benchmarks that drive it.
namespace zeph::test {

inline CMainFrame& Frame() {
  return *static_cast<CMainFrame*>(wxTheApp->GetTopWindow());
}
inline CZEPHDoc& Doc() {
  return *wxGetApp().DocManager().Document();
}
inline CZEPHView& View() {
  return *static_cast<CZEPHView*>(Doc().GetFirstView());
}
inline TemplateDocument& Template() {
  return Doc().Core();
}
// Every message box the editor showed, in order (recorded instead of shown).
inline std::vector<std::string>& Shown() {
  return dynamic_cast<RecordingSink&>(wxGetApp().Messages()).shown;
}

// Closes the editor without a question: what was edited is dropped.
inline void CloseEditor() {
  if (wxWindow* frame = wxTheApp->GetTopWindow()) {
    Doc().Modify(false);
    wxGetApp().DocManager().CloseDocuments(true);
    frame->Destroy();
  }
  wxTheApp->ProcessPendingEvents();
}

}  // namespace zeph::test
