#include "link/LinkSettings.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <sstream>
#include <vector>

#include "link/LinkDefaults.h"
#include "platform/RegularFileRead.h"
#include "platform/SystemFolders.h"
#include "texts/SharedTexts.h"
#include "texts/TextFormat.h"

namespace zeph {

namespace {

constexpr const char* kSettingsFile = "zeph/link.conf";

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// The line up to its comment: a '#' or ';' at its start or after a blank
// starts one. Elsewhere they belong to the value, as in a path "/a#b".
std::string WithoutComment(const std::string& line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    if ((line[i] == '#' || line[i] == ';') && (i == 0 || IsBlank(line[i - 1])))
      return line.substr(0, i);
  }
  return line;
}

std::string Trim(const std::string& text) {
  const char* blanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos)
    return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::optional<std::uint16_t> ParseHex16(std::string text) {
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    text.erase(0, 2);
  if (text.empty())
    return std::nullopt;
  unsigned long value = 0;
  for (char c : text) {
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      return std::nullopt;
    value = value * 16 + static_cast<unsigned long>(digit);
    if (value > 0xFFFF)
      return std::nullopt;
  }
  return static_cast<std::uint16_t>(value);
}

// Only absolute entries count; relative ones are ignored as XDG asks.
bool IsAbsolute(const std::string& path) {
  return !path.empty() && path[0] == '/';
}

// Applies one setting; what is wrong with it, or nothing when it was applied.
std::string ApplyLine(const std::string& name, const std::string& value, LinkSettings& settings) {
  if (name == "VendorId" || name == "ProductId") {
    const std::optional<std::uint16_t> id = ParseHex16(value);
    if (!id)
      return FormatText(kLinkSettingsBadHex, {name, value});
    (name == "VendorId" ? settings.vendorId : settings.productId) = *id;
    return {};
  }
  if (name == "DriverSocket" || name == "LockFolder") {
    // A relative path would depend on the folder a program is started in.
    if (!IsAbsolute(value) || value.find('\0') != std::string::npos)
      return FormatText(kLinkSettingsBadPath, {name, value});
    (name == "DriverSocket" ? settings.driverSocket : settings.lockFolder) = value;
    return {};
  }
  return FormatText(kLinkSettingsUnknownName, {name});
}

// The settings files from the least important to the most: the system's
// folders from the last to the first, then the user's folder. A file named
// twice counts where it is most important.
std::vector<std::string> SettingsFiles() {
  std::vector<std::string> folders = SystemConfigFolders();
  std::reverse(folders.begin(), folders.end());
  if (const std::string home = UserConfigFolder(); !home.empty())
    folders.push_back(home);

  std::vector<std::string> files;
  for (const std::string& folder : folders) {
    const std::string file = folder + "/" + kSettingsFile;
    files.erase(std::remove(files.begin(), files.end(), file), files.end());
    files.push_back(file);
  }
  return files;
}

}  // namespace

LinkSettings DefaultLinkSettings() {
  std::string lockFolder = ZEPH_DEFAULT_LOCK_FOLDER;
  // A build that names no lock folder keeps the locks where the system keeps
  // data shared by all its users.
  if (lockFolder.empty()) {
    const std::vector<std::string> shared = SystemDataFolders();
    if (!shared.empty())
      lockFolder = shared.front();
  }
  return {ZEPH_DEFAULT_VENDOR_ID, ZEPH_DEFAULT_PRODUCT_ID, ZEPH_DEFAULT_DRIVER_SOCKET, lockFolder};
}

std::vector<LinkSettingsProblem> ParseLinkSettings(const std::string& text, const std::string& file,
                                                   LinkSettings& settings) {
  std::vector<LinkSettingsProblem> problems;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    line = Trim(WithoutComment(line));
    if (line.empty())
      continue;
    const std::size_t equals = line.find('=');
    const std::string what =
        equals == std::string::npos
            ? FormatText(kLinkSettingsNoEquals)
            : ApplyLine(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)), settings);
    if (!what.empty())
      problems.push_back({file, number, what});
  }
  return problems;
}

std::string LinkSettingsProblemText(const LinkSettingsProblem& problem) {
  return problem.line == 0
             ? FormatText(kLinkSettingsFileProblem, {problem.file, problem.what})
             : FormatText(kLinkSettingsLineProblem, {problem.file, problem.line, problem.what});
}

std::string LinkSettingsProblemLines(const std::vector<LinkSettingsProblem>& problems) {
  std::string lines;
  for (const LinkSettingsProblem& problem : problems)
    lines += LinkSettingsProblemText(problem) + "\n";
  return lines;
}

LoadedLinkSettings LoadLinkSettings() {
  LoadedLinkSettings loaded{DefaultLinkSettings(), {}, {}};
  for (const std::string& file : SettingsFiles()) {
    std::string text;
    const int error = ReadRegularFile(file, kMaxLinkSettingsBytes, text);
    if (error == ENOENT || error == ENOTDIR)
      continue;
    if (error != 0) {
      loaded.problems.push_back({file, 0, RegularFileReadErrorText(error)});
      continue;
    }
    std::vector<LinkSettingsProblem> problems = ParseLinkSettings(text, file, loaded.settings);
    loaded.problems.insert(loaded.problems.end(), std::make_move_iterator(problems.begin()),
                           std::make_move_iterator(problems.end()));
    loaded.files.push_back(file);
  }
  return loaded;
}

}  // namespace zeph
