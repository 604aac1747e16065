#include "editor/view/wx/CSelectKeyboard.h"

#include <wx/xrc/xmlres.h>

#include "editor/shell/AppTexts.h"

CSelectKeyboard::CSelectKeyboard() {
  wxXmlResource::Get()->LoadDialog(this, nullptr, apptext::kSelectKeyboardResource);
  Centre();
}
