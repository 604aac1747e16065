#pragma once

#include <string_view>

// The texts the template editor ZEPH shows, by where the user meets them.
// Every constant is a string literal (its data() ends in a NUL) and is shown
// through zeph::FormatText, %1 to %9 standing for the values named beside it.
// The menus, the toolbar and the dialogs' labels are in the editor's XRC
// resources.
namespace zeph {

// The main window and its message boxes.
// The program's name: the caption of every message box, the name of its
// settings.
constexpr std::string_view kEditorName = "ZEPH";
constexpr std::string_view kWindowTitle = "Orvanta  Programmable Keyboard";
// The main window's caption with a document: %1 the document's title, %2
// kWindowTitle.
constexpr std::string_view kDocumentWindowCaption = "%1 - %2";
// The title of a new document.
constexpr std::string_view kUntitled = "Untitled";
// The title of a template: %1 the model's name.
constexpr std::string_view kDocumentTitle = "Template : %1";
// The title after a text template import or export: %1 the file's name, %2
// the model's name.
constexpr std::string_view kTextTemplateDocumentTitle = "%1 : %2";
// The Key Edit menu's Undo and Redo items, naming the step they take back or
// do again (%1); without one they name nothing.
constexpr std::string_view kUndoItem = "&Undo %1\tCtrl+Z";
constexpr std::string_view kRedoItem = "&Redo %1\tCtrl+Y";
constexpr std::string_view kUndoNothingItem = "&Undo\tCtrl+Z";
constexpr std::string_view kRedoNothingItem = "&Redo\tCtrl+Y";
// Before a modified template is closed: %1 the document's title.
constexpr std::string_view kSaveChangesQuestion = "Save changes to %1?";
// The legend sheet's print job and its preview window: %1 the document's
// title.
constexpr std::string_view kLegendSheetTitle = "Legend Sheet - %1";
// The legend sheet could not be printed or shown, for a reason of the
// system's printing.
constexpr std::string_view kLegendSheetNotPrintedMessage = "The legend sheet could not be printed.";
constexpr std::string_view kLegendSheetNoPreviewMessage =
    "The preview of the legend sheet could not be shown.";
// The file dialogs of the template: it has no file filter of its own.
constexpr std::string_view kAllFilesDescription = "All Files";
// The command line's help: the one argument.
constexpr std::string_view kTemplateFileParameter = "template file";
// ZEPH --help and ZEPH --version, on standard output without a display.
constexpr std::string_view kEditorUsage =
    "Usage: ZEPH [TEMPLATE]\n"
    "       ZEPH --help | --version\n"
    "\n"
    "The template editor of the programmable point-of-sale keyboards: opens the\n"
    "template file TEMPLATE, else starts with a new template.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n";
constexpr std::string_view kEditorVersion = "ZEPH %1\n";  // %1: the version
// Standard error when the settings cannot be kept: %1 kEditorName, %2 the
// settings file, %3 the system's text for the error.
constexpr std::string_view kSettingsNotStoredMessage = "%1: the settings could not be stored\n";
constexpr std::string_view kSettingsNotStoredInMessage =
    "%1: the settings could not be stored in %2: %3\n";
// A settings file there that is not read (no regular file, too large): the
// defaults are used and the file is left as it is.
constexpr std::string_view kSettingsNotReadMessage =
    "%1: the settings could not be read from %2: %3; the defaults are used and no settings are "
    "stored\n";

// The status bar: the message pane when nothing is highlighted, and the
// indicators of the lock keys.
constexpr std::string_view kIdleStatus = "Ready";
constexpr std::string_view kCapsLockIndicator = "CAP";
constexpr std::string_view kNumLockIndicator = "NUM";
constexpr std::string_view kScrollLockIndicator = "SCRL";

// The map: the legend of key colours, the link, the key boxes and the space
// left.
constexpr std::string_view kPortNameText = "Port Name: %1";  // %1: USB, PS2 or No
constexpr std::string_view kBlankKeyLegend = "Black Key: blank key";
constexpr std::string_view kBlueKeyLegend = "Blue Key";
constexpr std::string_view kDefinedKeyLegend = ": defined key";
constexpr std::string_view kGreenKeyLegend = "Green Key";
constexpr std::string_view kModifiedKeyLegend = ": modified key";
constexpr std::string_view kKeyNameLabel = "Key Name:";
constexpr std::string_view kKeyContentLabel = "Key content:";
constexpr std::string_view kSpaceLeftLabel = "Total space left (bytes):";
constexpr std::string_view kSpaceLeftValue = "%1";  // %1: the bytes left
// The entry mode of the selected key and the hint beside it.
constexpr std::string_view kScanCodeModeText = "ScanCode Mode";
constexpr std::string_view kAsciiDecimalModeText = "ASCII Decimal Mode";
constexpr std::string_view kAsciiModeText = "ASCII Mode";
constexpr std::string_view kAsciiHint = "Use Mouse or <Shift> + <Arrow> to Select Key.  ";
constexpr std::string_view kScanCodeHint =
    "Use Mouse or <Shift> + <Arrow> to Select Key. Use <ESC> then <Func Key> to Input Function "
    "Key Code.";
// A key text the editor cannot take.
constexpr std::string_view kWrongAsciiMessage = "Wrong ASCII or function word!!";

// A running read or write, over the map.
constexpr std::string_view kReadingText = "Reading data from keyboard";
constexpr std::string_view kWritingText = "Writing data into keyboard";
constexpr std::string_view kDontTouchText = "Please don't use mouse and/or keyboard!";
constexpr std::string_view kPercentText = "%1%%";  // %1: the share of packages moved
// A transfer stopped because another command takes the template.
constexpr std::string_view kReadStoppedMessage =
    "Reading from the keyboard was stopped.\nThe template is as it was before the read.";
constexpr std::string_view kWriteStoppedMessage =
    "Writing into the keyboard was stopped.\nThe keyboard holds an incomplete template:\n"
    "write the template into the keyboard again please.";

// "Input ASCII Code" and the other number boxes.
constexpr std::string_view kNotAnIntegerMessage = "Enter an integer.";
// %1 and %2: the lowest and the highest value accepted.
constexpr std::string_view kIntegerRangeMessage = "Enter an integer between %1 and %2.";

// "Config MR properties": a text box whose text is too long (%1: the box's
// character limit), and the check of each box's text.
constexpr std::string_view kTooManyCharactersMessage = "Enter no more than %1 characters.";
constexpr std::string_view kCardPrefixError = "Card data prefix string error!";
constexpr std::string_view kCardSuffixError = "Card data suffix string error!";
constexpr std::string_view kTrack1PrefixError = "Track1 prefix string error!";
constexpr std::string_view kTrack1SuffixError = "Track1 suffix string error!";
constexpr std::string_view kTrack1TerminatorError = "Track1 field terminator error!";
constexpr std::string_view kTrack2PrefixError = "Track2 prefix string error!";
constexpr std::string_view kTrack2SuffixError = "Track2 suffix string error!";
constexpr std::string_view kTrack2TerminatorError = "Track2 field terminator error!";
constexpr std::string_view kTrack3PrefixError = "Track3 prefix string error!";
constexpr std::string_view kTrack3SuffixError = "Track3 suffix string error!";
constexpr std::string_view kTrack3TerminatorError = "Track3 field terminator error!";

// "Import Text Data" and "Export Text Data": the file dialog.
constexpr std::string_view kTextFileDialogTitle = "Text File Template Import/Export";
constexpr std::string_view kTextFileFilter = "Text file template(*.txt)|*.txt";
constexpr std::string_view kTextFileInitialName = "*.txt";
constexpr std::string_view kImportButton = "Import";
constexpr std::string_view kExportButton = "Export";

// "Keyboard Output": the panel over the map.
constexpr std::string_view kKeyCodeOutputCaption = "Key Code Test Output:";
constexpr std::string_view kQuitButton = "Quit";

}  // namespace zeph
