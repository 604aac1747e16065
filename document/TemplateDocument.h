#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/EditHistory.h"
#include "document/SettingsStore.h"
#include "models/KeyLayout.h"
#include "models/KeyboardModel.h"
#include "template/KeyCodec.h"
#include "template/MessageSink.h"
#include "template/TemplateImage.h"
#include "texttemplates/TextTemplate.h"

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
  const KeyboardModel& Model() const { return ModelForTypeCode(typeCode_); }
  bool CardReader() const { return cardReader_; }
  int KeyCount() const { return state_.layout.keyCount; }
  const std::string& ModelName() const { return modelName_; }
  // The one title of the template: "Template : " and the model name after
  // the model's tables load, else what its file or text template names it.
  const std::string& Title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }
  const KeyLayout& Layout() const { return state_.layout; }
  void LoadModelTables();
  // Another model: its tables and an empty template of its own, remembered in
  // the settings at once, with a new history. The path and the modified flag
  // stay as they were: they are the document's, not the model's.
  void SwitchModel(int typeCode, SettingsStore& settings);

  // Document state: the file the template was last opened from or saved to
  // (empty for a new one), and whether it changed since.
  const std::string& Path() const { return path_; }
  bool Modified() const { return modified_; }
  // Clearing the flag makes the template as it is the saved one.
  void SetModified(bool modified);

  // Template state, readable only: it changes through the edits below.
  const KeyTexts& Texts() const { return state_.texts; }
  const TemplateImage& Image() const { return state_.image; }
  // A key is blank while its text has no byte; every edit keeps this.
  const KeyFlags& Blank() const { return state_.blank; }
  // A key is defined while its text is the one loaded; an edit clears it.
  const KeyFlags& Defined() const { return state_.defined; }
  const std::string& WorkDir() const { return workDir_; }

  // Edits of the template. Each one marks the document modified and, when it
  // changes the template, is one step of the history; typing on one key
  // (kind Typing) joins the open step. Keys are key numbers, offsets byte
  // offsets into the key's text.

  // A keystroke on the key that writes nothing: the key counts as edited.
  void TouchKey(int key);
  // Inserts while at least one byte of the template is free (a text of
  // several bytes goes in whole, so the space left can end below zero); the
  // key counts as edited either way. True when the text went in.
  bool InsertText(int key, int offset, std::string_view text, EditKind kind = EditKind::Typing);
  // Erases count bytes at offset; PX0480's mirror of the KeyLock key follows.
  void DeleteText(int key, int offset, int count);
  // The key's whole new text as an edit of it; the mirror follows.
  void SetKeyText(int key, std::string text, EditKind kind = EditKind::Typing);
  // Empties the key and its mirror; the defined flag stays.
  void ClearKey(int key, EditKind kind = EditKind::ClearKey);
  // Takes an image read from the keyboard.
  void AcceptImage(const ImageBytes& bytes);
  // A text template's rows: the legend of position i and the text of its key
  // for every row below the key count. True when the row count equals the key
  // count; the rows read still count then.
  bool TakeTextTemplate(const std::vector<TextTemplateRow>& rows, EditKind kind);
  // Reads a text template file and takes its rows; shows why when it cannot.
  ImportStatus ImportTextTemplate(const std::string& path, EditKind kind, MessageSink& messages);
  // The settings of the properties dialogs: the image's configuration bytes.
  // The document becomes modified when a byte changed, or always with force.
  void ApplySettings(const TemplateImage& image, EditKind kind, bool force);
  // Marks the document modified without changing the template.
  void MarkModified() { modified_ = true; }

  // The history. Undo goes back one step, Redo forward one, and each gives
  // the place of the step; back at the saved state the document is
  // unmodified again.
  std::optional<EditKind> UndoKind() const { return history_.UndoKind(); }
  std::optional<EditKind> RedoKind() const { return history_.RedoKind(); }
  std::optional<EditPlace> Undo();
  std::optional<EditPlace> Redo();
  // The next typing is a step of its own.
  void CloseTypingRun() { history_.CloseRun(); }

  // A fresh template of the model, with a new history.
  void ResetTemplate();
  // A new template: empty, without a file and unmodified.
  void NewTemplate();

  // Reads the first 2048 bytes of a file, checks and decodes them. A file that
  // fails the check still opens after its message and becomes the path. A
  // file that cannot be read in full fails and leaves a fresh template.
  DocumentStatus Open(const std::string& path, MessageSink& messages);
  // The same for an image already read: checks (a failed check only warns)
  // and decodes it. Both start a new history.
  DocumentStatus Open(const TemplateImage& image, MessageSink& messages);
  // Validates, builds and writes exactly the 2048 bytes of the image. Refuses
  // texts that are not valid or do not fit before the file is touched; the
  // file is replaced only by a complete new one, and becomes the path. The
  // template as saved is unmodified.
  DocumentStatus Save(const std::string& path, MessageSink& messages);
  // The checks of Save, then the image built from the key texts, for a caller
  // that writes the image elsewhere.
  DocumentStatus Build(MessageSink& messages);
  // The checks of Save without writing: every key text valid and all fit.
  DocumentStatus CheckSavable(MessageSink& messages) const;

 private:
  void ResetKeyFlags();
  void RefreshKeyFlags();
  void RefreshBlank(int key);
  void BeginEdit(EditKind kind, EditPlace place);
  void EndEdit(EditPlace place);
  void MirrorKeyLock(int key);
  void MarkEdited(int key);
  // The key's text would stay as it is, and the mirror's with it.
  bool Unchanged(int key, const std::string& text) const;

  int typeCode_;
  bool cardReader_ = true;
  std::string modelName_;
  std::string title_;
  std::string workDir_;
  std::string path_;
  bool modified_ = false;
  TemplateState state_;
  EditHistory history_;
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
