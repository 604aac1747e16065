#pragma once

#include "editor/view/wx/ViewResources.h"

// Names the program gives the toolkit: its settings, its document type and its
// resources. The texts it shows are in texts/EditorTexts.h.
namespace appresource {
// The settings key the program's settings live under.
constexpr const char* kVendorName = "Local AppWizard-Generated Applications";
// The template has no file filter of its own: the file dialogs offer all files.
constexpr const char* kAllFilesPattern = "*.*";
constexpr const char* kDocumentTypeName = "ZEPH.Document";
constexpr const char* kViewTypeName = "ZEPH View";

// Resource names in zeph.xrc.
constexpr const char* kMenuResource = "128";
constexpr const char* kToolBarResource = "128";
constexpr const char* kAboutResource = "100";
constexpr const char* kSelectKeyboardResource = viewresource::kSelectKeyboardResource;
}  // namespace appresource
