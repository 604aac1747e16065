#pragma once

#include "editor/view/CommandIds.h"

// Makes every command number in the resources load as its toolkit identifier
// (editor/view/CommandIds.h).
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
// The legend sheet of the template: printed, previewed, and its paper.
constexpr int kPrintLegendSheet = 32830;
constexpr int kPrintPreview = 32831;
constexpr int kPageSetup = 32832;
constexpr int kExit = 57665;
constexpr int kToggleToolBar = 59392;
constexpr int kToggleStatusBar = 59393;
// Accelerator commands without a handler of their own: they only keep their
// keys from the view. Undo, cut, copy and paste are the toolkit's.
constexpr int kNextPane = 57680;
constexpr int kPreviousPane = 57681;
}  // namespace shellcmd
