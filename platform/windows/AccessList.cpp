#include "platform/AccessList.h"

namespace zeph {

// The keyboards are HID devices that the system opens for every user of the
// desktop: there is no device node whose extra access list would tell more.
bool HasAccessList(const std::string&) {
  return false;
}

}  // namespace zeph
