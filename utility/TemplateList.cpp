#include "utility/TemplateList.h"

#include <cstdio>
#include <memory>

#include "utility/CaseInsensitivePath.h"

namespace zeph {
namespace {

// The leading characters of the line that carry no part of the name ("Name=").
constexpr std::size_t kIgnoredPrefixLength = 5;

bool Printable(unsigned char byte) {
  return byte >= 0x20 && byte <= 0x7E;
}

}  // namespace

std::string TemplateFileNameFrom(std::string_view listBytes) {
  std::string line;
  for (const char c : listBytes) {
    if (c == '\n')
      break;
    if (Printable(static_cast<unsigned char>(c)))
      line.push_back(c);
  }
  if (line.size() <= kIgnoredPrefixLength)
    return {};
  std::string name = line.substr(kIgnoredPrefixLength);
  // The file systems the list is written for ignore trailing blanks of a name.
  name.erase(name.find_last_not_of(' ') + 1);
  for (char& c : name) {
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
  }
  return name;
}

bool ReadTemplateFileName(const std::string& path, std::string& name) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
      std::fopen(ResolveCaseInsensitive(path).c_str(), "rb"), &std::fclose);
  if (!file)
    return false;
  std::string firstLine;
  for (int c = std::fgetc(file.get()); c != EOF && c != '\n'; c = std::fgetc(file.get()))
    firstLine.push_back(static_cast<char>(c));
  // A folder opens like a file here and fails only when read.
  if (std::ferror(file.get()))
    return false;
  name = TemplateFileNameFrom(firstLine);
  return true;
}

}  // namespace zeph
