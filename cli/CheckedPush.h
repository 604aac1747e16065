#pragma once

#include <optional>
#include <string>

#include "cli/BackupFile.h"
#include "link/LinkSettings.h"
#include "template/MessageSink.h"

namespace zeph::cli {

// What push does around the write.
struct PushChecks {
  BackupPlace backup;   // where the keyboard's template is read into first, if anywhere
  bool verify = false;  // the keyboard is read back and compared with the file
  int typeCode = 0;     // the model whose layout names the keys that differ
  std::string device;   // --device: the keyboard to use; empty: the detection chooses
};

// Writes a template file into the connected keyboard. With a backup, the
// keyboard's template is read and saved first, into a complete new file that
// replaces none (see BackupFile.h), and nothing is written when that fails; a
// backup that could not be saved is refused before the keyboard is looked for. With
// verify, the keyboard is read back after the write; a difference in any byte
// names the keys and settings, or else the bytes, and ends with kVerifyFailed. The keyboard is
// found once and stays locked for the whole push. Returns an exit code.
int PushTemplate(const std::string& templatePath, const PushChecks& checks,
                 const LinkSettings& settings, MessageSink& messages);

}  // namespace zeph::cli
