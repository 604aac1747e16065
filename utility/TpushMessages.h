#pragma once

namespace zeph {

// The download utility's messages; the box is captioned with the program's name.
constexpr const char* kTpushCaption = "tpush";
constexpr const char* kWrongWindowsVersionMessage =
    "Wrong Windows version !\nThis program can only run under WindowsXP or later.";
constexpr const char* kNoTemplateListMessage = "No file <Template.txt> found !";
constexpr const char* kWrongTemplateNameMessage = "Wrong template file name !\n";
constexpr const char* kCantOpenTemplateMessage = "Can't open the template file !";
constexpr const char* kCantReadTemplateMessage = "Can't read the template file !";
constexpr const char* kNoProgrammableKeyboardMessage =
    "No Programmable Keyboard detected!\nPlease check the keyboard connection!\n\n"
    "Try to write again please!";
constexpr const char* kCantAccessKeyboardMessage =
    "Can't access programmable keyboard!\nPlease to check the driver setup!\n\n"
    "Try to write again please!";
// The write errors are the editor's (link/LinkMessages.h).

}  // namespace zeph
