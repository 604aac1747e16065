#pragma once

#include <string_view>

// The texts that more than one program shows: the editor ZEPH in message
// boxes, tpush in message boxes, zeph-cli on standard error. Every constant is
// a string literal (its data() ends in a NUL) and is shown through
// zeph::FormatText, %1 to %9 standing for the values named beside it.
namespace zeph {

// Finding and opening a keyboard.
constexpr std::string_view kNoKeyboardMessage = "There is no PX series keyboard connected!";
constexpr std::string_view kSystemInformationMessage =
    "Get wrong system information\nExit.Then, try again please";
constexpr std::string_view kWrongOsVersionMessage = "Get wrong OS version";
// The udev rule that gives the logged-in user access to the keyboard.
constexpr std::string_view kUdevRuleName = "70-zeph-keyboard.rules";
// A keyboard is connected but its device node may not be opened; %1: the
// device path.
constexpr std::string_view kPermissionDeniedMessage =
    "A PX series keyboard is connected at %1, but this user may not open it.\n"
    "Install the udev rule 70-zeph-keyboard.rules (it comes with the package),\n"
    "then unplug and plug the keyboard.";

// The link a keyboard was found on, as the editor's map shows it.
constexpr std::string_view kUsbPortName = "USB";
constexpr std::string_view kDriverPortName = "PS2";
constexpr std::string_view kNoPortName = "No";

// The start of a read or write through the port driver, by the status it got.
constexpr std::string_view kReadNoKeyboardMessage =
    "No Programmable Keyboard detected!\nPlease check the keyboard connection!\n\n"
    "Try to read again please!";
constexpr std::string_view kReadDriverUnreachableMessage =
    "Can't access programmable keyboard!\nPlease to check the driver setup!\n\n"
    "Try to read again please!";
constexpr std::string_view kWriteNoKeyboardMessage =
    "No Programmable Keyboard detected!\nPlease check the keyboard connection!\n\n"
    "Try to write Keyboard again please!";
constexpr std::string_view kWriteDriverUnreachableMessage =
    "Can't access programmable keyboard!\nPlease check the driver setup!\n\n"
    "Try to write Keyboard again please!";

// Why the programs refused the port driver's socket: another user could have
// put their own service there. %1: the user the service runs as.
constexpr std::string_view kDriverPeerRefusal =
    "its service runs as user %1, neither root nor this user";
constexpr std::string_view kDriverPeerUnknown = "the user its service runs as cannot be told";
// %1: the socket's folder.
constexpr std::string_view kDriverFolderRefusal =
    "its folder %1 is writable by every user but not sticky";
// %1: the user the socket belongs to.
constexpr std::string_view kDriverOwnerRefusal =
    "it belongs to user %1, neither root nor this user, in a folder writable by every user";
constexpr std::string_view kDriverNotSocketRefusal =
    "it is a link or not a socket, in a folder writable by every user";
// The driver's device admits one program at a time, and another has it open.
constexpr std::string_view kDriverInUseMessage =
    "The keyboard is in use by another program. Close that program and try again.";

// A transfer that gave up; %1: the number of the package that failed.
constexpr std::string_view kUsbReadErrorMessage =
    "Data Read Error, Count=%1\n unplug/plug keyboard and try it again please";
constexpr std::string_view kDriverReadErrorMessage = "Data Read Error, Count=%1";
constexpr std::string_view kUsbWriteErrorMessage =
    "Error in writing data, Count=%1\n unplug/plug keyboard and try it again please";
constexpr std::string_view kDriverWriteErrorMessage = "Error in writing data, Count=%1";

// The keyboard lock that keeps two programs off one keyboard.
// %1: the lock file, %2: the system's text for the error.
constexpr std::string_view kLockCannotBeMadeMessage =
    "The keyboard lock %1 cannot be made: %2 (LockFolder in link.conf).";
// %2 of kLockCannotBeMadeMessage for a lock that is not to be trusted.
constexpr std::string_view kLockFolderNotSticky =
    "the folder is writable by every user but not sticky, so anyone could swap the file";
constexpr std::string_view kLockFileNotPlain =
    "it is not a plain file of its own (a link, a FIFO or another file's second name)";
constexpr std::string_view kLockCannotBeTakenMessage = "The keyboard lock %1 cannot be taken: %2.";
// %1: the keyboard (its device path or kLockedDriverKeyboard), %2: empty or
// kLockHolder.
constexpr std::string_view kKeyboardInUseMessage =
    "The keyboard %1 is in use by another program%2; try again when it has finished.";
// %1: the port driver's socket.
constexpr std::string_view kLockedDriverKeyboard = "behind the port driver at %1";
// %1: the number of the process that holds the lock.
constexpr std::string_view kLockHolder = " (process %1)";

// A line of the link settings file that was not applied: %1 the file, %2 the
// line's number, %3 what is wrong.
constexpr std::string_view kLinkSettingsLineProblem = "%1:%2: %3; the line is not applied";
// A settings file that was passed over: %1 the file, %2 the system's text for
// the error.
constexpr std::string_view kLinkSettingsFileProblem = "%1: %2; the file is not applied";
// What is wrong with a line.
constexpr std::string_view kLinkSettingsNoEquals = "expected Name=value";
// %1: the name.
constexpr std::string_view kLinkSettingsUnknownName =
    "unknown setting \"%1\" (the settings are VendorId, ProductId, DriverSocket and LockFolder)";
// %1: the name, %2: the value.
constexpr std::string_view kLinkSettingsBadHex = "%1 takes a hex number from 0 to ffff, not \"%2\"";
constexpr std::string_view kLinkSettingsBadPath = "%1 takes an absolute path, not \"%2\"";

// The window programs started without a display: %1 the program's name.
constexpr std::string_view kNoDisplayMessage =
    "%1: there is no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
    "start it in a desktop session, or use zeph-cli.\n";

// Loading and saving a template file.
constexpr std::string_view kUnexpectedFormatMessage = "Unexpected file format.";
constexpr std::string_view kCorruptedTemplateMessage =
    "The template data file is corrupted !\nDownloading this template will make keyboard "
    "malfunction.\nUse Import/Export function to recover the file,";
constexpr std::string_view kWrongKeyNumberMessage =
    "The key number is wrong in the template data file !\nDownloading this template will make "
    "keyboard malfunction.\nRe-edit the template file please.";
// %1: the file, %2: the system's text for the error.
constexpr std::string_view kFileCannotBeOpenedMessage = "The file <%1> can't be opened: %2";
constexpr std::string_view kFileCannotBeSavedMessage = "The file <%1> can't be saved: %2";
// The system's text for an error where a file read must be a regular file and
// is a FIFO, a device or a socket.
constexpr std::string_view kNotRegularFileText = "Not a regular file";
// %1: the bytes the key contents need beyond the template's room.
constexpr std::string_view kDoesNotFitMessage =
    "The key contents do not fit into the template: %1 more bytes are needed than the template "
    "holds.\nShorten or clear some keys first.";
// A key text with a word that is neither a function word nor a scan code word.
constexpr std::string_view kWrongWordMessage = "Wrong function word or scan code word!!";

// Importing and exporting a text template.
constexpr std::string_view kRowCountMessage = "The number of rows in the text file is wrong\n";
// %1: the file, %2: the largest size a text template may have, in bytes.
constexpr std::string_view kTextFileTooLargeMessage =
    "The text file: <%1> is larger than %2 bytes: it is no text template.";
// %1: the file, %2: the error number.
constexpr std::string_view kTextFileCannotBeWrittenMessage =
    "The text file: <%1> can't be written !! Error code = %2";
constexpr std::string_view kTextFileNotInDirectoryMessage =
    "The text file: <%1> is NOT in the directory !! Error code = %2";

}  // namespace zeph
