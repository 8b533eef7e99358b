// The same pixel checks of cards as on Linux, against our Win32 Xlib layer.
#include "vx_cards_test_linux.cpp"
