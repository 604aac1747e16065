#pragma once

#include <optional>
#include <string>

#include "editor/dialogs/AsciiCodeEntry.h"

class wxWindow;

// The input dialogs the editor's commands ask their values with. Each runs
// modally, without a parent window, and gives its value only after OK.

// "Put Delay Time": tenths of a second, 1 to 100.
std::optional<int> AskDelayTime();
// "Put Shift Level Code": 1 to 9.
std::optional<int> AskShiftLevel();
// "Input ASCII Code": 1 to 240, showing the given code first; a refused text
// is reported in a message box captioned with the program's name.
std::optional<int> AskAsciiCode(int shownCode = zeph::kOfferedAsciiCode);
// "Input Scan Code": the word chosen or typed, unchecked.
std::optional<std::string> AskScanCodeWord();
// "Special Function Key Word Table", modally, centred over the given window.
void ShowKeyWordTable(wxWindow* parent);
