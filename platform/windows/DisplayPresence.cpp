#include "platform/DisplayPresence.h"

namespace zeph {

// A program a Windows user starts always has the desktop to show windows on.
bool DisplayNamed() {
  return true;
}

}  // namespace zeph
