#include "editor/view/wx/CSelectKeyboard.h"

#include <wx/xrc/xmlres.h>

#include "editor/view/ViewTexts.h"

CSelectKeyboard::CSelectKeyboard() {
  wxXmlResource::Get()->LoadDialog(this, nullptr, viewtext::kSelectKeyboardResource);
  Centre();
}
