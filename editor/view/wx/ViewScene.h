#pragma once

#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <string>

#include "editor/view/wx/MapScene.h"

class OemText;

namespace zeph {
class EditorTransfers;
class EditorView;
class TemplateDocument;
}  // namespace zeph

// Everything the view's picture shows that can change, as values: the texts
// of the key information area, the content box and its caret, the hint, the
// port, the wrong-word line, the transfer status and the map. The picture is
// drawn from this alone, so two equal scenes are the same pixels.
struct ViewScene {
  wxSize client;
  wxFont font;
  wxString keyName;
  wxString entryMode;
  wxString spaceLeft;
  wxString contentLine;
  int caretColumn = 0;
  wxString usageHint;
  wxString portName;
  bool wrongWord = false;
  enum class Transfer { None, Reading, Writing } transfer = Transfer::None;
  // The percentage of the last package moved; none shown at 0.
  int percent = 0;
  MapScene map;
};

// The scene of the editor as it stands, for a client area of the size given.
// Counting the space left marks every key of the document blank or not, as
// the map shows them.
ViewScene SceneOf(zeph::TemplateDocument& document, const zeph::EditorView& editor,
                  const zeph::EditorTransfers& transfers, const std::string& portName,
                  const wxFont& font, const OemText& oem, const wxSize& client);

bool operator==(const ViewScene& a, const ViewScene& b);
inline bool operator!=(const ViewScene& a, const ViewScene& b) {
  return !(a == b);
}
