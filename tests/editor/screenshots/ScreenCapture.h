#pragma once

#include <string>

// Saves an area of the X server's screen as a PNG file, as the server shows
// it (the toolkit's screen context keeps an old picture on GTK 3).
bool CaptureScreen(int left, int top, int width, int height, const std::string& pngPath);
