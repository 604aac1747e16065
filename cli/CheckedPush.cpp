#include "cli/CheckedPush.h"

#include "cli/BackupFile.h"
#include "cli/CliMessages.h"
#include "cli/CommandFiles.h"
#include "cli/DifferenceText.h"
#include "cli/ExitCode.h"
#include "cli/KeyboardTransfer.h"
#include "document/TemplateComparison.h"
#include "texts/CliTexts.h"
#include "texts/TextFormat.h"

namespace zeph::cli {
namespace {

std::string AsString(const ImageBytes& image) {
  return std::string(image.begin(), image.end());
}

// Reads the keyboard's template into a new backup file, whose path goes to
// backup; nothing is written into the keyboard unless this succeeds.
int Backup(KeyboardSession& keyboard, const BackupPlace& place, std::string& backup,
           MessageSink& messages) {
  TemplateImage former;
  if (const int code = keyboard.Read(former.bytes, messages); code != kSuccess) {
    messages.Show(FormatText(kBackupReadFailedMessage, {place.Name()}));
    return code;
  }
  if (const int error = SaveBackup(place, keyboard.Identity(), AsString(former.bytes), backup);
      error != 0) {
    messages.Show(SaveFailedMessage(backup, error));
    messages.Show(FormatText(kNothingWrittenMessage));
    return kCannotWrite;
  }
  if (place.folder)
    messages.Show(FormatText(kFormerTemplateSavedMessage, {OutputName(backup)}));
  // The keyboard's memory is kept as it is, as pull keeps it.
  if (const char* warning = ImageCheckMessage(CheckImage(former))) {
    messages.Show(FormatText(kBackupFailsChecksMessage, {FormatText(warning), OutputName(backup)}));
  }
  return kSuccess;
}

int Verify(KeyboardSession& keyboard, const std::string& templatePath, const TemplateImage& written,
           int typeCode, MessageSink& messages) {
  TemplateImage read;
  if (const int code = keyboard.Read(read.bytes, messages); code != kSuccess) {
    messages.Show(FormatText(kVerifyReadFailedMessage));
    return code;
  }
  // Equal as diff judges it: every byte, so the keyboard holds exactly the file.
  const TemplateComparison comparison = CompareTemplates(written, read, typeCode);
  if (comparison.Equal())
    return kSuccess;
  messages.Show(FormatText(
      kVerifyDiffersMessage,
      {InputName(templatePath), ModelForTypeCode(typeCode).name, DifferenceText(comparison)}));
  return kVerifyFailed;
}

}  // namespace

int PushTemplate(const std::string& templatePath, const PushChecks& checks,
                 const LinkSettings& settings, MessageSink& messages) {
  TemplateImage image;
  if (const int code = ReadPushableTemplate(templatePath, image, messages); code != kSuccess)
    return code;
  if (const int code = CheckBackupPlace(checks.backup, messages); code != kSuccess)
    return code;
  // One session for the whole push: the keyboard found by its first transfer
  // stays locked from the backup read to the end of the verifying read.
  KeyboardSession keyboard(settings, checks.device);
  std::string backup;
  if (checks.backup.Wanted()) {
    if (const int code = Backup(keyboard, checks.backup, backup, messages); code != kSuccess)
      return code;
  }
  if (const int code = keyboard.Write(image.bytes, messages); code != kSuccess) {
    if (!backup.empty())
      messages.Show(FormatText(kFormerTemplateInMessage, {OutputName(backup)}));
    return code;
  }
  return checks.verify ? Verify(keyboard, templatePath, image, checks.typeCode, messages)
                       : kSuccess;
}

}  // namespace zeph::cli
