#include "texttemplates/DefaultTextTemplateSearch.h"

#include <filesystem>
#include <system_error>

#include "models/KeyboardModel.h"
#include "texttemplates/TextTemplate.h"

namespace zeph {
namespace {

constexpr std::string_view kDefaultXdgDataDirs = "/usr/local/share:/usr/share";
constexpr const char* kSubfolder = "/zeph/texttemplates";

std::string WithoutTrailingSlashes(std::string_view folder) {
  while (folder.size() > 1 && folder.back() == '/')
    folder.remove_suffix(1);
  return std::string(folder);
}

std::string ParentFolder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos)
    return {};
  return path.substr(0, slash);
}

bool IsFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::vector<std::string> DefaultTextTemplateDataFolders(const std::string& programPath,
                                                        std::string_view xdgDataDirs) {
  std::vector<std::string> folders;
  // A program at <prefix>/bin/ZEPH: both an installed and an unpacked package
  // keep their data at <prefix>/share.
  const std::string programFolder = ParentFolder(programPath);
  if (!programFolder.empty())
    folders.push_back(programFolder + "/../share" + kSubfolder);

  std::string_view dirs = xdgDataDirs.empty() ? kDefaultXdgDataDirs : xdgDataDirs;
  while (!dirs.empty()) {
    const std::size_t colon = dirs.find(':');
    const std::string_view dir = dirs.substr(0, colon);
    // Relative entries would depend on the folder the editor runs in.
    if (!dir.empty() && dir.front() == '/')
      folders.push_back(WithoutTrailingSlashes(dir) + kSubfolder);
    if (colon == std::string_view::npos)
      break;
    dirs.remove_prefix(colon + 1);
  }
  return folders;
}

std::string LocateDefaultTextTemplate(const std::string& workDir, int typeCode,
                                      const std::vector<std::string>& dataFolders) {
  const std::string inWorkDir = DefaultTextTemplatePath(workDir, typeCode);
  if (IsFile(inWorkDir))
    return inWorkDir;
  for (const std::string& folder : dataFolders) {
    const std::string candidate = DefaultTextTemplatePath(folder, typeCode);
    if (IsFile(candidate))
      return candidate;
  }
  return inWorkDir;
}

}  // namespace zeph
