/*
 * Tells a private console from a shared one by its process count, and detaches.
 */
#include "console_start.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

bool console_is_own() {
    DWORD ids[2];
    return GetConsoleProcessList(ids, 2) == 1;
}

void console_release() { FreeConsole(); }

#else

bool console_is_own() { return false; }
void console_release() {}

#endif
