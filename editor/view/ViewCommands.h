#pragma once

namespace zeph {

// The commands whose handlers or update rules belong to the editor view.
namespace cmd {
constexpr int kReadFromKb = 32771;
constexpr int kWriteIntoKb = 32772;
constexpr int kConfigKbProperties = 32773;
constexpr int kSetAsciiMode = 32783;
constexpr int kSetScanCodeMode = 32784;
constexpr int kClearCurrentKey = 32785;
constexpr int kInsertCapsCode = 32788;
constexpr int kInsertDelayTime = 32789;
constexpr int kEnterLevelSeparator = 32790;
constexpr int kEnterShiftLevel = 32791;
constexpr int kKeyboardOutput = 32797;
constexpr int kEnterAsciiCode = 32801;
constexpr int kSwitchAsciiDisplay = 32807;
constexpr int kConfigMrProperties = 32810;
constexpr int kSelectScanCode = 32816;
}  // namespace cmd

// The value "&Enter ASCII Code" offers when its dialog opens.
constexpr int kAsciiCodeDialogStart = 32;

// What the keyboard link reports for the update rules of the view's commands.
struct LinkFlags {
  bool keyboardFound = false;  // the last detection found USB or the port driver
  bool readEnabled = true;
  bool writeEnabled = true;
};

}  // namespace zeph
