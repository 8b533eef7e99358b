// The same retained-scene checks as on Linux, against our Win32 Xlib layer.
#include "vx_retained_test_linux.cpp"
