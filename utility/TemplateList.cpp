#include "utility/TemplateList.h"

#include "platform/RegularFileRead.h"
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
  // One byte beyond the longest line tells a longer one.
  std::string start;
  if (ReadRegularFileStart(ResolveCaseInsensitive(path), kMaxTemplateListLine + 1, start) != 0)
    return false;
  const bool tooLong = start.size() > kMaxTemplateListLine && start.find('\n') == std::string::npos;
  name = tooLong ? std::string() : TemplateFileNameFrom(start);
  return true;
}

}  // namespace zeph
