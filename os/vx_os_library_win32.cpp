/*
 * Opens through LoadLibraryA and hands the HMODULE out as a plain pointer, which the symbol lookup
 * casts back for GetProcAddress.
 */
#include "vx_os_library.h"

#include <windows.h>

void* vx_library_open(const char* name, std::string& error) {
    HMODULE h = LoadLibraryA(name);
    if (!h)
        error =
            std::string(name) + ": cannot be loaded (error " + std::to_string(GetLastError()) + ")";
    return reinterpret_cast<void*>(h);
}

void* vx_library_symbol(void* library, const char* symbol) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), symbol));
}
