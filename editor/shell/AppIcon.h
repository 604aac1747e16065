#pragma once

#include <wx/bmpbndl.h>
#include <wx/iconbndl.h>

// The program's picture, the icon of the desktop entry: sharp at any size.
wxBitmapBundle AppPicture();
// The main window's icon in the sizes window systems ask for.
wxIconBundle AppIcons();
