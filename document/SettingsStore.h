#pragma once

#include <string>

namespace zeph {

// The editor's one remembered setting lives under this section and value.
constexpr const char* kSettingsSection = "ZRTKeyboard";
constexpr const char* kSettingsValue = "Klaser";

// Integer settings under a section and a value name; the editor keeps them in
// the user's application settings.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual int ReadInt(const std::string& section, const std::string& name,
                      int defaultValue) const = 0;
  virtual void WriteInt(const std::string& section, const std::string& name, int value) = 0;
  // A value kept as text; a store that keeps no text answers the default.
  virtual std::string ReadText(const std::string& /*section*/, const std::string& /*name*/,
                               const std::string& defaultValue) const {
    return defaultValue;
  }
};

}  // namespace zeph
