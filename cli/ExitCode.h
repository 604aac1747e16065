#pragma once

namespace zeph::cli {

// Exit codes of zeph-cli: scripts tell success from each kind of failure.
// Every usage error of every command is 2, as for diff(1), whose 1 means that
// the inputs differ: a mistake in a command line is never taken for a result.
// An input that cannot be read is 2 as well, as it is for diff(1) and grep(1);
// the message tells the two apart.
enum ExitCode {
  kSuccess = 0,
  kUsage = 2,       // unknown command or option, missing or empty value, unknown model and so on
  kCannotRead = 2,  // an input file cannot be opened or read
  kUnexpectedFormat = 3,    // a template file shorter than 2048 bytes
  kCorrupted = 4,           // signature or inter-character delay wrong
  kKeyNumberWrong = 5,      // fewer than 176 records possible
  kWrongWord = 6,           // a key text that is neither ASCII nor scan code notation
  kDoesNotFit = 7,          // the key texts need more room than the key area has
  kCannotWrite = 8,         // the output file cannot be written
  kRowCountWrong = 9,       // a text template whose line count differs from the key count
  kNoKeyboard = 10,         // no keyboard found on USB or through the port driver
  kPermissionDenied = 11,   // a keyboard is connected but this user may not open it
  kKeyboardSilent = 12,     // the port driver answers but no keyboard does
  kDriverUnreachable = 13,  // the port driver service cannot be reached
  kTransferFailed = 14,     // the transfer gave up after its failures
  kSystemInformation = 15,  // the system's version could not be read
  kInterrupted = 16,   // a push stopped by SIGINT or SIGTERM: the keyboard's template is incomplete
  kBusy = 17,          // another program is moving packages to the keyboard
  kVerifyFailed = 18,  // push --verify: the keyboard's template differs from the file
  kLockFailed = 19,    // the keyboard's lock file cannot be made
};

// diff as diff(1) has it: 1 when the templates differ; its usage errors are
// every command's.
constexpr int kDiffDiffer = 1;
constexpr int kDiffUsage = kUsage;

}  // namespace zeph::cli
