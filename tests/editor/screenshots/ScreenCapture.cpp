/*
 * Copies a rectangle of the X root window into a wxImage over a display connection opened for that
 * one grab, and saves such a picture as PNG. A display that does not open or a null XImage gives
 * an image that is not Ok, which CaptureScreen reports as false.
 */
#include "tests/editor/screenshots/ScreenCapture.h"

// After the toolkit: Xlib's macros would clash with its names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

wxImage GrabScreen(int left, int top, int width, int height) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr)
    return wxImage();
  XImage* pixels =
      XGetImage(display, DefaultRootWindow(display), left, top, static_cast<unsigned>(width),
                static_cast<unsigned>(height), AllPlanes, ZPixmap);
  wxImage picture;
  if (pixels != nullptr) {
    picture.Create(width, height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const unsigned long pixel = XGetPixel(pixels, x, y);
        // Reads red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7: 0x336699 gives
        // 0x33, 0x66, 0x99.
        picture.SetRGB(x, y, (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
      }
    }
    XDestroyImage(pixels);
  }
  XCloseDisplay(display);
  return picture;
}

bool CaptureScreen(int left, int top, int width, int height, const std::string& pngPath) {
  const wxImage picture = GrabScreen(left, top, width, height);
  return picture.IsOk() && picture.SaveFile(wxString::FromUTF8(pngPath), wxBITMAP_TYPE_PNG);
}
