#pragma once

#include <optional>
#include <string_view>

namespace zeph {

// The files a legend sheet is drawn into.
enum class SheetFormat { Pdf, Svg, Png };

// "pdf", "svg" or "png", any case.
std::optional<SheetFormat> SheetFormatFromName(std::string_view name);
// By the file name's extension ("sheet.PDF"); nothing for another or none.
std::optional<SheetFormat> SheetFormatFromPath(std::string_view path);

// The resolutions a PNG sheet is drawn at, in dots per inch: from a screen's
// to a fine printer's.
constexpr int kDefaultSheetDpi = 300;
constexpr int kMinSheetDpi = 72;
constexpr int kMaxSheetDpi = 1200;

}  // namespace zeph
