/*
 * Finds the display's DPI by scanning its resource string line by line for the Xft.dpi key, and
 * falls back to 96 when the scan yields 0.
 */
#include "vx_dpi.h"

#include <cstdlib>
#include <cstring>

int vx_dpi_from_resources(const char* resources) {
    if (!resources) return 0;
    const char* key = "Xft.dpi";
    for (const char* line = resources; *line;) {
        const char* end = std::strchr(line, '\n');
        if (!end) end = line + std::strlen(line);
        const char* p = line;
        while (p < end && (*p == ' ' || *p == '\t')) ++p;
        if (std::strncmp(p, key, std::strlen(key)) == 0) {
            p += std::strlen(key);
            while (p < end && (*p == ' ' || *p == '\t')) ++p;
            if (p < end && *p == ':') {
                char* stop = nullptr;
                double v = std::strtod(p + 1, &stop);
                // strtod skips line ends too, so an empty value could pick up a number from the
                // next line; stop <= end rejects that. 119.6 is returned as 120.
                if (stop != p + 1 && stop <= end && v >= 1 && v <= 9600) return static_cast<int>(v + 0.5);
                return 0;
            }
        }
        line = *end ? end + 1 : end;
    }
    return 0;
}

int vx_display_dpi(Display* display) {
    int dpi = display ? vx_dpi_from_resources(XResourceManagerString(display)) : 0;
    return dpi > 0 ? dpi : 96;
}
