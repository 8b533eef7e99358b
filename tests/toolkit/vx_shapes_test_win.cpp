// The same pixel checks of shapes as on Linux, against our Win32 Xlib layer.
#include "vx_shapes_test_linux.cpp"
