// Setting and removing environment variables the same way on both platforms.
#ifndef VXTEST_ENV_H
#define VXTEST_ENV_H

#include <cstdlib>

namespace vxtest {

inline void set_env(const char* name, const char* value) {
#ifdef _WIN32
    _putenv_s(name, value);  // note: an empty value removes the variable here
#else
    setenv(name, value, 1);
#endif
}

inline void unset_env(const char* name) {
#ifdef _WIN32
    _putenv_s(name, "");
#else
    unsetenv(name);
#endif
}

// Sets the variable, or removes it when value is null.
inline void put_env(const char* name, const char* value) {
    if (value) set_env(name, value);
    else unset_env(name);
}

}  // namespace vxtest

#endif
