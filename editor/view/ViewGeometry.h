#pragma once

namespace zeph {

// The view paints at fixed pixel coordinates of its client area.
struct ViewRect {
  int left;
  int top;
  int right;
  int bottom;
};

// The parts of the client area an operation has made out of date.
enum class ViewArea { Client, KeyInfo, ContentBox };

// Everything the picture shows but its background lies within this size:
// the lowest text, the transfer warning at y 398, ends above 420, and the map
// and the key information area end at x 750.
constexpr int kPictureWidth = 760;
constexpr int kPictureHeight = 420;

constexpr ViewRect kKeyInfoRect = {10, 300, 750, 360};
constexpr ViewRect kContentBoxRect = {95, 330, 700, 350};

// The content box shows one character per column.
constexpr int kContentColumns = 85;
constexpr int kColumnWidth = 7;
// x of column 0 for a click; the caret of column c is drawn from
// kCaretLeft + kColumnWidth * c.
constexpr int kFirstColumnX = 99;
constexpr int kCaretLeft = 99;

}  // namespace zeph
