// Shared libraries opened while the program runs, for a dependency only
// some runs need: a run that never asks for it never pays for loading it.
#ifndef VX_OS_LIBRARY_H
#define VX_OS_LIBRARY_H

#include <string>

// Opens the library `name` (a file name the system's loader searches for,
// e.g. "libsqlite3.so.0"); null with `error` set to the loader's words.
// A library opened stays loaded for the rest of the run.
void* vx_library_open(const char* name, std::string& error);

// The address of `symbol` in a library vx_library_open gave; null when
// it has none.
void* vx_library_symbol(void* library, const char* symbol);

#endif
