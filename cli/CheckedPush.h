#pragma once

#include <optional>
#include <string>

#include "template/MessageSink.h"

namespace zeph::cli {

// What push does around the write.
struct PushChecks {
  std::optional<std::string> backup;  // the keyboard's template is read into this file first
  bool verify = false;                // the keyboard is read back and compared with the file
  int typeCode = 0;                   // the model whose layout names the keys that differ
  std::string device;                 // --device: the keyboard to use; empty: the detection chooses
};

// Writes a template file into the connected keyboard. With a backup, the
// keyboard's template is read and saved first (replaced only by a complete
// new file, as pull does), and nothing is written when that fails. With
// verify, the keyboard is read back after the write; a difference names the
// keys and settings and ends with kVerifyFailed. The keyboard is found once
// and stays locked for the whole push. Returns an exit code.
int PushTemplate(const std::string& templatePath, const PushChecks& checks, MessageSink& messages);

}  // namespace zeph::cli
