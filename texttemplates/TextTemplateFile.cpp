#include <string>

#include "models/KeyboardModel.h"
#include "platform/AtomicFile.h"
#include "texttemplates/TextTemplate.h"

namespace zeph {

std::string CantWriteMessage(const std::string& path, int errorNumber) {
  return "The text file: <" + path +
         "> can't be written !! Error code = " + std::to_string(errorNumber);
}

std::string NotInDirectoryMessage(const std::string& path, int errorNumber) {
  return "The text file: <" + path +
         "> is NOT in the directory !! Error code = " + std::to_string(errorNumber);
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

ImportStatus ImportTextTemplate(const std::string& path, KeyLayout& layout, KeyTexts& texts,
                                MessageSink& messages) {
  std::string fileBytes;
  const int error = ReadWholeFile(path, fileBytes);
  if (error != 0) {
    messages.Show(NotInDirectoryMessage(path, error));
    return ImportStatus::CannotOpen;
  }
  if (!ApplyTextTemplate(ParseTextTemplate(fileBytes), layout, texts)) {
    messages.Show(kRowCountMessage);
    return ImportStatus::RowCountWrong;
  }
  return ImportStatus::Ok;
}

std::string DefaultTextTemplatePath(const std::string& workDir, int typeCode) {
  return workDir + "/" + ModelForTypeCode(typeCode).defaultTextTemplate;
}

}  // namespace zeph
