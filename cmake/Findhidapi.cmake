# Findhidapi: hidapi as the imported target hidapi::hidapi.
#
# On Linux the backend is hidapi's hidraw one: it opens the keyboard's hidraw
# node, the node the udev rule gives the logged-in user, and the keyboard keeps
# typing through its kernel driver (the libusb backend would detach it).
# Debian's libhidapi-dev ships no CMake package, so the library is found
# through its pkg-config module, or by name where pkg-config is missing.
#
# Sets hidapi_FOUND, hidapi_VERSION (where pkg-config knows it),
# hidapi_INCLUDE_DIR and hidapi_LIBRARY.

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(zeph_hidapi_backend hidapi-hidraw)
else()
  set(zeph_hidapi_backend hidapi)
endif()

find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(PC_hidapi QUIET ${zeph_hidapi_backend})
endif()

find_path(hidapi_INCLUDE_DIR hidapi.h HINTS ${PC_hidapi_INCLUDE_DIRS} PATH_SUFFIXES hidapi)
find_library(hidapi_LIBRARY NAMES ${zeph_hidapi_backend} HINTS ${PC_hidapi_LIBRARY_DIRS})
set(hidapi_VERSION ${PC_hidapi_VERSION})
mark_as_advanced(hidapi_INCLUDE_DIR hidapi_LIBRARY)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(hidapi REQUIRED_VARS hidapi_LIBRARY hidapi_INCLUDE_DIR
                                  VERSION_VAR hidapi_VERSION)

if(hidapi_FOUND AND NOT TARGET hidapi::hidapi)
  add_library(hidapi::hidapi UNKNOWN IMPORTED)
  set_target_properties(hidapi::hidapi PROPERTIES IMPORTED_LOCATION "${hidapi_LIBRARY}"
                                                  INTERFACE_INCLUDE_DIRECTORIES "${hidapi_INCLUDE_DIR}")
endif()
unset(zeph_hidapi_backend)
