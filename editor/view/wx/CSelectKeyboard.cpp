/*
 * Loads the dialog's layout from the XRC resources without a parent, then centres it.
 */
#include "editor/view/wx/CSelectKeyboard.h"

#include <wx/xrc/xmlres.h>

#include "editor/view/wx/ViewResources.h"

CSelectKeyboard::CSelectKeyboard() {
  wxXmlResource::Get()->LoadDialog(this, nullptr, viewresource::kSelectKeyboardResource);
  Centre();
}
