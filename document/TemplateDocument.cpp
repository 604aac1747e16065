/*
 * Holds the template being edited as one state of key texts, flags, image and layout, and carries
 * each change of it through the undo history. An edit calls BeginEdit before it touches the state
 * and EndEdit after, while opening or resetting a template replaces the state and clears the
 * history. Key edits change only the texts; the image catches up when Build checks the texts and
 * encodes them, which Save does before writing. The modified flag is kept beside the history and
 * is worked out again from the saved mark on undo and redo.
 */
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
  LoadLayout(typeCode_, state_.layout);
  title_ = FormatText(kDocumentTitle, {modelName_});
}

// The type code is set first, since both the reset and the table loading read it.
void TemplateDocument::SwitchModel(int typeCode, SettingsStore& settings) {
  typeCode_ = typeCode;
  settings.WriteInt(kSettingsSection, kSettingsValue, typeCode);
  ResetTemplate();
  LoadModelTables();
}

void TemplateDocument::SetModified(bool modified) {
  modified_ = modified;
  if (!modified)
    history_.MarkSaved();
}

void TemplateDocument::NewTemplate() {
  ResetTemplate();
  path_.clear();
  modified_ = false;
}

// Path, modified flag and layout are left to the caller; NewTemplate resets the first two itself.
void TemplateDocument::ResetTemplate() {
  ResetImage(state_.image, typeCode_);
  DecodeImage(state_.image, state_.texts, typeCode_);
  ResetKeyFlags();
  history_.Clear();
}

void TemplateDocument::ResetKeyFlags() {
  state_.blank.fill(true);
  state_.defined.fill(true);
}

// A key without bytes keeps its defined flag as it was; only a key with bytes has it set.
void TemplateDocument::RefreshKeyFlags() {
  for (int k = 0; k < kKeyCount; ++k) {
    if (KeyByteCount(state_.texts[k]) < 1) {
      state_.blank[k] = true;
    } else {
      state_.blank[k] = false;
      state_.defined[k] = true;
    }
  }
}

void TemplateDocument::RefreshBlank(int key) {
  state_.blank[key] = KeyByteCount(state_.texts[key]) < 1;
}

// Has to run before the state changes, because the history copies state_ here as the state to go
// back to.
void TemplateDocument::BeginEdit(EditKind kind, EditPlace place) {
  history_.Begin(kind, place, state_);
  modified_ = true;
}

void TemplateDocument::EndEdit(EditPlace place) {
  history_.End(place);
}

// PX0480's KeyLock key and key 121 are one key.
void TemplateDocument::MirrorKeyLock(int key) {
  // The copy goes one way: an edit of kMirrorKey does not reach kKeyLockKey.
  if (typeCode_ == kMirrorTypeCode && key == kKeyLockKey) {
    state_.texts[kMirrorKey] = state_.texts[kKeyLockKey];
    RefreshBlank(kMirrorKey);
  }
}

void TemplateDocument::MarkEdited(int key) {
  state_.defined[key] = false;
  RefreshBlank(key);
}

// Typing can leave the mirror key behind, so an equal text on the KeyLock key still counts as a
// change until the mirror key holds it too.
bool TemplateDocument::Unchanged(int key, const std::string& text) const {
  const bool mirrored = typeCode_ == kMirrorTypeCode && key == kKeyLockKey;
  return state_.texts[key] == text && (!mirrored || state_.texts[kMirrorKey] == text);
}

// Only the flags change: no step of the history, so the Ctrl key of Ctrl+Z,
// which reaches the key as a keystroke, does not become the step undone.
void TemplateDocument::TouchKey(int key) {
  MarkEdited(key);
  modified_ = true;
}

// Space is checked only before the insertion: a text longer than what is left still goes in, and
// CheckSavable then refuses the template. A refused text changes no key text but marks the key and
// the document as edited. The offset must lie within the key's text, its end included, or the
// insertion throws.
bool TemplateDocument::InsertText(int key, int offset, std::string_view text, EditKind kind) {
  if (text.empty() || SpaceLeft(state_.texts) <= 0) {
    TouchKey(key);
    return false;
  }
  BeginEdit(kind, {key, offset});
  // Typing reaches the mirror key only when the image is built.
  state_.texts[key].insert(static_cast<std::size_t>(offset), text);
  MarkEdited(key);
  EndEdit({key, offset + static_cast<int>(text.size())});
  return true;
}

void TemplateDocument::DeleteText(int key, int offset, int count) {
  // The deletion is tried on a copy, so one that changes nothing adds no step to the history.
  std::string text = state_.texts[key];
  text.erase(static_cast<std::size_t>(offset), static_cast<std::size_t>(count));
  if (Unchanged(key, text)) {
    TouchKey(key);
    return;
  }
  // Deleting 3 characters at offset 2 begins at 5 and ends at 2, so undo returns the caret to 5
  // and redo to 2. As Typing, it joins an open run on the same key.
  BeginEdit(EditKind::Typing, {key, offset + count});
  state_.texts[key] = std::move(text);
  MirrorKeyLock(key);
  MarkEdited(key);
  EndEdit({key, offset});
}

void TemplateDocument::SetKeyText(int key, std::string text, EditKind kind) {
  if (Unchanged(key, text)) {
    TouchKey(key);
    return;
  }
  BeginEdit(kind, {key, 0});
  state_.texts[key] = std::move(text);
  MirrorKeyLock(key);
  MarkEdited(key);
  EndEdit({key, 0});
}

