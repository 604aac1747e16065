#include "cli/CheckedPush.h"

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

constexpr std::size_t kMaxOffsetsShown = 16;

std::string AsString(const ImageBytes& image) {
  return std::string(image.begin(), image.end());
}

// Reads the keyboard's template into the backup file; nothing is written
// into the keyboard unless this succeeds.
int Backup(KeyboardSession& keyboard, const std::string& backup, MessageSink& messages) {
  TemplateImage former;
  if (const int code = keyboard.Read(former.bytes, messages); code != kSuccess) {
    messages.Show(FormatText(kBackupReadFailedMessage, {OutputName(backup)}));
    return code;
  }
  if (const int error = WriteOutput(backup, AsString(former.bytes)); error != 0) {
    messages.Show(SaveFailedMessage(backup, error));
    messages.Show(FormatText(kNothingWrittenMessage));
    return kCannotWrite;
  }
  // The keyboard's memory is kept as it is, as pull keeps it.
  if (const char* warning = ImageCheckMessage(CheckImage(former))) {
    messages.Show(FormatText(kBackupFailsChecksMessage, {FormatText(warning), OutputName(backup)}));
  }
  return kSuccess;
}

// The offsets where the images differ although no key text or setting does
// (bytes of the key area after the last record).
std::string OtherOffsets(const ImageBytes& written, const ImageBytes& read) {
  std::string offsets;
  std::size_t shown = 0;
  for (std::size_t i = 0; i < written.size(); ++i) {
    if (written[i] == read[i])
      continue;
    if (++shown > kMaxOffsetsShown) {
      offsets += FormatText(kMoreOffsets);
      break;
    }
    offsets += FormatText(kOffset, {i});
  }
  return offsets;
}

int Verify(KeyboardSession& keyboard, const std::string& templatePath, const TemplateImage& written,
           int typeCode, MessageSink& messages) {
  TemplateImage read;
  if (const int code = keyboard.Read(read.bytes, messages); code != kSuccess) {
    messages.Show(FormatText(kVerifyReadFailedMessage));
    return code;
  }
  if (read.bytes == written.bytes)
    return kSuccess;
  const TemplateComparison comparison = CompareTemplates(written, read, typeCode);
  std::string message = FormatText(
      kVerifyDiffersMessage,
      {InputName(templatePath), ModelForTypeCode(typeCode).name, DifferenceText(comparison)});
  if (comparison.Equal())
    message += FormatText(kOtherBytesDiffer, {OtherOffsets(written.bytes, read.bytes)});
  messages.Show(message);
  return kVerifyFailed;
}

}  // namespace

int PushTemplate(const std::string& templatePath, const PushChecks& checks, MessageSink& messages) {
  TemplateImage image;
  if (const int code = ReadPushableTemplate(templatePath, image, messages); code != kSuccess)
    return code;
  // One session for the whole push: the keyboard found by its first transfer
  // stays locked from the backup read to the end of the verifying read.
  KeyboardSession keyboard(checks.device);
  if (checks.backup) {
    if (const int code = Backup(keyboard, *checks.backup, messages); code != kSuccess)
      return code;
  }
  if (const int code = keyboard.Write(image.bytes, messages); code != kSuccess) {
    if (checks.backup)
      messages.Show(FormatText(kFormerTemplateInMessage, {OutputName(*checks.backup)}));
    return code;
  }
  return checks.verify ? Verify(keyboard, templatePath, image, checks.typeCode, messages)
                       : kSuccess;
}

}  // namespace zeph::cli
