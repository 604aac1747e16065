#pragma once

#include <string>
#include <string_view>

namespace zeph {

// Key text bytes as the editor's map shows them, code page 437, as UTF-8.
std::string CodePage437ToUtf8(std::string_view bytes);
// A legend as it was typed: UTF-8 when its bytes are UTF-8 (a text template
// written on today's systems), else code page 437 like the map.
std::string LegendToUtf8(std::string_view bytes);

}  // namespace zeph
