#include "editor/shell/AppIcon.h"

#include "resources/zeph/zeph.xpm"

wxIconBundle AppIcons() {
  return wxIconBundle(wxIcon(zeph_xpm));
}
