#include "cli/CheckedPush.h"

#include "cli/BackupFile.h"
#include "cli/CliMessages.h"
#include "cli/CommandFiles.h"
#include "cli/DifferenceText.h"
#include "cli/ExitCode.h"
#include "cli/KeyboardTransfer.h"
#include "cli/TransferReport.h"
#include "document/TemplateComparison.h"
#include "texts/CliTexts.h"
#include "texts/TextFormat.h"

namespace zeph::cli {
namespace {

std::string AsString(const ImageBytes& image) {
  return std::string(image.begin(), image.end());
}

// Reads the keyboard's template into a new backup file, whose path goes to
// backup; nothing is written into the keyboard unless this succeeds. former
// receives what the keyboard held.
int Backup(KeyboardSession& keyboard, const BackupPlace& place, TemplateImage& former,
           std::string& backup, MessageSink& messages) {
  if (const int code = keyboard.Read(former.bytes, messages); code != kSuccess) {
    messages.Show(FormatText(kBackupReadFailedMessage, {place.Name()}));
    return code;
  }
  if (const int error = SaveBackup(place, keyboard.Identity(), AsString(former.bytes), backup);
      error != 0) {
    messages.Show(SaveFailedMessage(backup, error));
    messages.Show(FormatText(kNothingWrittenMessage));
    backup.clear();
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
           int typeCode, MessageSink& messages, TransferReport& report) {
  TemplateImage read;
  if (const int code = keyboard.Read(read.bytes, messages); code != kSuccess) {
    messages.Show(FormatText(kVerifyReadFailedMessage));
    return code;
  }
  // Equal as diff judges it: every byte, so the keyboard holds exactly the file.
  report.verify = CompareTemplates(written, read, typeCode);
  if (report.verify->Equal())
    return kSuccess;
  messages.Show(FormatText(
      kVerifyDiffersMessage,
      {InputName(templatePath), ModelForTypeCode(typeCode).name, DifferenceText(*report.verify)}));
  return kVerifyFailed;
}

// The push after the template was read and checked: the keyboard is found by
// its first transfer.
int PushImage(KeyboardSession& keyboard, const std::string& templatePath,
              const TemplateImage& image, const PushChecks& checks, MessageSink& messages,
              TransferReport& report) {
  TemplateImage former;
  if (checks.backup.Wanted()) {
    if (const int code = Backup(keyboard, checks.backup, former, report.backup, messages);
        code != kSuccess)
      return code;
  } else if (checks.ifDifferent) {
    if (const int code = keyboard.Read(former.bytes, messages); code != kSuccess) {
      messages.Show(FormatText(kCompareReadFailedMessage));
      return code;
    }
  }
  if (checks.ifDifferent) {
    report.differences = CompareTemplates(image, former, checks.typeCode);
    if (report.differences->Equal()) {
      messages.Show(FormatText(kAlreadyHoldsMessage, {InputName(templatePath)}));
      report.action = KeyboardAction::Unchanged;
      return kSuccess;
    }
  }
  const int written = keyboard.Write(image.bytes, messages);
  if (written != kSuccess) {
    if (keyboard.LastPackages() > 0)
      report.action = KeyboardAction::Incomplete;
    if (!report.backup.empty())
      messages.Show(FormatText(kFormerTemplateInMessage, {OutputName(report.backup)}));
    return written;
  }
  report.action = KeyboardAction::Written;
  return checks.verify ? Verify(keyboard, templatePath, image, checks.typeCode, messages, report)
                       : kSuccess;
}

}  // namespace

int PushTemplate(const std::string& templatePath, const PushChecks& checks,
                 const LinkSettings& settings, MessageSink& messages, TransferReport& report) {
  TemplateImage image;
  if (const int code = ReadPushableTemplate(templatePath, image, messages); code != kSuccess)
    return code;
  if (const int code = CheckBackupPlace(checks.backup, messages); code != kSuccess)
    return code;
  // One session for the whole push: the keyboard found by its first transfer
  // stays locked from the first read to the end of the verifying read.
  KeyboardSession keyboard(settings, checks.keyboard);
  const int code = PushImage(keyboard, templatePath, image, checks, messages, report);
  NoteSession(keyboard, report);
  return code;
}

}  // namespace zeph::cli
