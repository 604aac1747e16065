#pragma once

#include <string>
#include <string_view>

#include "document/SettingsStore.h"
#include "models/KeyLayout.h"
#include "models/KeyboardModel.h"
#include "template/KeyCodec.h"
#include "template/MessageSink.h"
#include "template/TemplateImage.h"

namespace zeph {

// What a file operation of the document came to; every failure has shown its
// message already.
enum class DocumentStatus { Ok, CannotOpen, UnexpectedFormat, WrongWord, DoesNotFit, CannotWrite };

// The one open template: the image, the text of every key, the per-key state
// flags and the tables of the selected model. Everything here works without a
// window; the editor's document owns one of these.
class TemplateDocument {
 public:
  // Creation: the model tables are loaded; the image stays unset until the
  // first NewDocument or Open.
  TemplateDocument(int typeCode, std::string workDir);
  static int StoredTypeCode(const SettingsStore& settings);

  // Model state.
  int TypeCode() const { return typeCode_; }
  void SetTypeCode(int typeCode) { typeCode_ = typeCode; }
  const KeyboardModel& Model() const { return ModelForTypeCode(typeCode_); }
  bool CardReader() const { return cardReader_; }
  int KeyCount() const { return layout_.keyCount; }
  const std::string& ModelName() const { return modelName_; }
  const std::string& Title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }
  KeyLayout& Layout() { return layout_; }
  const KeyLayout& Layout() const { return layout_; }
  void LoadModelTables();
  // Another model: its tables and an empty template of its own, remembered in
  // the settings at once. The path and the modified flag stay as they were:
  // they are the document's, not the model's.
  void SwitchModel(int typeCode, SettingsStore& settings);

  // Document state: the file the template was last opened from or saved to
  // (empty for a new one), and whether it changed since.
  const std::string& Path() const { return path_; }
  bool Modified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }

  // Template state.
  KeyTexts& Texts() { return texts_; }
  const KeyTexts& Texts() const { return texts_; }
  TemplateImage& Image() { return image_; }
  const TemplateImage& Image() const { return image_; }
  KeyFlags& Blank() { return blank_; }
  const KeyFlags& Blank() const { return blank_; }
  KeyFlags& Defined() { return defined_; }
  const KeyFlags& Defined() const { return defined_; }
  const std::string& WorkDir() const { return workDir_; }

  void ResetTemplate();
  // A new template: empty, without a file and unmodified.
  void NewTemplate();
  void ResetKeyFlags();
  void RefreshKeyFlags();
  // Takes an image read from the keyboard.
  void AcceptImage(const ImageBytes& bytes);

  // Reads the first 2048 bytes of a file, checks and decodes them. A file that
  // fails the check still opens after its message and becomes the path. A
  // file that cannot be read in full fails and leaves a fresh template.
  DocumentStatus Open(const std::string& path, MessageSink& messages);
  // The same for an image already read: checks (a failed check only warns)
  // and decodes it.
  DocumentStatus Open(const TemplateImage& image, MessageSink& messages);
  // Validates, builds and writes exactly the 2048 bytes of the image. Refuses
  // texts that are not valid or do not fit before the file is touched; the
  // file is replaced only by a complete new one, and becomes the path.
  DocumentStatus Save(const std::string& path, MessageSink& messages);
  // The checks of Save, then the image built from the key texts, for a caller
  // that writes the image elsewhere.
  DocumentStatus Build(MessageSink& messages);
  // The checks of Save without writing: every key text valid and all fit.
  DocumentStatus CheckSavable(MessageSink& messages) const;

 private:
  int typeCode_;
  bool cardReader_ = true;
  std::string modelName_;
  std::string title_;
  std::string workDir_;
  std::string path_;
  bool modified_ = false;
  KeyLayout layout_;
  KeyTexts texts_;
  TemplateImage image_;
  KeyFlags blank_{};
  KeyFlags defined_{};
};

// Reads the first 2048 bytes of a template file (the rest is ignored); shows
// why when the file cannot be read or is shorter than an image.
DocumentStatus ReadImageFile(const std::string& path, TemplateImage& image, MessageSink& messages);
// The image from the first 2048 bytes of data; "Unexpected file format." when
// there are fewer.
DocumentStatus ImageFromBytes(std::string_view data, TemplateImage& image, MessageSink& messages);

// The message for key texts that need more room than the key area has.
std::string DoesNotFitMessage(int bytesMissing);

}  // namespace zeph
