#pragma once

namespace zeph {

// How tpush ends. Only a complete write ends with 0, so a script that deploys
// templates can tell every other end apart.
enum TpushExitCode : int {
  kTpushWritten = 0,
  kTpushWrongSystem = 2,        // unsupported version, or no system information
  kTpushNoTemplateList = 3,     // "Template.txt" cannot be opened
  kTpushWrongTemplateName = 4,  // "Template.txt" names no file
  kTpushCantOpenTemplate = 5,   // the template file cannot be opened
  kTpushCantReadTemplate = 6,   // the template file is shorter than 2048 bytes
  kTpushNoKeyboard = 7,         // the driver sees no keyboard (status 1)
  kTpushDriverUnreachable = 8,  // no keyboard on USB and no driver (status 2)
  kTpushPermissionDenied = 9,   // a keyboard is connected but this user may not open it
  kTpushWriteFailed = 10,       // the failure budget of the write is spent
  kTpushCancelled = 11,         // the dialog was closed during the write
  kTpushBusy = 12,              // the keyboard is in use by another program, or its lock fails
  kTpushNoDisplay = 13,         // started without a display: nothing was read or written
};

}  // namespace zeph
