#pragma once

namespace zeph {

// A function of a library the program has already loaded, found by its name
// at run time, so that a program built without the library's headers can
// still call it; null where the system has no such function.
void* FindLoadedFunction(const char* name);

}  // namespace zeph
