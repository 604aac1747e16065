#pragma once

#include <string>

#include "template/MessageSink.h"

// Every message of tpush goes to standard error first, so a log keeps it,
// and then into a message box captioned "tpush" that waits for OK.
class MessageBoxSink final : public zeph::MessageSink {
 public:
  void Show(const std::string& text) override;
};
