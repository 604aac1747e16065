#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "models/KeyLayout.h"
#include "template/KeyCodec.h"
#include "template/TemplateImage.h"

namespace zeph {

// Everything of a template that an edit can change: the key texts, their
// flags, the image with its settings and the legends a text template brings.
struct TemplateState {
  KeyTexts texts;
  KeyFlags blank{};
  KeyFlags defined{};
  TemplateImage image;
  KeyLayout layout;
};

// What a step of the history did, for the Undo and Redo menu items.
enum class EditKind {
  Typing,
  ClearKey,
  EntryMode,
  CapsCode,
  DelayTime,
  LevelSeparator,
  ShiftLevel,
  AsciiCode,
  ScanCode,
  ImportTextData,
  LoadDefault,
  ReadFromKb,
  KeyboardProperties,
  CardReaderProperties,
  Cut,
  Paste,
};

// "Clear Key" for EditKind::ClearKey: the name after "Undo " or "Redo ".
std::string_view EditName(EditKind kind);

// Where an edit happened: the key number and the caret's offset in its text;
// key -1 for an edit of the whole template.
struct EditPlace {
  int key = -1;
  int offset = 0;
  bool operator==(const EditPlace& other) const {
    return key == other.key && offset == other.offset;
  }
};

// The template's undo history, in the shape of a command processor: steps
// done and steps undone, and the step at which the template was saved. It is
// the core's, not the toolkit's, so the view's logic and zeph-cli use it
// without a window and its tests run without a display. A step keeps the
// state before it; the state after it is taken when it is undone, so a run
// of typing costs one copy of the template, not one a key.
class EditHistory {
 public:
  struct Step {
    EditKind kind;
    EditPlace before;
    EditPlace after;
    TemplateState stateBefore;
    std::optional<TemplateState> stateAfter;
    bool open = true;  // typing on the same key still joins the step
  };

  // Before a change: a new step with the state to go back to, or nothing when
  // typing on the key of the open typing step. The undone steps are dropped.
  void Begin(EditKind kind, EditPlace place, const TemplateState& state);
  // After the change: where it ended.
  void End(EditPlace place);
  // The next typing starts a step of its own.
  void CloseRun();

  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < steps_.size(); }
  std::optional<EditKind> UndoKind() const;
  std::optional<EditKind> RedoKind() const;
  // Back to the state before the last step done; the place the step began.
  std::optional<EditPlace> Undo(TemplateState& state);
  // The state after the first step undone; the place the step ended.
  std::optional<EditPlace> Redo(TemplateState& state);

  // The template as it is now is the one in its file.
  void MarkSaved();
  bool AtSaved() const { return saved_ == done_; }
  // A new history that starts at the template as it is now, which is saved.
  void Clear();

 private:
  std::vector<Step> steps_;
  std::size_t done_ = 0;
  // None once the saved state was among steps dropped.
  std::optional<std::size_t> saved_ = 0;
};

}  // namespace zeph
