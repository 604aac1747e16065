#include "cli/BackupFile.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include "cli/CliMessages.h"
#include "cli/CommandFiles.h"
#include "cli/ExitCode.h"
#include "cli/StandardStreams.h"
#include "platform/AtomicFile.h"
#include "platform/StandardStreams.h"
#include "texts/CliTexts.h"
#include "texts/TextFormat.h"

namespace zeph::cli {
namespace {

// A serial number string is the device's to choose; a name made of it stays short.
constexpr std::size_t kMaxKeyboardNameBytes = 64;
// The names tried for one keyboard in one second: without a number, then -2 up to this.
constexpr int kMaxBackupNumber = 100;
constexpr const char* kBackupExtension = ".tpl";
// Only for a device whose name has no byte to keep.
constexpr const char* kNamelessKeyboard = "keyboard";

bool IsSafeByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '_' || c == '-';
}

// Every byte outside [A-Za-z0-9._-] becomes '_', and so does a leading dot:
// the name is neither a path nor hidden.
std::string SafeName(const std::string& text) {
  std::string name = text.substr(0, kMaxKeyboardNameBytes);
  for (char& c : name) {
    if (!IsSafeByte(c))
      c = '_';
  }
  if (!name.empty() && name.front() == '.')
    name.front() = '_';
  return name;
}

std::string UtcStamp(std::time_t time) {
  char stamp[32] = {};
  if (const std::tm* utc = std::gmtime(&time))
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", utc);
  return stamp;
}

std::string InFolder(const std::string& folder, const std::string& name) {
  return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace

std::string BackupPlace::Name() const {
  return OutputName(file.value_or(folder.value_or("")));
}

int CheckBackupPlace(const BackupPlace& place, MessageSink& messages) {
  if (place.file && !IsStandardStream(*place.file)) {
    const int error = CheckCreateNewFile(*place.file);
    if (error == EEXIST) {
      messages.Show(FormatText(kBackupExistsMessage, {OutputName(*place.file)}));
      return kUsage;
    }
    if (error != 0) {
      messages.Show(SaveFailedMessage(*place.file, error));
      messages.Show(FormatText(kNothingWrittenMessage));
      return kCannotWrite;
    }
  }
  if (place.folder) {
    if (const int error = CheckNewFileIn(*place.folder)) {
      messages.Show(
          FormatText(kBackupFolderMessage, {OutputName(*place.folder), std::strerror(error)}));
      return kCannotWrite;
    }
  }
  return kSuccess;
}

std::string BackupKeyboardName(const KeyboardIdentity& keyboard) {
  std::string name = SafeName(keyboard.serial);
  if (name.empty())
    name = SafeName(keyboard.device.substr(keyboard.device.find_last_of('/') + 1));
  return name.empty() ? kNamelessKeyboard : name;
}

int SaveBackup(const BackupPlace& place, const KeyboardIdentity& keyboard, std::string_view data,
               std::string& saved) {
  if (place.file) {
    saved = *place.file;
    return IsStandardStream(saved) ? WriteStandardOutput(data) : CreateNewFile(saved, data);
  }
  const std::string stem = InFolder(place.folder.value_or("."), BackupKeyboardName(keyboard) + "-" +
                                                                    UtcStamp(std::time(nullptr)));
  int error = EEXIST;
  for (int number = 1; number <= kMaxBackupNumber && error == EEXIST; ++number) {
    saved = stem + (number == 1 ? "" : "-" + std::to_string(number)) + kBackupExtension;
    error = CreateNewFile(saved, data);
  }
  return error;
}

}  // namespace zeph::cli
