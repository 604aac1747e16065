#pragma once

#include <wx/fileconf.h>

#include <cstddef>
#include <memory>
#include <string>

#include "document/SettingsStore.h"

// The program's settings under the settings key and the application name: on
// Windows the registry key the toolkit's configuration object names; on Linux
// the file $XDG_CONFIG_HOME/zeph/ZEPH.conf (default ~/.config), one section
// per settings section. Only a regular file of at most kMaxFileBytes bytes is
// read; another is reported on standard error and left alone.
class ProfileSettings final : public zeph::SettingsStore {
 public:
  static constexpr std::size_t kMaxFileBytes = 64 * 1024;

  ProfileSettings();
  ~ProfileSettings() override;

  int ReadInt(const std::string& section, const std::string& name, int defaultValue) const override;
  std::string ReadText(const std::string& section, const std::string& name,
                       const std::string& defaultValue) const override;
  // A failure to store the value is written to standard error and otherwise
  // not reported.
  void WriteInt(const std::string& section, const std::string& name, int value) override;

  // Where the settings file is on this system.
  static std::string FilePath();

 private:
  std::unique_ptr<wxConfigBase> config_;
  // The file that keeps config_; empty for the registry, or when the file is
  // not to be replaced.
  std::string path_;
};
