#include "platform/SystemFolders.h"

#include <windows.h>
// The system's other headers build on windows.h.
#include <knownfolders.h>
#include <shlobj.h>

#include <memory>

#include "platform/windows/WideText.h"

namespace zeph {
namespace {

struct TaskMemoryFree {
  void operator()(wchar_t* text) const { ::CoTaskMemFree(text); }
};

// A folder the shell knows, as the running user's system names it; empty
// when the shell does not tell.
std::string KnownFolder(const KNOWNFOLDERID& id) {
  wchar_t* path = nullptr;
  const HRESULT result = ::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path);
  const std::unique_ptr<wchar_t, TaskMemoryFree> owned(path);
  return SUCCEEDED(result) && path != nullptr ? Narrow(path) : std::string();
}

}  // namespace

// The roaming application data folder follows the user to each machine of a
// domain, as settings should.
std::string UserConfigFolder() {
  return KnownFolder(FOLDERID_RoamingAppData);
}

// Windows keeps the machine's settings and its shared data in one folder.
std::vector<std::string> SystemConfigFolders() {
  std::string folder = KnownFolder(FOLDERID_ProgramData);
  return folder.empty() ? std::vector<std::string>{} : std::vector<std::string>{std::move(folder)};
}

std::vector<std::string> SystemDataFolders() {
  return SystemConfigFolders();
}

}  // namespace zeph
