#pragma once

#include <windows.h>

#include <string>

namespace zeph {

// The absolute form of path (GetFullPathNameW): the working folder put in
// front, "." and ".." taken out, and the system's reserved device names
// ("NUL", "COM1") turned into the device namespace ("\\.\NUL"). Empty, with
// error set to the system's error, when the system cannot form it.
std::wstring FullPathOf(const std::wstring& path, DWORD& error);

// Whether a full path names a device or a pipe rather than a file on a
// volume: the device namespace ("\\.\COM1", "\\.\pipe\name").
bool IsDevicePath(const std::wstring& fullPath);

// The folder that holds a full path ("C:\a" for "C:\a\b", "C:\" for "C:\a").
std::wstring FolderOf(const std::wstring& fullPath);

}  // namespace zeph
