#pragma once

#include <wx/defs.h>

// The program's commands keep their 16-bit numbers (32771 and up); the
// toolkit takes menu identifiers below 0x8000 only, so it sees each command
// as its number less 0x8000. The resources name the commands by their
// numbers; RegisterCommandIds tells the resource loader what they stand for.
constexpr int kCommandIdBase = 0x8000;
constexpr int ToWxId(int command) {
  return command - kCommandIdBase;
}
constexpr int FromWxId(int id) {
  return id + kCommandIdBase;
}

// Makes every command number in the resources load as its toolkit identifier.
void RegisterCommandIds();

// The program's commands that belong to the shell and the document; the view's
// are in editor/view/ViewCommands.h, the model items in the model catalogue.
// The framework's own commands (new, open, save, save as, about) use the
// toolkit's standard identifiers. Exit keeps its own number: the toolkit's
// exit identifier brings a shortcut of its own into the menu.
namespace shellcmd {
constexpr int kImportTextData = 32774;
constexpr int kLoadDefault = 32795;
constexpr int kExportTextData = 32798;
constexpr int kKeyWordList = 32803;
constexpr int kExit = 57665;
constexpr int kToggleToolBar = 59392;
constexpr int kToggleStatusBar = 59393;
// Accelerator commands without a handler of their own: they only keep their
// keys from the view. Undo, cut, copy and paste are the toolkit's.
constexpr int kNextPane = 57680;
constexpr int kPreviousPane = 57681;
}  // namespace shellcmd
