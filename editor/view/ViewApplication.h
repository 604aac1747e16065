#pragma once

#include "template/MessageSink.h"

namespace zeph {

// What the editor's view asks of the application: where its messages go.
class ViewApplication {
 public:
  virtual ~ViewApplication() = default;
  virtual MessageSink& Messages() = 0;
};

}  // namespace zeph
