#pragma once

#include <optional>
#include <string>

#include "cli/BackupFile.h"
#include "cli/KeyboardOptions.h"
#include "link/LinkSettings.h"
#include "template/MessageSink.h"

namespace zeph::cli {

struct TransferReport;

// What push does around the write.
struct PushChecks {
  BackupPlace backup;        // where the keyboard's template is read into first, if anywhere
  bool verify = false;       // the keyboard is read back and compared with the file
  bool ifDifferent = false;  // the keyboard is read first and written only when it differs
  int typeCode = 0;          // the model whose layout names the keys that differ
  KeyboardOptions keyboard;  // which keyboard, how long one in use is waited for, progress
};

// Writes a template file into the connected keyboard. With a backup, the
// keyboard's template is read and saved first, into a complete new file that
// replaces none (see BackupFile.h), and nothing is written when that fails; a
// backup that could not be saved is refused before the keyboard is looked for.
// With ifDifferent, the keyboard's template (the backup's read, where there is
// one) is compared with the file, and the write and the verify are left out
// when all bytes are equal. With verify, the keyboard is read back after the
// write; a difference in any byte names the keys and settings, or else the
// bytes, and ends with kVerifyFailed. The keyboard is found once and stays
// locked for the whole push. report receives what was done. Returns an exit code.
int PushTemplate(const std::string& templatePath, const PushChecks& checks,
                 const LinkSettings& settings, MessageSink& messages, TransferReport& report);

}  // namespace zeph::cli
