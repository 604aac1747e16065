#pragma once

#include <string>
#include <vector>

#include "template/MessageSink.h"

namespace zeph::test {

// Keeps every message an operation showed, in order.
class RecordingSink : public MessageSink {
 public:
  void Show(const std::string& text) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

}  // namespace zeph::test
