/*
 * Reports whether the environment names an X11 or Wayland display; an empty variable counts as
 * unset.
 */
#include "platform/DisplayPresence.h"

#include <cstdlib>

namespace zeph {
namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

bool DisplayNamed() {
  return Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

}  // namespace zeph
