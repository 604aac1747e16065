#pragma once

#include <string>

namespace zeph {

// The template file name is upper-cased on its way from "Template.txt", which
// only a case-insensitive file system forgives. This finds the file the name
// means: the path itself when it exists; otherwise each missing part of it is
// matched against its folder's entries ignoring ASCII case. A part that
// matches no entry, or several, leaves the path as it was, so opening it fails
// rather than picking one of two files that differ only in case.
std::string ResolveCaseInsensitive(const std::string& path);

}  // namespace zeph
