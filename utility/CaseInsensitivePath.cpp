/*
 * Finds the existing file a path means when the case of its parts differs. An exact hit returns at
 * once; otherwise the path is rebuilt part by part from the left, and a folder is listed only
 * where the next part does not exist as spelled.
 */
#include "utility/CaseInsensitivePath.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace zeph {
namespace {

namespace fs = std::filesystem;

// Bytes of multi-byte UTF-8 characters pass through unchanged, so accented letters must match
// exactly.
char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i]))
      return false;
  }
  return true;
}

// The one entry of folder whose name equals part ignoring case.
std::optional<fs::path> UniqueMatch(const fs::path& folder, const std::string& part) {
  std::error_code error;
  // The folder is empty for the first part of a relative path. Listing then needs ".", but the
  // match is joined to the empty folder, so the result stays relative.
  fs::directory_iterator entries(folder.empty() ? fs::path(".") : folder, error);
  if (error)
    return std::nullopt;
  std::optional<fs::path> match;
  for (const fs::directory_entry& entry : entries) {
    if (!SameIgnoringCase(entry.path().filename().u8string(), part))
      continue;
    if (match)
      return std::nullopt;
    match = folder / entry.path().filename();
  }
  return match;
}

}  // namespace

// Names are UTF-8 here; the u8 forms keep them whole on every system.
std::string ResolveCaseInsensitive(const std::string& path) {
  std::error_code error;
  const fs::path given = fs::u8path(path);
  if (fs::exists(given, error))
    return path;
  fs::path resolved;
  for (const fs::path& part : given) {
    fs::path next = resolved / part;
    // Roots and dot parts do not appear in a folder's listing, so they are appended as they stand.
    const bool special =
        part == part.root_name() || part == part.root_directory() || part == "." || part == "..";
    if (!special && !fs::exists(next, error)) {
      const std::optional<fs::path> match = UniqueMatch(resolved, part.u8string());
      if (!match)
        return path;
      next = *match;
    }
    resolved = std::move(next);
  }
  return resolved.u8string();
}

}  // namespace zeph
