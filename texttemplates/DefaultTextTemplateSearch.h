#pragma once

#include <string>
#include <vector>

namespace zeph {

// The folders, after the start-up folder, that may hold the default text
// templates, in the order they are looked in: the data folder of the
// installation the program belongs to (<program folder>/../share/zeph/texttemplates),
// then <dir>/zeph/texttemplates for each of the system's data folders, in
// their order. An empty program path leaves out the installation's folder.
std::vector<std::string> DefaultTextTemplateDataFolders(
    const std::string& programPath, const std::vector<std::string>& systemDataFolders);

// The model's default text template: in the start-up folder when it is there,
// else in the first data folder that holds it. When no folder holds it, the
// path in the start-up folder, so that the failure names the first place looked in.
std::string LocateDefaultTextTemplate(const std::string& workDir, int typeCode,
                                      const std::vector<std::string>& dataFolders);

}  // namespace zeph
