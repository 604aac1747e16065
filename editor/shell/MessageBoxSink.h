#pragma once

#include "template/MessageSink.h"

// The editor's messages: a modal message box with an OK button, captioned
// with the program's name.
class MessageBoxSink final : public zeph::MessageSink {
 public:
  void Show(const std::string& text) override;
};
