#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "document/TemplateDocument.h"
#include "editor/view/KeyTables.h"
#include "editor/view/ViewCommands.h"
#include "editor/view/ViewHost.h"

namespace zeph {

using EntryModes = std::array<bool, kKeyCount>;  // by key number; true = ASCII Mode

// The view's own data. caretIndex - caretColumn is the first character the
// content box shows; with decimalDisplay it is displayIndex - caretColumn in
// the DecimalForm, and caretIndex then counts display groups.
struct ViewFields {
  int selectedKey = 0;
  int selectedPosition = 0;
  int caretIndex = 0;
  int displayIndex = 0;
  int caretColumn = 0;
  bool shiftHeld = false;
  bool escPending = false;
  EntryModes asciiMode = AllAscii();
  bool showWrongWord = false;
  bool decimalDisplay = false;

  static EntryModes AllAscii() {
    EntryModes modes{};
    modes.fill(true);
    return modes;
  }
};

// The template editor view without its window: selection, keystroke capture,
// the caret and the Key Edit commands, working on the document's key texts.
// The window turns its events into these calls and paints what the fields
// and ContentLine say; what it must do besides goes through the host.
class EditorView {
 public:
  // The selection starts at position 0 of the document's layout.
  EditorView(TemplateDocument& document, ViewHost& host);

  const ViewFields& Fields() const { return f_; }
  const std::string& SelectedText() const;

  // Lifecycle.
  // Back to position 0 with the caret at the start, no Shift, no ESC prefix.
  void ResetSelection();
  // Every key in ASCII Mode, no wrong-word line, no decimal display: the
  // first update.
  void InitialUpdate();
  // Every key in ASCII Mode: the model switch.
  void SetAllKeysAscii();
  // The selected key's entry mode from its text: ASCII Mode when it passes
  // the ASCII-mode check.
  void DeriveSelectedEntryMode();
  // caretIndex and caretColumn to 0.
  void ResetCaret();

  // What the key information area shows.
  std::string ContentLine() const;
  const char* EntryModeText() const;
  const char* UsageHint() const;

  // Selection.
  bool CanLeaveSelectedKey() const;
  void SelectPosition(int position);
  void OnLButtonDown(int x, int y);

  // Keystrokes. While the keyboard output test runs, the window hands key
  // messages to the test instead.
  void OnKeyDown(unsigned virtualKey, unsigned keyFlags, bool capsLockOn);
  void OnKeyUp(unsigned virtualKey, unsigned keyFlags);
  // Inserts at the caret while at least one byte of the template is free;
  // the key counts as edited either way.
  void InsertAtCaret(std::string_view text, EditKind kind = EditKind::Typing);

  // Cut, copy and paste of key contents; the window moves the text to and
  // from the system clipboard. Copy gives the selected key's text in its
  // notation; Cut gives it too and empties the key, one step of the history.
  std::string CopyKey() const;
  std::string CutKey();
  // Inserts a text at the caret as typing would, as one step: the key's text
  // with it must be valid notation and fit, else nothing changes and the
  // message says why. A line end the clipboard carries at its end is no part
  // of it. False when nothing changed.
  bool PasteText(std::string_view text);

  // The document's history: the selected key and the caret follow the step
  // undone or redone.
  void Undo();
  void Redo();

  // Key Edit commands. A command with an input dialog takes the dialog's
  // result; after Cancel the window calls nothing.
  void ClearCurrentKey();
  void SetAsciiMode();
  void SetScanCodeMode();
  void InsertCapsCode();
  void InsertDelayTime(int tenths);
  void EnterLevelSeparator();
  void EnterShiftLevel(int level);
  // False, changing nothing, for a code that is no character of a key text
  // (outside 1 to 255).
  bool EnterAsciiCode(int code);
  void SwitchAsciiDisplayMode();
  void SelectScanCode(const std::string& word);
  // The update rule of a command of the view; empty for other commands.
  std::optional<bool> CommandEnabled(int commandId, const LinkFlags& link) const;

 private:
  bool SelectedIsAscii() const;
  int TextLength() const;
  // Where the caret stands in the selected key's text.
  int CaretTextOffset() const;
  void MarkKeyEdited();
  void FollowStep(const std::optional<EditPlace>& place);

  void RunAction(KeyAction action);
  std::string EscKeyDown(const EscKey& key);
  std::string KeypadKeyDown(const KeypadCursorKey& key, unsigned virtualKey);
  std::string CharacterKeyDown(unsigned virtualKey, bool capsLockOn);

  void ArrowSelection(int direction);
  void ContentBoxClick(int x);

  void CaretToStart();
  void CaretToEnd();
  void CaretLeft();
  void CaretRight();
  void DisplayCaretBack(const std::string& decimalForm);
  void DeleteBeforeCaret();
  void DeleteAtCaret();

  void SetEntryMode(bool ascii);
  void InsertFunctionWord(const std::string& word, EditKind kind);

  TemplateDocument& document_;
  ViewHost& host_;
  ViewFields f_;
};

}  // namespace zeph
