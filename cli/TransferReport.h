#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/KeyboardTransfer.h"
#include "document/TemplateComparison.h"

namespace zeph::cli {

// What push or pull did to the keyboard.
enum class KeyboardAction {
  None,        // nothing was written (and pull read nothing)
  Read,        // pull: the keyboard's template was read into the file
  Written,     // push: the template was written completely
  Unchanged,   // push --if-different: the keyboard held the file already
  Incomplete,  // push: a write began and did not end; the keyboard was changed
};

// The outcome of push or pull, as its JSON document tells it.
struct TransferReport {
  std::string command;  // "push" or "pull"
  std::string file;     // the template, or pull's output, as given
  int exitCode = 0;
  bool found = false;  // a keyboard was found; keyboard names it
  KeyboardIdentity keyboard;
  KeyboardAction action = KeyboardAction::None;
  int packages = 0;    // moved by all transfers together
  std::string backup;  // the backup saved; empty when none
  // --if-different: the file against what the keyboard held before.
  std::optional<TemplateComparison> differences;
  // --verify after a write: the file against what was read back.
  std::optional<TemplateComparison> verify;
  std::vector<std::string> messages;  // every message shown, in order
};

// Takes over what the keyboard session found and moved.
void NoteSession(const KeyboardSession& keyboard, TransferReport& report);

}  // namespace zeph::cli
