// The program's entry: the toolkit runs CZEPHApp.
#include <wx/app.h>
#include <wx/init.h>

#include "editor/shell/CZEPHApp.h"

int main(int argc, char** argv) {
  // The toolkit owns the application object from here and deletes it at the end.
  wxApp::SetInstance(new CZEPHApp());
  return wxEntry(argc, argv);
}
