#include "editor/shell/ProfileSettings.h"

#include <wx/sstream.h>
#include <wx/wfstream.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "editor/shell/AppResources.h"
#include "platform/AtomicFile.h"
#include "platform/RegularFileRead.h"
#include "platform/SystemFolders.h"
#include "texts/EditorTexts.h"
#include "texts/TextFormat.h"

#ifdef __WXMSW__
#include <wx/msw/regconf.h>
#endif

namespace {

wxString Key(const std::string& section, const std::string& name) {
  return "/" + wxString::FromUTF8(section) + "/" + wxString::FromUTF8(name);
}

}  // namespace

std::string ProfileSettings::FilePath() {
  // Without a settings folder of the user's, the settings live only as long
  // as the program.
  const std::string folder = zeph::UserConfigFolder();
  if (folder.empty())
    return {};
  return folder + "/zeph/" + std::string(zeph::kEditorName) + ".conf";
}

ProfileSettings::ProfileSettings() {
#ifdef __WXMSW__
  config_ = std::make_unique<wxRegConfig>(wxString::FromUTF8(std::string(zeph::kEditorName)),
                                          appresource::kVendorName);
#else
  // The file is read once here and replaced as a whole on every write, so a
  // failed write never leaves half a file.
  path_ = FilePath();
  std::string text;
  // A missing file holds no settings. Anything else that cannot be read (a
  // FIFO, a device, a file far larger than settings) is no settings file of
  // ours: it is neither waited on nor replaced, and the settings of this run
  // are kept in memory only.
  if (const int error = zeph::ReadRegularFile(path_, kMaxFileBytes, text);
      error != 0 && error != ENOENT) {
    std::fputs(zeph::FormatText(zeph::kSettingsNotReadMessage,
                                {zeph::kEditorName, path_, zeph::RegularFileReadErrorText(error)})
                   .c_str(),
               stderr);
    path_.clear();
  }
  wxStringInputStream in(wxString::FromUTF8(text));
  config_ = std::make_unique<wxFileConfig>(in);
#endif
}

ProfileSettings::~ProfileSettings() = default;

int ProfileSettings::ReadInt(const std::string& section, const std::string& name,
                             int defaultValue) const {
  long value = defaultValue;
  config_->Read(Key(section, name), &value, static_cast<long>(defaultValue));
  return static_cast<int>(value);
}

std::string ProfileSettings::ReadText(const std::string& section, const std::string& name,
                                      const std::string& defaultValue) const {
  wxString value;
  if (!config_->Read(Key(section, name), &value))
    return defaultValue;
  return value.utf8_string();
}

void ProfileSettings::WriteInt(const std::string& section, const std::string& name, int value) {
  config_->Write(Key(section, name), static_cast<long>(value));
  if (path_.empty()) {
    config_->Flush();
    return;
  }
  wxStringOutputStream out;
  if (!static_cast<wxFileConfig&>(*config_).Save(out)) {
    std::fputs(zeph::FormatText(zeph::kSettingsNotStoredMessage, {zeph::kEditorName}).c_str(),
               stderr);
    return;
  }
  std::error_code folderError;
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), folderError);
  if (const int error = zeph::ReplaceFile(path_, out.GetString().utf8_string())) {
    std::fputs(zeph::FormatText(zeph::kSettingsNotStoredInMessage,
                                {zeph::kEditorName, path_, std::strerror(error)})
                   .c_str(),
               stderr);
  }
}
