#pragma once

// Texts of the editor's view window as the program's resources give them.
namespace viewtext {
// The main window's caption: the document title, " - " and this.
constexpr const char* kWindowTitle = "Orvanta  Programmable Keyboard";
constexpr const char* kCaptionSeparator = " - ";
// The "Select Keyboard" dialog's resource name in zeph.xrc.
constexpr const char* kSelectKeyboardResource = "140";
}  // namespace viewtext
