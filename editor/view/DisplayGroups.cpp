/*
 * Splits a key text into groups by walking it from the start on each call. Counting, offsets and
 * erasing all rest on Walk, with GroupEnd deciding where a group stops.
 */
#include "editor/view/DisplayGroups.h"

#include <cstddef>

#include "template/KeyCodec.h"

namespace zeph {
namespace {

std::size_t GroupEnd(std::string_view text, std::size_t pos, bool asciiText) {
  if (!asciiText) {
    return pos + 1;
  }
  const char c = text[pos];
  // The doubled bracket is tested before the single one, or "[[" would be read as the start of a
  // word. In the ASCII text "a[[[CR]" the groups end at 1, 3 and 7.
  if ((c == '[' || c == ']') && pos + 1 < text.size() && text[pos + 1] == c) {
    return pos + 2;
  }
  if (c == '[') {
    const std::size_t close = text.find(']', pos);
    return close == std::string_view::npos ? text.size() : close + 1;
  }
  return pos + 1;
}

// Walks the groups until `group` of them have passed or the text ends.
// Returns the offset reached and sets `passed` to the groups walked.
std::size_t Walk(std::string_view text, int group, int& passed) {
  const bool asciiText = IsAsciiKeyText(text);
  std::size_t pos = 0;
  passed = 0;
  while (pos < text.size() && passed < group) {
    pos = GroupEnd(text, pos, asciiText);
    ++passed;
  }
  return pos;
}

}  // namespace

int GroupCount(std::string_view text) {
  // A group takes at least one character, so the text's length is limit enough to reach its end.
  int passed = 0;
  Walk(text, static_cast<int>(text.size()), passed);
  return passed;
}

void EraseGroup(std::string& text, int group) {
  // Beyond the last group both offsets equal the text's length, so zero characters are erased.
  const int from = GroupOffset(text, group);
  text.erase(static_cast<std::size_t>(from),
             static_cast<std::size_t>(GroupOffset(text, group + 1) - from));
}

bool IsDisplayGroupStart(std::string_view decimalForm, int index) {
  const auto at = static_cast<std::size_t>(index);
  return at >= decimalForm.size() || decimalForm[at] == '[';
}

int GroupOffset(std::string_view text, int group) {
  int passed = 0;
  return static_cast<int>(Walk(text, group, passed));
}

}  // namespace zeph
