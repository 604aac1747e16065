/*
 * Asks only for the ACL attribute's size; a failed query counts as no list.
 */
#include "platform/AccessList.h"

#include <sys/xattr.h>

namespace zeph {

bool HasAccessList(const std::string& path) {
  return ::getxattr(path.c_str(), "system.posix_acl_access", nullptr, 0) > 0;
}

}  // namespace zeph
