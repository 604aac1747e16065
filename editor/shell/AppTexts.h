#pragma once

#include "editor/view/ViewTexts.h"

// Names and texts of the program as its resources give them.
namespace apptext {
// Caption of every message box and name of the settings.
constexpr const char* kAppName = "ZEPH";
// The settings key the program's settings live under.
constexpr const char* kVendorName = "Local AppWizard-Generated Applications";
// The main window's caption follows the document title and " - ".
constexpr const char* kWindowTitle = viewtext::kWindowTitle;
constexpr const char* kCaptionSeparator = viewtext::kCaptionSeparator;
// The title of a new document.
constexpr const char* kUntitled = "Untitled";
// The template has no file filter of its own: the file dialogs offer all files.
constexpr const char* kAllFilesDescription = "All Files";
constexpr const char* kAllFilesPattern = "*.*";
constexpr const char* kDocumentTypeName = "ZEPH.Document";
constexpr const char* kViewTypeName = "ZEPH View";
// The status bar's message pane when nothing is highlighted.
constexpr const char* kIdleStatus = "Ready";
// "Save changes to %1?" before a modified template is closed.
constexpr const char* kSaveChangesPrefix = "Save changes to ";
constexpr const char* kSaveChangesSuffix = "?";

// Resource names in zeph.xrc.
constexpr const char* kMenuResource = "128";
constexpr const char* kToolBarResource = "128";
constexpr const char* kAboutResource = "100";
constexpr const char* kSelectKeyboardResource = viewtext::kSelectKeyboardResource;
}  // namespace apptext
