#pragma once

#include <wx/image.h>

#include <string>

// An area of the X server's screen as the server shows it (the toolkit's
// screen context keeps an old picture on GTK 3); not Ok() when it cannot be read.
wxImage GrabScreen(int left, int top, int width, int height);

// The same area saved as a PNG file.
bool CaptureScreen(int left, int top, int width, int height, const std::string& pngPath);
