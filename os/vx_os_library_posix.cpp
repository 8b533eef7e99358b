/*
 * Opens through dlopen with every symbol resolved at once, then looks addresses up by that handle
 * with dlsym.
 */
#include "vx_os_library.h"

#include <dlfcn.h>

void* vx_library_open(const char* name, std::string& error) {
    void* h = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* why = dlerror();
        error = why ? why : std::string(name) + ": cannot be loaded";
    }
    return h;
}

void* vx_library_symbol(void* library, const char* symbol) { return dlsym(library, symbol); }
