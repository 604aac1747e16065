/*
 * Moves text templates between disk and the layout and key texts in memory, and words the
 * failures. Export formats the whole file in memory and hands it to one replacing write; import
 * reads a bounded number of bytes, parses them into rows and applies the rows. The reading step
 * reports only by status and error number, and its caller shows the message.
 */
#include <string>

#include "models/KeyboardModel.h"
#include "platform/AtomicFile.h"
#include "texts/SharedTexts.h"
#include "texts/TextFormat.h"
#include "texttemplates/TextTemplate.h"

namespace zeph {

std::string CantWriteMessage(const std::string& path, int errorNumber) {
  return FormatText(kTextFileCannotBeWrittenMessage, {path, errorNumber});
}

std::string NotInDirectoryMessage(const std::string& path, int errorNumber) {
  return FormatText(kTextFileNotInDirectoryMessage, {path, errorNumber});
}

std::string TooLargeMessage(const std::string& path) {
  return FormatText(kTextFileTooLargeMessage, {path, kMaxTextTemplateBytes});
}

bool ExportTextTemplate(const std::string& path, const KeyLayout& layout, const KeyTexts& texts,
                        MessageSink& messages) {
  const int error = ReplaceFile(path, FormatTextTemplate(layout, texts));
  if (error != 0) {
    messages.Show(CantWriteMessage(path, error));
    return false;
  }
  return true;
}

ImportStatus ReadTextTemplateFile(const std::string& path, std::string& fileBytes, int& error) {
  // One byte more than the bound tells a file at the bound from a larger one.
  error = ReadFileStart(path, kMaxTextTemplateBytes + 1, fileBytes);
  if (error != 0)
    return ImportStatus::CannotOpen;
  if (fileBytes.size() > kMaxTextTemplateBytes) {
    // These bytes are only the start of a larger file; dropping them keeps a caller from parsing a
    // cut-off template.
    fileBytes.clear();
    return ImportStatus::TooLarge;
  }
  return ImportStatus::Ok;
}

ImportStatus ImportTextTemplate(const std::string& path, KeyLayout& layout, KeyTexts& texts,
                                MessageSink& messages) {
  std::string fileBytes;
  int error = 0;
  switch (ReadTextTemplateFile(path, fileBytes, error)) {
    case ImportStatus::CannotOpen:
      messages.Show(NotInDirectoryMessage(path, error));
      return ImportStatus::CannotOpen;
    case ImportStatus::TooLarge:
      messages.Show(TooLargeMessage(path));
      return ImportStatus::TooLarge;
    case ImportStatus::Ok:
    // The read itself does not return this status; the label only completes the switch.
    case ImportStatus::RowCountWrong:
      break;
  }
  // A last line without a line feed yields no row, so such a file for 60 keys gives 59 rows: all
  // 59 are applied and the result is still RowCountWrong.
  if (!ApplyTextTemplate(ParseTextTemplate(fileBytes), layout, texts)) {
    messages.Show(FormatText(kRowCountMessage));
    return ImportStatus::RowCountWrong;
  }
  return ImportStatus::Ok;
}

std::string DefaultTextTemplatePath(const std::string& workDir, int typeCode) {
  return workDir + "/" + ModelForTypeCode(typeCode).defaultTextTemplate;
}

}  // namespace zeph
