/*
 * Builds the ordered list of data folders, then probes the start-up folder and that list for a
 * model's default text template. The steps only compose paths and test for a regular file, so a
 * returned path may still fail to open.
 */
#include "texttemplates/DefaultTextTemplateSearch.h"

#include <filesystem>
#include <system_error>

#include "models/KeyboardModel.h"
#include "texttemplates/TextTemplate.h"

namespace zeph {
namespace {

constexpr const char* kSubfolder = "/zeph/texttemplates";

// Cuts at the last slash: "/opt/bin/ZEPH" gives "/opt/bin", while "ZEPH" and "/ZEPH" both give an
// empty string.
std::string ParentFolder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos)
    return {};
  return path.substr(0, slash);
}

// With the error_code overload a path that cannot be examined answers false instead of throwing,
// so the search goes on to the next folder.
bool IsFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(std::filesystem::u8path(path), error);
}

}  // namespace

std::vector<std::string> DefaultTextTemplateDataFolders(
    const std::string& programPath, const std::vector<std::string>& systemDataFolders) {
  std::vector<std::string> folders;
  // A program at <prefix>/bin/ZEPH: both an installed and an unpacked package
  // keep their data at <prefix>/share.
  const std::string programFolder = ParentFolder(programPath);
  if (!programFolder.empty())
    folders.push_back(programFolder + "/../share" + kSubfolder);
  for (const std::string& folder : systemDataFolders)
    folders.push_back(folder + kSubfolder);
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
