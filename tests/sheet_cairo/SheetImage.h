#pragma once

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "sheet/SheetGeometry.h"

namespace zeph::test {

// A PNG sheet read back, addressed in millimetres of its pages: page k
// starts k page heights down, as the drawer stacks them.
class SheetImage {
 public:
  SheetImage(const std::string& path, int dpi, const MmPoint& paper)
      : surface_(cairo_image_surface_create_from_png(path.c_str())),
        pxPerMm_(dpi / kMmPerInch),
        pageHeightPx_(std::lround(paper.y * pxPerMm_)) {
    cairo_surface_flush(surface_.get());
  }

  bool Read() const { return cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS; }
  int Width() const { return cairo_image_surface_get_width(surface_.get()); }
  int Height() const { return cairo_image_surface_get_height(surface_.get()); }
  long PageHeightPx() const { return pageHeightPx_; }

  // The pixel that holds a point of a page.
  int X(double mm) const { return static_cast<int>(std::floor(mm * pxPerMm_)); }
  int Y(int page, double mm) const {
    return static_cast<int>(page * pageHeightPx_ + static_cast<long>(std::floor(mm * pxPerMm_)));
  }
  double PxPerMm() const { return pxPerMm_; }

  // Ink: a pixel clearly darker than the white paper.
  bool Dark(int x, int y) const { return Green(x, y) < 160; }
  bool White(int x, int y) const { return Green(x, y) > 245; }

  // Ink within radius pixels of the point's pixel.
  bool DarkNear(int page, const MmPoint& at, int radius) const {
    for (int dy = -radius; dy <= radius; ++dy) {
      for (int dx = -radius; dx <= radius; ++dx) {
        if (Dark(X(at.x) + dx, Y(page, at.y) + dy))
          return true;
      }
    }
    return false;
  }

 private:
  struct Destroy {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
  };

  // Black text and lines on white: one channel tells ink from paper. Outside
  // the image is paper.
  int Green(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
      return 255;
    const unsigned char* row =
        cairo_image_surface_get_data(surface_.get()) +
        static_cast<long>(y) * cairo_image_surface_get_stride(surface_.get());
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, row + 4 * x, sizeof pixel);
    return static_cast<int>((pixel >> 8) & 0xFF);
  }

  std::unique_ptr<cairo_surface_t, Destroy> surface_;
  double pxPerMm_;
  long pageHeightPx_;
};

}  // namespace zeph::test
