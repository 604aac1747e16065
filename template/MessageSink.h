#pragma once

#include <string>

namespace zeph {

// Where an operation shows its messages: the programs put them into message
// boxes captioned with their name, the command-line tool on standard error,
// and tests record them.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void Show(const std::string& text) = 0;
};

}  // namespace zeph
