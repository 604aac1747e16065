#pragma once

#include <wx/iconbndl.h>

// Icon 128: the main window's and the about box's.
wxIconBundle AppIcons();
