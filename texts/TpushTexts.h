#pragma once

#include <string_view>

// The texts the download utility tpush shows: its message boxes (captioned
// with the program's name, each also written to standard error) and its
// context menu. Every constant is a string literal and is shown through
// zeph::FormatText. The link's messages are in texts/SharedTexts.h, the
// dialog's labels in tpush's XRC resources.
namespace zeph {

// The program's name: the caption of its message boxes.
constexpr std::string_view kTpushName = "tpush";
// The dialog's context menu, also reached by F1.
constexpr std::string_view kTpushAboutItem = "&About tpush...";

// The start, before anything is written.
constexpr std::string_view kWrongWindowsVersionMessage =
    "Wrong Windows version !\nThis program can only run under WindowsXP or later.";
constexpr std::string_view kNoTemplateListMessage = "No file <Template.txt> found !";
constexpr std::string_view kWrongTemplateNameMessage = "Wrong template file name !\n";
constexpr std::string_view kCantOpenTemplateMessage = "Can't open the template file !";
constexpr std::string_view kCantReadTemplateMessage = "Can't read the template file !";
constexpr std::string_view kNoProgrammableKeyboardMessage =
    "No Programmable Keyboard detected!\nPlease check the keyboard connection!\n\n"
    "Try to write again please!";
constexpr std::string_view kCantAccessKeyboardMessage =
    "Can't access programmable keyboard!\nPlease to check the driver setup!\n\n"
    "Try to write again please!";

}  // namespace zeph
