// The Windows OS module's own text conversions, shared by its files: the
// wide API's UTF-16 to and from the UTF-8 every other text is carried in.
#ifndef VX_OS_WIN32_H
#define VX_OS_WIN32_H

#include <string>

// Zero-terminated texts; an invalid sequence becomes U+FFFD, and a text
// that cannot be converted at all comes back empty.
std::wstring vx_widen(const char* utf8);
std::string vx_narrow(const wchar_t* utf16);

#endif
