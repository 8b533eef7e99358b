// The formatting helper behind every report line and error message, kept
// apart from the scanner so that code printing a result needs nothing else.
#include "result.h"

#include <cstdarg>
#include <cstdio>

std::string fmt(const char* format, ...) {
    char buf[8192];
    va_list ap;
    va_start(ap, format);
    int n = std::vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    if (n < 0) return std::string();
    return std::string(buf, n < static_cast<int>(sizeof buf) ? n : static_cast<int>(sizeof buf) - 1);
}
