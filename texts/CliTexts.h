#pragma once

#include <string_view>

// The texts zeph-cli writes: its help, its messages on standard error (most
// start with the program's name, so a script's log tells who spoke) and the
// reports of list, dump, diff and doctor on standard output. Every constant
// is a string literal and is shown through zeph::FormatText, %1 to %9
// standing for the values named beside it. The names of commands, options,
// settings and keyboard states, and the --json documents, are the program's
// interface rather than texts, and stay with the code.
namespace zeph {

// --help, and standard error when no command is given.
constexpr std::string_view kCliHelp =
    "Usage: zeph-cli COMMAND [OPTIONS] FILE...\n"
    "\n"
    "Commands:\n"
    "  new OUTPUT [--model MODEL]           write a fresh template file for the model\n"
    "  check TEMPLATE [--json]              run the load checks of a template file\n"
    "  dump TEMPLATE [--model MODEL] [--json]\n"
    "                                       list every key of the model and every setting\n"
    "  export TEMPLATE OUTPUT [--model MODEL]\n"
    "                                       write the template as a text template\n"
    "  import TEXT OUTPUT [--model MODEL] [--base TEMPLATE]\n"
    "                                       build a template file from a text template,\n"
    "                                       starting from a fresh template or from the\n"
    "                                       base template file\n"
    "  push TEMPLATE [--device PATH | --serial SERIAL | --all] [--backup FILE |\n"
    "       --backup-dir DIR] [--if-different] [--verify] [--model MODEL] [--json]\n"
    "                                       write a template file into the connected keyboard;\n"
    "                                       first read the keyboard into a new backup file, and\n"
    "                                       after the write read it back and compare\n"
    "  pull OUTPUT [--device PATH | --serial SERIAL] [--json]\n"
    "                                       read the connected keyboard into a template file\n"
    "  diff A B [--model MODEL] [--json] [--device PATH | --serial SERIAL]\n"
    "                                       compare two templates key by key and setting by\n"
    "                                       setting; A or B may be --keyboard\n"
    "  list [--serial SERIAL] [--json]      every keyboard the programs can see, and its state\n"
    "  doctor                               check the udev rule, the device nodes, the link\n"
    "                                       settings and the port driver, with fixes\n"
    "  render TEMPLATE OUTPUT [--model MODEL] [--text TEXT] [--content] [--pitch MM]\n"
    "         [--paper a4|letter] [--landscape] [--dpi N] [--format pdf|svg|png]\n"
    "                                       draw the keys' legends as a sheet to print and\n"
    "                                       cut for the key caps: OUTPUT.pdf, .svg or .png\n"
    "\n"
    "A file name - is standard input for TEMPLATE and TEXT of check, dump, export,\n"
    "import, push and render and for one side of diff, and standard output for OUTPUT\n"
    "and --backup (render's - needs --format).\n"
    "\n"
    "Options:\n"
    "  --model MODEL   PX0480, PX0410, PX0420, MT0250, MT0240, MT0230 or MT0260, or\n"
    "                  a type code 2013 to 2019 (default PX0480); also --model=MODEL\n"
    "  --base TEMPLATE the template file import starts from; also --base=TEMPLATE\n"
    "  --backup FILE   push: the keyboard's template is saved here before the write; a\n"
    "                  file that exists is refused\n"
    "  --backup-dir DIR\n"
    "                  push: the keyboard's template is saved before the write in a new\n"
    "                  file of DIR, SERIAL-YYYYMMDDTHHMMSSZ.tpl (the keyboard's serial\n"
    "                  number, or its device's name; the time in UTC)\n"
    "  --verify        push: the keyboard is read back and compared with the file\n"
    "  --keyboard      diff: this side is read from the connected keyboard\n"
    "  --device PATH   push, pull, diff --keyboard: the keyboard to use: a hidraw path as\n"
    "                  list shows it, or driver for the port driver; also --device=PATH\n"
    "  --serial SERIAL push, pull, diff --keyboard, list: the keyboard with this serial\n"
    "                  number string, whichever device node it has\n"
    "  --all           push: every keyboard that answers, all at once, each with its own\n"
    "                  backup and verify; a result line per keyboard\n"
    "  --if-different  push: read the keyboard first and write only when it does not hold\n"
    "                  the file (the read is the backup's, where there is one)\n"
    "  --wait SECONDS  push, pull, diff --keyboard: wait up to SECONDS for a keyboard that\n"
    "                  another program is using (default: refuse it at once)\n"
    "  --quiet         push, pull, diff --keyboard: no progress lines on a terminal\n"
    "  --progress      push, pull, diff --keyboard: progress lines into a log as well\n"
    "  --json          list, check, dump, diff, push, pull: one JSON document on standard\n"
    "                  output\n"
    "  --text TEXT     render: the legends of this text template in place of the\n"
    "                  template's; its rows as import takes them\n"
    "  --content       render: each key shows what it sends in place of its legend\n"
    "  --pitch MM      render: the key pitch on paper in millimetres, 10 to 30\n"
    "                  (default 19.05, the keyboard's own)\n"
    "  --paper PAPER   render: a4 or letter (default a4)\n"
    "  --landscape     render: the paper turned\n"
    "  --dpi N         render to PNG: dots per inch, 72 to 1200 (default 300)\n"
    "  --format FORMAT render: pdf, svg or png; needed for OUTPUT -, else it must\n"
    "                  agree with OUTPUT's extension\n"
    "  --help          show this text\n"
    "  --version       show the program's version\n"
    "  --              end of options: every later argument is a file name\n"
    "An option's value is never empty, and starts with -- only in the form\n"
    "--NAME=VALUE; an option given twice is a usage error.\n"
    "\n"
    "Messages go to standard error. Exit codes:\n"
    "  0  success\n"
    "  1  diff: the templates differ (no other command exits with 1)\n"
    "  2  usage error, of every command: unknown command or option, an option the command\n"
    "     does not take or that is given twice, a missing or empty value, unknown model,\n"
    "     an output that is the same file as an input, a backup file that exists;\n"
    "     also an input that cannot be read, or a text template larger than 1 MiB;\n"
    "     render: keys that do not fit the paper at the pitch, a PNG too large to draw\n"
    "  3  a template file shorter than 2048 bytes (\"Unexpected file format.\")\n"
    "  4  the template file is corrupted (signature or inter-character delay)\n"
    "  5  the key number is wrong in the template file\n"
    "  6  a key holds a wrong function word or scan code word\n"
    "  7  the key texts do not fit into the template\n"
    "  8  the output file or standard output cannot be written\n"
    "  9  the number of rows in the text file is wrong (nothing is written)\n"
    " 10  no keyboard is connected (USB or port driver)\n"
    " 11  a keyboard is connected but this user may not open it (see the udev rule)\n"
    " 12  the port driver answers but no keyboard does\n"
    " 13  the port driver cannot be reached\n"
    " 14  the transfer gave up after repeated failures\n"
    " 15  the system's version could not be read\n"
    " 16  push stopped by Ctrl+C or SIGTERM: the keyboard holds an incomplete template\n"
    " 17  the keyboard is in use by another program (its lock is held); nothing was moved\n"
    " 18  push --verify: the keyboard's template differs from the file after the write\n"
    " 19  the keyboard's lock file cannot be made (LockFolder in link.conf)\n"
    "diff exits 0 when the templates are equal and 1 when they differ, a damaged side 4\n"
    "or 5 after the comparison, the others as above.\n";
// --version: %1 the program's version.
constexpr std::string_view kCliVersion = "zeph-cli %1\n";

// Usage errors of the command line: %1 the problem, one of the texts below.
constexpr std::string_view kUsageMessage = "zeph-cli: %1 (see --help)";
constexpr std::string_view kOptionNeedsValue = "%1 needs a value";  // %1: the option
constexpr std::string_view kOptionValueEmpty = "%1 needs a value, not an empty one";
// %1: the option, %2: the next argument, which starts with --.
constexpr std::string_view kOptionValueIsOption =
    "%1 needs a value, not the option %2 (write %1=%2 for a value that starts with --)";
constexpr std::string_view kOptionGivenTwice = "%1 is given twice";
constexpr std::string_view kUnknownOption = "unknown option %1";
constexpr std::string_view kUnknownCommand = "unknown command %1";
// %1: the command, %2: the option.
constexpr std::string_view kOptionNotTaken = "%1 takes no %2 option";
constexpr std::string_view kPushModelWithoutVerify =
    "push takes --model only with --verify or --if-different";
// %1: the command, %2 and %3: two options that do not go together.
constexpr std::string_view kOptionsExclusive = "%1 takes %2 or %3, not both";
// %1: an option that chooses the keyboard.
constexpr std::string_view kDiffOptionWithoutKeyboard = "diff takes %1 only with --keyboard";
// %1: the command.
constexpr std::string_view kJsonAndTemplateOut =
    "%1 --json writes its document to standard output, which cannot hold a template as well";
// %1: the value given to --wait.
constexpr std::string_view kWaitNotSeconds =
    "--wait needs a number of seconds from 0 to 86400, not %1";
constexpr std::string_view kKeyboardOnOneSideOnly = "%1 reads the keyboard for one side only";
constexpr std::string_view kTakesNoFileName = "%1 takes no file name";
// %1: the command, %2: how many.
constexpr std::string_view kNeedsOneFileName = "%1 needs %2 file name";
constexpr std::string_view kNeedsFileNames = "%1 needs %2 file names";
// An unknown --model value: %1 the value, %2 the model names, %3 and %4 the
// lowest and highest type code.
constexpr std::string_view kUnknownModelMessage =
    "zeph-cli: unknown model %1; the models are %2, or their type codes %3 to %4";
// Between the model names: the list's commas and its last "or".
constexpr std::string_view kListSeparator = ", ";
constexpr std::string_view kListLastSeparator = " or ";

// How a message names a file: standard input or output for -, else <name>.
constexpr std::string_view kStandardInputName = "standard input";
constexpr std::string_view kStandardOutputName = "standard output";
constexpr std::string_view kFileName = "<%1>";  // %1: the file's name
// A message with the system's text for its error: %1 the message, %2 the text.
constexpr std::string_view kWithErrorText = "%1 (%2)";
constexpr std::string_view kStandardOutputFailedMessage =
    "zeph-cli: standard output cannot be written: %1";  // %1: the system's text
constexpr std::string_view kStandardInputFailedMessage =
    "zeph-cli: standard input cannot be read: %1";
// %1: the output, %2: the input.
constexpr std::string_view kSameFileMessage =
    "zeph-cli: the output %1 is the same file as the input %2; nothing was written";
constexpr std::string_view kInputReadTwiceImportMessage =
    "zeph-cli: standard input can be read only once: name a file for TEXT or --base";
constexpr std::string_view kInputReadTwiceRenderMessage =
    "zeph-cli: standard input can be read only once: name a file for TEMPLATE or --text";
constexpr std::string_view kInputReadTwiceDiffMessage =
    "zeph-cli: standard input can be read only once: name a file for one side";

// render's usage errors, in kUsageMessage. %1: the value given, %2 and %3
// the lowest and the highest allowed.
constexpr std::string_view kPitchNotMillimetres =
    "--pitch needs a key pitch in millimetres from %2 to %3, such as 19.05, not %1";
constexpr std::string_view kPaperNotKnown = "--paper needs a4 or letter, not %1";
constexpr std::string_view kDpiNotResolution =
    "--dpi needs a resolution from %2 to %3 dots per inch, not %1";
constexpr std::string_view kDpiOnlyForPng = "render takes --dpi only for a PNG sheet";
constexpr std::string_view kFormatNotKnown = "--format needs pdf, svg or png, not %1";
constexpr std::string_view kRenderNeedsFormat =
    "render to standard output needs --format pdf, svg or png";
// %1: the output file.
constexpr std::string_view kRenderUnknownExtension =
    "render writes a .pdf, .svg or .png file, and %1 is none of them";
// %1: the value of --format, %2: the output file.
constexpr std::string_view kFormatDisagrees = "--format %1 disagrees with the extension of %2";

// render. %1: why the keys could not be laid out on the paper, a sentence.
constexpr std::string_view kSheetLayoutMessage = "zeph-cli: %1 Nothing was written.";
// %1 and %2: the image's width and height in pixels, %3: the resolution,
// %4: the largest side.
constexpr std::string_view kSheetTooLargeMessage =
    "zeph-cli: the sheet would be %1 x %2 pixels at %3 dpi, more than %4 on a side: choose a "
    "lower --dpi; nothing was written";
// %1: the drawing library's words for the failure.
constexpr std::string_view kSheetDrawFailedMessage =
    "zeph-cli: the sheet could not be drawn (%1); nothing was written";
constexpr std::string_view kNoSheetOutputMessage =
    "zeph-cli: this build has no sheet output, so render is not available; print legend sheets "
    "from the editor";

// import: kRowCountMessage followed by the rows found; %1 the input, %2 the
// rows, %3 the model, %4 the rows it needs.
constexpr std::string_view kRowsFound = "%1 has %2 row, %3 needs %4 (one per key)";
constexpr std::string_view kRowsFoundPlural = "%1 has %2 rows, %3 needs %4 (one per key)";
constexpr std::string_view kUnfinishedLastLine =
    "; its last line has no line end and does not count";
// import: kWrongWordMessage (%1), then where the word is (%2) and the key's
// text (%3).
constexpr std::string_view kWrongWordPlace = "%1\n%2: %3";
// %1: the line, %2: the input, %3: the key's legend, %4: its key number.
constexpr std::string_view kWrongWordLine = "line %1 of %2, key %3 (key number %4)";
// %1: the key number, %2: the base template.
constexpr std::string_view kWrongWordInBase = "key number %1 of the base template %2";

// Finding the keyboard. %1: kNoKeyboardMessage, %2: the port driver's socket.
constexpr std::string_view kDriverUnreachableMessage =
    "%1\nThe port driver service cannot be reached at %2 (DriverSocket in link.conf).";
// The port driver's socket (%1) that was refused, with why (%2).
constexpr std::string_view kDriverSocketRefused = "%1 (refused: %2)";
// --device PATH that names no keyboard of the family: %1 the path, %2 its
// identifiers, %3 the family's.
constexpr std::string_view kNotFamilyDeviceMessage =
    "zeph-cli: %1 is not a keyboard of the family: its identifiers are %2, the family's %3 "
    "(VendorId and ProductId in link.conf); nothing was written";
constexpr std::string_view kNoHidDeviceMessage =
    "zeph-cli: %1 is not a keyboard of the family: the system lists no HID device there "
    "(zeph-cli list shows the keyboards, \"driver\" chooses the port driver); nothing was "
    "written";

// A transfer on standard error: %1 kReadingVerb or kWritingVerb, %2 the
// packages moved, %3 all packages, %4 the percentage.
constexpr std::string_view kProgressLine = "\r%1 %2/%3 packages (%4%%)";
constexpr std::string_view kReadingVerb = "Reading";
constexpr std::string_view kWritingVerb = "Writing";
// %1: the packages written, %2: all packages.
constexpr std::string_view kInterruptedMessage =
    "Interrupted: %1 of %2 packages were written. The keyboard holds an incomplete template: "
    "write it again.";

// push --backup and --verify. %1: the backup file.
constexpr std::string_view kBackupReadFailedMessage =
    "zeph-cli: the keyboard's template could not be read into the backup %1; nothing was "
    "written into the keyboard";
constexpr std::string_view kNothingWrittenMessage =
    "zeph-cli: nothing was written into the keyboard";
// %1: the load check's message, %2: the backup file.
constexpr std::string_view kBackupFailsChecksMessage =
    "%1\nzeph-cli: the keyboard's former template in %2 does not pass the load checks";
constexpr std::string_view kFormerTemplateInMessage =
    "zeph-cli: the keyboard's former template is in %1";
// push --backup-dir: %1 the backup it made.
constexpr std::string_view kFormerTemplateSavedMessage =
    "zeph-cli: the keyboard's former template is saved in %1";
// Refused before the keyboard is looked for. %1: the backup file.
constexpr std::string_view kBackupExistsMessage =
    "zeph-cli: the backup %1 exists; a backup never replaces a file: name a new one, or a folder "
    "with --backup-dir; nothing was read or written";
// %1: the folder, %2: the system's text for the error.
constexpr std::string_view kBackupFolderMessage =
    "zeph-cli: no backup can be saved in the folder %1 (%2); nothing was read or written";
// push --if-different. %1: the template file.
constexpr std::string_view kAlreadyHoldsMessage =
    "zeph-cli: the keyboard already holds %1; nothing was written";
constexpr std::string_view kCompareReadFailedMessage =
    "zeph-cli: the keyboard's template could not be read to compare it with the file; nothing "
    "was written into the keyboard";
// --serial. %1: the serial number asked for, %2: those seen, or kNoSerialSeen.
constexpr std::string_view kSerialNotFoundMessage =
    "zeph-cli: no keyboard has the serial number %1; the serial numbers seen: %2";
constexpr std::string_view kNoSerialSeen = "none, no keyboard is listed";
// %1: how many, %2: the serial number, %3: their device nodes.
constexpr std::string_view kSerialTwiceMessage =
    "zeph-cli: %1 keyboards answer with the serial number %2 (%3); name one with --device";
// push --all. %1: a keyboard's device, %2: a line of its push's messages.
constexpr std::string_view kAllMessageLine = "%1: %2";
// %1: the device, %2: its serial number or -, %3: what was done, %4: the exit code.
constexpr std::string_view kAllResultLine = "%1  serial %2  %3  exit %4\n";
constexpr std::string_view kAllStartFailedMessage = "zeph-cli: the push to %1 could not be started";
// No keyboard answers. %1: a keyboard's device, %2: why it does not.
constexpr std::string_view kAllNoneAnswersMessage = "zeph-cli: no keyboard answers; %1: %2";
// --wait. %1: the seconds.
constexpr std::string_view kWaitingMessage =
    "zeph-cli: the keyboard is in use by another program; waiting up to %1 s for it";
constexpr std::string_view kVerifyReadFailedMessage =
    "zeph-cli: the template was written, but reading it back to verify it failed";
// %1: the template file, %2: the model, %3: the differences.
constexpr std::string_view kVerifyDiffersMessage =
    "zeph-cli: the keyboard's template differs from %1 after the write (file -> keyboard, read "
    "as %2):\n%3";
// The bytes that differ when no key text or setting does (diff and the
// verify's message), kOtherByteDiffers for a single byte. %1: the runs, each
// kByteRun or one kByteOffset, joined by kByteRunSeparator, kMoreByteRuns
// after the last shown.
constexpr std::string_view kOtherByteDiffers = "byte %1 differs though no key or setting does\n";
constexpr std::string_view kOtherBytesDiffer = "bytes %1 differ though no key or setting does\n";
// %1 and %2: the first and the last offset, as kByteOffset.
constexpr std::string_view kByteRun = "%1-%2";
constexpr std::string_view kByteOffset = "0x%1";
constexpr std::string_view kByteRunSeparator = ", ";
// %1: how many runs more.
constexpr std::string_view kMoreByteRuns = " and %1 more runs";

// diff. %1: a side (kKeyboardSide or the file's name).
constexpr std::string_view kKeyboardSide = "the keyboard";
constexpr std::string_view kSideUnreadable = "zeph-cli: %1 cannot be read";
// %1: kUnexpectedFormatMessage, %2: the side, %3: its bytes, %4: a template's.
constexpr std::string_view kSideTooShortMessage =
    "%1\nzeph-cli: %2 has %3 bytes; a template has %4";
// %1: the side, %2: a template's bytes.
constexpr std::string_view kSideTooLongMessage =
    "zeph-cli: %1 is longer than a template (%2 bytes); only its first %2 bytes are compared";
// check, as diff tells it. %1: the file, %2: a template's bytes.
constexpr std::string_view kCheckTooLongMessage =
    "zeph-cli: %1 is longer than a template (%2 bytes); only its first %2 bytes are checked";
// %1: the load check's message, %2: the side.
constexpr std::string_view kSideFailsChecksMessage =
    "%1\nzeph-cli: %2 does not pass the load checks; it is compared as it is";
// The summary: %1 and %2 the sides, %3 the model, %4 the keys, %5 the settings
// (each kDiffKeyCount or kDiffSettingCount, or their plural).
constexpr std::string_view kDiffSummary = "%1 -> %2 (%3): %4 and %5 differ\n";
constexpr std::string_view kDiffKeyCount = "%1 key";
constexpr std::string_view kDiffKeyCountPlural = "%1 keys";
constexpr std::string_view kDiffSettingCount = "%1 setting";
constexpr std::string_view kDiffSettingCountPlural = "%1 settings";
// One difference a line. %1: the key number, %2: where it is, %3 and %4 the
// two texts.
constexpr std::string_view kKeyDifference = "key %1%2: %3 -> %4\n";
constexpr std::string_view kKeyOffLayout = " (not on the model's layout)";
// %1: the position, %2: the legend.
constexpr std::string_view kKeyOnLayout = " at position %1 (legend %2)";
// %1: the setting, %2 and %3: the two values.
constexpr std::string_view kSettingDifference = "setting %1: %2 -> %3\n";
constexpr std::string_view kQuotedText = "\"%1\"";

// list: a keyboard's line. %1 the link (kUsbLink or kDriverLink), %2 its
// device, %3 kUsbDetails for USB, %4 its state, %5 kStateDetail or nothing.
constexpr std::string_view kListLine = "%1%2%3  %4%5\n";
constexpr std::string_view kUsbLink = "usb    ";
constexpr std::string_view kDriverLink = "driver ";
// %1: vendor, %2: product identifier, %3: product string, %4: serial number.
constexpr std::string_view kUsbDetails = "  %1:%2  product %3  serial %4";
constexpr std::string_view kNoValue = "-";
constexpr std::string_view kStateDetail = ": %1";
// Why a keyboard is not ready, after its state.
constexpr std::string_view kDeniedDetail =
    "this user may not open it: permission denied (see zeph-cli doctor)";
constexpr std::string_view kNotFamilyDetail = "its product string does not start with %1";
constexpr std::string_view kUnopenableDetail = "it cannot be opened";
constexpr std::string_view kSilentDetail = "it does not answer";
// %1: the port driver's socket.
constexpr std::string_view kDriverVersionDetail =
    "the system's version could not be read (port driver at %1)";
constexpr std::string_view kDriverSilentDetail =
    "the service answers but no keyboard does (port driver at %1)";
constexpr std::string_view kDriverUnreachableDetail =
    "the service cannot be reached (port driver at %1)";

// dump: the template as a listing.
// %1: the model, %2: its type code, %3: the space left.
constexpr std::string_view kDumpHeading = "Model: %1 (type code %2)\nSpace left: %3\n\n";
constexpr std::string_view kDumpKeysHeading = "Position  Legend   Key  Mode      Bytes  Text\n";
constexpr std::string_view kDumpSettingsHeading = "Settings:\n";
constexpr std::string_view kBlankMode = "blank";
constexpr std::string_view kAsciiMode = "ASCII";
constexpr std::string_view kScanCodeMode = "ScanCode";
constexpr std::string_view kInvalidMode = "invalid";
constexpr std::string_view kMilliseconds = "%1 ms";

// doctor: one line a check, with the fix of a failed one.
constexpr std::string_view kDoctorOk = "ok    %1\n";
constexpr std::string_view kDoctorProblem = "FAIL  %1\n";
constexpr std::string_view kDoctorProblemWithFix = "FAIL  %1 -- fix: %2\n";
constexpr std::string_view kDoctorNote = "info  %1\n";
// %1: the files the settings came from, %2 to %5: the settings.
constexpr std::string_view kDoctorSettings =
    "link settings from %1: VendorId=%2 ProductId=%3 DriverSocket=%4 LockFolder=%5";
constexpr std::string_view kDoctorDefaultSettings = "the built-in defaults (no link.conf found)";
constexpr std::string_view kDoctorThenSettings = "%1, then %2";
// The fix of a line of link.conf that was not applied, and of a file passed over.
constexpr std::string_view kSettingsLineFix =
    "correct the line or remove it; until then the settings above are the ones in use";
constexpr std::string_view kSettingsFileFix =
    "make it a regular file of at most 64 KiB that this user may read, or remove it; until then "
    "the settings above are the ones in use";
// The rule as the package installs it.
constexpr std::string_view kPackageUdevRule = "/usr/lib/udev/rules.d/70-zeph-keyboard.rules";
// %1: kUdevRuleName.
constexpr std::string_view kRuleMissing = "the udev rule %1 is not installed";
// %1: kPackageUdevRule.
constexpr std::string_view kRuleMissingFix =
    "install the package zeph, which puts the rule in %1, then unplug and plug the keyboard";
// %1: the rule file, %2: the identifiers it names (or kRuleNoIds), %3 the settings'.
constexpr std::string_view kRuleMismatch = "the udev rule %1 names %2, link.conf %3";
constexpr std::string_view kRuleNoIds = "no identifiers";
constexpr std::string_view kRuleMismatchFix =
    "make ATTRS{idVendor} and ATTRS{idProduct} in the rule match VendorId and ProductId (with "
    "TAG+=\"uaccess\"), then unplug and plug the keyboard";
constexpr std::string_view kRuleMatches = "the udev rule %1 matches %2";
// A rule that names the identifiers of link.conf (%2) but gives no access, or
// gives every user access by its MODE (%3) rather than uaccess. %1: the rule file.
constexpr std::string_view kRuleNoAccess =
    "the udev rule %1 names %2 but gives no access: it has no TAG+=\"uaccess\"";
constexpr std::string_view kRuleNoAccessFix =
    "add TAG+=\"uaccess\" to the rule that names them, then unplug and plug the keyboard";
constexpr std::string_view kRuleMatchesEveryUser =
    "the udev rule %1 matches %2 and gives every user access with MODE=\"%3\" (TAG+=\"uaccess\" "
    "would give it to the active local session only)";
// %1: the rule file, %2: the system's text for the error.
constexpr std::string_view kRuleUnreadable = "the udev rule %1 cannot be read: %2";
// %1: kPackageUdevRule.
constexpr std::string_view kRuleUnreadableFix =
    "replace it with the rule the package zeph installs as %1 (a plain file of a few lines), then "
    "unplug and plug the keyboard";
// %1: the port driver's socket.
constexpr std::string_view kDriverAt = "the port driver service at %1";
constexpr std::string_view kDriverAnswers = "%1 answers and a keyboard is behind it";
constexpr std::string_view kDriverCannotBeReached = "%1 cannot be reached";
constexpr std::string_view kDriverCannotBeReachedFix =
    "start the port driver service, or set DriverSocket in link.conf (not needed when the "
    "keyboard is on USB)";
// A node or the driver with its state's detail: %1 which, %2 the detail.
constexpr std::string_view kWithDetail = "%1: %2";
constexpr std::string_view kWaitFix = "wait for the other program to finish";
// %1: the number of the process that holds the keyboard's lock.
constexpr std::string_view kWaitForProcessFix = "wait for the other program (process %1) to finish";
constexpr std::string_view kCableFix = "check the keyboard's cable to the terminal";
constexpr std::string_view kReplugFix = "unplug and plug the keyboard";
constexpr std::string_view kNotFamilyFix =
    "it is another device with the identifiers of link.conf: check VendorId and ProductId in "
    "link.conf";
constexpr std::string_view kDriverRefusedFix =
    "run the port driver service as root or as this user, with its socket in a folder that only "
    "they may write or that is sticky, or set DriverSocket in link.conf";
// The keyboard's lock cannot be made, by what is wrong with the lock folder;
// %1: LockFolder.
constexpr std::string_view kLockFolderMissingFix =
    "create the folder %1 so that every user may write in it and it is sticky (mode 1777, as "
    "/run/lock is), or set LockFolder in link.conf to such a folder";
constexpr std::string_view kLockFolderNotFolderFix =
    "%1 is not a folder: set LockFolder in link.conf to a folder that every user may write in "
    "and that is sticky (mode 1777, as /run/lock is)";
constexpr std::string_view kLockFolderNotWritableFix =
    "make the folder %1 writable for every user and sticky (mode 1777, as /run/lock is), or set "
    "LockFolder in link.conf to such a folder";
constexpr std::string_view kLockFolderNotStickyFix =
    "make the folder %1 sticky (chmod +t %1), or set LockFolder in link.conf to a folder that is";
// The folder is sound but the lock file is not: %1 the lock file.
constexpr std::string_view kLockFileFix =
    "remove the lock file %1, which the next program makes anew, or set LockFolder in link.conf "
    "to another folder";
// %1: the device path, %2: the product string or kNoProductString.
constexpr std::string_view kHidrawNode = "the hidraw node %1 (%2)";
constexpr std::string_view kNoProductString = "no product string";
constexpr std::string_view kNodeAnswers = "%1: this user may open it, and the keyboard answers";
constexpr std::string_view kNodeDenied = "%1: this user may not open it";
// %1: the identifiers of link.conf.
constexpr std::string_view kNoNode = "no hidraw node with the identifiers %1 is present";
constexpr std::string_view kNoNodeFix =
    "plug the keyboard in over USB, or check VendorId and ProductId in link.conf";
// Where no udev rule decides it, the system's own rights refused the device.
constexpr std::string_view kDeniedBySystemFix =
    "ask the terminal's administrator to let this user use the keyboard's device";
// Why this user may not open a node, with the way out. %1: kPackageUdevRule.
constexpr std::string_view kDeniedNoRule =
    "no udev rule gives access: install the package zeph, which puts the rule in %1, then unplug "
    "and plug the keyboard";
// %1: the rule file.
constexpr std::string_view kDeniedRuleMismatch =
    "the udev rule %1 does not name this keyboard's identifiers: fix it, then unplug and plug the "
    "keyboard";
constexpr std::string_view kDeniedRuleNoAccess =
    "the udev rule %1 names this keyboard's identifiers but has no TAG+=\"uaccess\": add it, then "
    "unplug and plug the keyboard";
// %1: the rule file, %2: kPackageUdevRule.
constexpr std::string_view kDeniedRuleUnreadable =
    "the udev rule %1 cannot be read: replace it with the rule the package zeph installs as %2, "
    "then unplug and plug the keyboard";
constexpr std::string_view kDeniedNotLocalSession =
    "this is not the active local session, so uaccess does not apply (an SSH login gets no "
    "access): run on the terminal's own session, or give a group access in a rule of your own "
    "and add the user to it";
constexpr std::string_view kDeniedRuleNotApplied =
    "the udev rule is not applied yet: unplug and plug the keyboard (or run sudo udevadm "
    "trigger)";
constexpr std::string_view kDeniedNoAcl =
    "the node's access list does not name this user: log out and in again, then unplug and plug "
    "the keyboard";

}  // namespace zeph
