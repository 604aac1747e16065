#include "editor/outputtest/wx/CKeyCodeOutView.h"
