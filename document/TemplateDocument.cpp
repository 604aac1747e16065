#include "document/TemplateDocument.h"

#include <cstring>
#include <string_view>
#include <utility>

#include "platform/AtomicFile.h"
#include "texts/EditorTexts.h"
#include "texts/SharedTexts.h"
#include "texts/TextFormat.h"

namespace zeph {

std::string DoesNotFitMessage(int bytesMissing) {
  return FormatText(kDoesNotFitMessage, {bytesMissing});
}

namespace {

std::string OpenFailedMessage(const std::string& path, int error) {
  return FormatText(kFileCannotBeOpenedMessage, {path, std::strerror(error)});
}

std::string SaveFailedMessage(const std::string& path, int error) {
  return FormatText(kFileCannotBeSavedMessage, {path, std::strerror(error)});
}

}  // namespace

TemplateDocument::TemplateDocument(int typeCode, std::string workDir)
    : typeCode_(typeCode), workDir_(std::move(workDir)) {
  LoadModelTables();
}

int TemplateDocument::StoredTypeCode(const SettingsStore& settings) {
  return settings.ReadInt(kSettingsSection, kSettingsValue, kDefaultTypeCode);
}

void TemplateDocument::LoadModelTables() {
  const KeyboardModel& model = ModelForTypeCode(typeCode_);
  // A code outside the catalogue takes PX0480's row and keeps the card reader.
  cardReader_ = model.cardReader;
  modelName_ = model.name;
  LoadLayout(typeCode_, layout_);
  title_ = FormatText(kDocumentTitle, {modelName_});
}

void TemplateDocument::SwitchModel(int typeCode, SettingsStore& settings) {
  typeCode_ = typeCode;
  settings.WriteInt(kSettingsSection, kSettingsValue, typeCode);
  ResetTemplate();
  LoadModelTables();
}

void TemplateDocument::NewTemplate() {
  ResetTemplate();
  path_.clear();
  modified_ = false;
}

void TemplateDocument::ResetTemplate() {
  ResetImage(image_, typeCode_);
  DecodeImage(image_, texts_, typeCode_);
  ResetKeyFlags();
}

void TemplateDocument::ResetKeyFlags() {
  blank_.fill(true);
  defined_.fill(true);
}

void TemplateDocument::RefreshKeyFlags() {
  for (int k = 0; k < kKeyCount; ++k) {
    if (KeyByteCount(texts_[k]) < 1) {
      blank_[k] = true;
    } else {
      blank_[k] = false;
      defined_[k] = true;
    }
  }
}

void TemplateDocument::AcceptImage(const ImageBytes& bytes) {
  image_.bytes = bytes;
  DecodeImage(image_, texts_, typeCode_);
  SpaceLeft(texts_, blank_);
  RefreshKeyFlags();
}

DocumentStatus ReadImageFile(const std::string& path, TemplateImage& image, MessageSink& messages) {
  std::string data;
  if (const int error = ReadFileStart(path, image.bytes.size(), data)) {
    messages.Show(OpenFailedMessage(path, error));
    return DocumentStatus::CannotOpen;
  }
  return ImageFromBytes(data, image, messages);
}

DocumentStatus ImageFromBytes(std::string_view data, TemplateImage& image, MessageSink& messages) {
  // An empty file is no template either.
  if (data.size() < image.bytes.size()) {
    messages.Show(FormatText(kUnexpectedFormatMessage));
    return DocumentStatus::UnexpectedFormat;
  }
  std::memcpy(image.bytes.data(), data.data(), image.bytes.size());
  return DocumentStatus::Ok;
}

DocumentStatus TemplateDocument::Open(const std::string& path, MessageSink& messages) {
  TemplateImage read;
  const DocumentStatus status = ReadImageFile(path, read, messages);
  if (status == DocumentStatus::UnexpectedFormat) {
    // What was read in part is no template: go on with a fresh one.
    ResetTemplate();
  }
  if (status != DocumentStatus::Ok)
    return status;
  path_ = path;
  return Open(read, messages);
}

DocumentStatus TemplateDocument::Open(const TemplateImage& read, MessageSink& messages) {
  image_ = read;
  if (const char* warning = ImageCheckMessage(CheckImage(image_)))
    messages.Show(FormatText(warning));
  DecodeImage(image_, texts_, typeCode_);
  RefreshKeyFlags();
  return DocumentStatus::Ok;
}

DocumentStatus TemplateDocument::CheckSavable(MessageSink& messages) const {
  if (!ValidateKeyTexts(texts_, messages))
    return DocumentStatus::WrongWord;
  const int left = SpaceLeft(texts_);
  if (left < 0) {
    messages.Show(DoesNotFitMessage(-left));
    return DocumentStatus::DoesNotFit;
  }
  return DocumentStatus::Ok;
}

DocumentStatus TemplateDocument::Build(MessageSink& messages) {
  if (const DocumentStatus status = CheckSavable(messages); status != DocumentStatus::Ok) {
    return status;
  }
  BuildImage(texts_, image_, typeCode_);
  return DocumentStatus::Ok;
}

DocumentStatus TemplateDocument::Save(const std::string& path, MessageSink& messages) {
  if (const DocumentStatus status = Build(messages); status != DocumentStatus::Ok)
    return status;
  const std::string_view bytes(reinterpret_cast<const char*>(image_.bytes.data()),
                               image_.bytes.size());
  if (const int error = ReplaceFile(path, bytes)) {
    messages.Show(SaveFailedMessage(path, error));
    return DocumentStatus::CannotWrite;
  }
  path_ = path;
  return DocumentStatus::Ok;
}

}  // namespace zeph
