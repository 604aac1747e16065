#pragma once

#include <cstddef>

// The program's icon compiled in: the SVG it is drawn from, and the PNG
// pictures the desktop's icon theme installs, one per size.
extern const char kAppIconSvg[];

struct AppIconPng {
  int size;
  const unsigned char* bytes;
  std::size_t length;
};
constexpr int kAppIconPngCount = 8;
extern const AppIconPng kAppIconPngs[kAppIconPngCount];
