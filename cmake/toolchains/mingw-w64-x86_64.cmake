# Cross-builds for 64-bit Windows with Debian's MinGW-w64 compiler:
#
#   cmake -S . -B build-windows -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
#     -DZEPH_WINDOWS_PREFIX=<the prefix that scripts/windows.sh deps prints>
#
# Programs come from the build machine; libraries, headers and CMake or
# pkg-config packages only from the compiler's own root and from the prefix
# of the Windows libraries (ZEPH_WINDOWS_PREFIX, from the cache or the
# environment, and each entry of CMAKE_PREFIX_PATH). The programs need no
# MinGW DLL, and ctest runs them under Wine where it is installed.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(zeph_mingw_target x86_64-w64-mingw32)
# The -posix compilers: the -win32 ones' libstdc++ has no std::thread.
set(CMAKE_C_COMPILER ${zeph_mingw_target}-gcc-posix)
set(CMAKE_CXX_COMPILER ${zeph_mingw_target}-g++-posix)
set(CMAKE_RC_COMPILER ${zeph_mingw_target}-windres)

# try_compile projects read this file again: they get the prefix passed on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZEPH_WINDOWS_PREFIX)
if(NOT ZEPH_WINDOWS_PREFIX AND DEFINED ENV{ZEPH_WINDOWS_PREFIX})
  set(ZEPH_WINDOWS_PREFIX "$ENV{ZEPH_WINDOWS_PREFIX}")
endif()
set(ZEPH_WINDOWS_PREFIX "${ZEPH_WINDOWS_PREFIX}"
    CACHE PATH "Prefix of the libraries built for Windows (scripts/windows.sh deps)")

# A path already under a root is searched as it is, so the prefixes are roots
# of their own and everything else is looked for under the compiler's root.
set(CMAKE_FIND_ROOT_PATH /usr/${zeph_mingw_target})
foreach(zeph_windows_root IN LISTS ZEPH_WINDOWS_PREFIX CMAKE_PREFIX_PATH)
  if(zeph_windows_root)
    list(APPEND CMAKE_FIND_ROOT_PATH "${zeph_windows_root}")
  endif()
endforeach()
list(REMOVE_DUPLICATES CMAKE_FIND_ROOT_PATH)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the target's modules only, never the build machine's.
set(zeph_pkg_config_dirs "")
foreach(zeph_windows_root IN LISTS CMAKE_FIND_ROOT_PATH)
  list(APPEND zeph_pkg_config_dirs "${zeph_windows_root}/lib/pkgconfig"
       "${zeph_windows_root}/share/pkgconfig")
endforeach()
string(REPLACE ";" ":" zeph_pkg_config_dirs "${zeph_pkg_config_dirs}")
set(ENV{PKG_CONFIG_LIBDIR} "${zeph_pkg_config_dirs}")
set(ENV{PKG_CONFIG_PATH} "")

# The compiler's runtime is linked in: libgcc, libstdc++ and winpthread
# (std::thread's) would otherwise be three more DLLs beside every program.
# -static takes the static archive of every -l library; import libraries
# given by path (hidapi.dll's) stay DLLs.
set(zeph_static_runtime "-static-libgcc -static-libstdc++ -static")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${zeph_static_runtime}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${zeph_static_runtime}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${zeph_static_runtime}")

# ctest and gtest_discover_tests run the test programs through Wine.
find_program(ZEPH_WINE NAMES wine64 PATHS /usr/lib/wine
             DOC "Wine's 64-bit loader, which runs the Windows programs on the build machine")
if(ZEPH_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${ZEPH_WINE}")
endif()

unset(zeph_windows_root)
unset(zeph_pkg_config_dirs)
unset(zeph_static_runtime)
unset(zeph_mingw_target)
