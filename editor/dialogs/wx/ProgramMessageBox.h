#pragma once

#include <string>

#include "template/MessageSink.h"

// The dialogs' own messages: a message box with an OK button, captioned with
// the program's name.
class ProgramMessageBox final : public zeph::MessageSink {
 public:
  void Show(const std::string& text) override;
};
