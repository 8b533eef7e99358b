// The same style and cache checks as on Linux, against our Win32 Xlib layer.
#include "vx_style_test_linux.cpp"
