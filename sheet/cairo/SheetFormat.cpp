/*
 * Finds a sheet format by name in one table, ignoring case; a path is first cut down to its
 * extension, which then goes through the same lookup.
 */
#include "sheet/cairo/SheetFormat.h"

#include <cctype>

namespace zeph {
namespace {

struct FormatName {
  const char* name;
  SheetFormat format;
};
constexpr FormatName kFormatNames[] = {
    {"pdf", SheetFormat::Pdf},
    {"svg", SheetFormat::Svg},
    {"png", SheetFormat::Png},
};

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // tolower is undefined for negative values other than EOF, which a plain char above 0x7F could
    // be.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace

std::optional<SheetFormat> SheetFormatFromName(std::string_view name) {
  for (const FormatName& entry : kFormatNames) {
    if (EqualIgnoringCase(name, entry.name))
      return entry.format;
  }
  return std::nullopt;
}

std::optional<SheetFormat> SheetFormatFromPath(std::string_view path) {
  // The directory is cut off first, so that its dots do not count: "out.pdf/sheet" leaves "sheet",
  // which has no extension.
  const std::size_t slash = path.find_last_of("/\\");
  const std::string_view fileName = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = fileName.rfind('.');
  // A name that is only an extension (".pdf") is a hidden file without one.
  if (dot == std::string_view::npos || dot == 0)
    return std::nullopt;
  return SheetFormatFromName(fileName.substr(dot + 1));
}

}  // namespace zeph