void TemplateDocument::ClearKey(int key, EditKind kind) {
  if (Unchanged(key, std::string())) {
    // Unlike TouchKey, this leaves the key's flags alone.
    modified_ = true;
    return;
  }
  BeginEdit(kind, {key, 0});
  state_.texts[key].clear();
  MirrorKeyLock(key);
  // The defined flag stays: the map shows the key black as blank.
  RefreshBlank(key);
  EndEdit({key, 0});
}

void TemplateDocument::AcceptImage(const ImageBytes& bytes) {
  BeginEdit(EditKind::ReadFromKb, {});
  state_.image.bytes = bytes;
  // The flags are computed from the texts, so decoding has to come before the refresh.
  DecodeImage(state_.image, state_.texts, typeCode_);
  RefreshKeyFlags();
  EndEdit({});
}

bool TemplateDocument::TakeTextTemplate(const std::vector<TextTemplateRow>& rows, EditKind kind) {
  BeginEdit(kind, {});
  // Rows applied before a wrong count is noticed stay in the texts; the step is recorded either
  // way, so undo can take them back.
  const bool complete = ApplyTextTemplate(rows, state_.layout, state_.texts);
  for (int k = 0; k < kKeyCount; ++k)
    RefreshBlank(k);
  EndEdit({});
  return complete;
}

ImportStatus TemplateDocument::ImportTextTemplate(const std::string& path, EditKind kind,
                                                  MessageSink& messages) {
  // The import works on copies, so a file that cannot be opened or is too large leaves the
  // document and its history as they were.
  KeyLayout layout = state_.layout;
  KeyTexts texts = state_.texts;
  const ImportStatus status = zeph::ImportTextTemplate(path, layout, texts, messages);
  if (status == ImportStatus::CannotOpen || status == ImportStatus::TooLarge)
    return status;
  // The rows read count also when their number is wrong.
  BeginEdit(kind, {});
  state_.layout = std::move(layout);
  state_.texts = std::move(texts);
  for (int k = 0; k < kKeyCount; ++k)
    RefreshBlank(k);
  EndEdit({});
  return status;
}

// The key texts are not decoded again, so the image passed in should differ from the current one
// only in its settings. With force, a step is recorded even when the bytes are equal.
void TemplateDocument::ApplySettings(const TemplateImage& image, EditKind kind, bool force) {
  if (!force && image.bytes == state_.image.bytes)
    return;
  BeginEdit(kind, {});
  state_.image = image;
  EndEdit({});
}

std::optional<EditPlace> TemplateDocument::Undo() {
  const std::optional<EditPlace> place = history_.Undo(state_);
  // Stepping back onto the saved step clears the flag; once the saved state has been dropped from
  // the history, AtSaved is false at every step.
  if (place)
    modified_ = !history_.AtSaved();
  return place;
}

std::optional<EditPlace> TemplateDocument::Redo() {
  const std::optional<EditPlace> place = history_.Redo(state_);
  if (place)
    modified_ = !history_.AtSaved();
  return place;
}

DocumentStatus ReadImageFile(const std::string& path, TemplateImage& image, MessageSink& messages) {
  std::string data;
  if (const int error = ReadFileStart(path, image.bytes.size(), data)) {
    messages.Show(OpenFailedMessage(path, error));
    return DocumentStatus::CannotOpen;
  }
  return ImageFromBytes(data, image, messages);
}

// Data longer than an image is accepted and its tail ignored; shorter data is refused before the
// image is touched.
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
  // Reading into a separate image keeps the open template intact when the file cannot be opened.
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

// A failed check only warns, so the result is Ok for a damaged image too. Clearing the history
// keeps undo from leading back into the template open before.
DocumentStatus TemplateDocument::Open(const TemplateImage& read, MessageSink& messages) {
  state_.image = read;
  if (const char* warning = ImageCheckMessage(CheckImage(state_.image)))
    messages.Show(FormatText(warning));
  DecodeImage(state_.image, state_.texts, typeCode_);
  RefreshKeyFlags();
  history_.Clear();
  return DocumentStatus::Ok;
}

DocumentStatus TemplateDocument::CheckSavable(MessageSink& messages) const {
  if (!ValidateKeyTexts(state_.texts, messages))
    return DocumentStatus::WrongWord;
  const int left = SpaceLeft(state_.texts);
  // Exactly 0 left still fits; -12 is reported as 12 bytes missing.
  if (left < 0) {
    messages.Show(DoesNotFitMessage(-left));
    return DocumentStatus::DoesNotFit;
  }
  return DocumentStatus::Ok;
}

// The image is rebuilt only after the checks pass, so a refused build leaves it as it was. No
// history step is made.
DocumentStatus TemplateDocument::Build(MessageSink& messages) {
  if (const DocumentStatus status = CheckSavable(messages); status != DocumentStatus::Ok) {
    return status;
  }
  BuildImage(state_.texts, state_.image, typeCode_);
  return DocumentStatus::Ok;
}

DocumentStatus TemplateDocument::Save(const std::string& path, MessageSink& messages) {
  if (const DocumentStatus status = Build(messages); status != DocumentStatus::Ok)
    return status;
  const std::string_view bytes(reinterpret_cast<const char*>(state_.image.bytes.data()),
                               state_.image.bytes.size());
  if (const int error = ReplaceFile(path, bytes)) {
    messages.Show(SaveFailedMessage(path, error));
    return DocumentStatus::CannotWrite;
  }
  // Path and saved mark change only after the write succeeded; after a failure the document still
  // counts as modified if it was.
  path_ = path;
  SetModified(false);
  return DocumentStatus::Ok;
}

}  // namespace zeph
