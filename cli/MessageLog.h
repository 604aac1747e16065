#pragma once

#include <string>
#include <vector>

#include "template/MessageSink.h"

namespace zeph::cli {

// Keeps the messages of a command in order, and passes each on to the sink
// that shows them, if any: a JSON document repeats what was said on standard
// error, and an attempt that is tried again keeps its messages until it is
// known to be the last.
class MessageLog : public MessageSink {
 public:
  explicit MessageLog(MessageSink* next = nullptr) : next_(next) {}
  void Show(const std::string& text) override {
    texts_.push_back(text);
    if (next_ != nullptr)
      next_->Show(text);
  }
  const std::vector<std::string>& Texts() const { return texts_; }
  void ShowAllIn(MessageSink& sink) const {
    for (const std::string& text : texts_)
      sink.Show(text);
  }

 private:
  MessageSink* next_;
  std::vector<std::string> texts_;
};

}  // namespace zeph::cli
