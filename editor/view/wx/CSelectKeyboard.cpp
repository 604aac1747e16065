#include "editor/view/wx/CSelectKeyboard.h"

#include <wx/xrc/xmlres.h>

#include "editor/shell/AppResources.h"

CSelectKeyboard::CSelectKeyboard() {
  wxXmlResource::Get()->LoadDialog(this, nullptr, appresource::kSelectKeyboardResource);
  Centre();
}
