// The cmdlens icon, drawn in code: a dark rounded card with a shell prompt
// and three histogram bars. One drawing serves every size and platform:
// the window's _NET_WM_ICON, the Windows .ico and the desktop's PNG files.
#ifndef CMDLENS_APP_ICON_H
#define CMDLENS_APP_ICON_H

#include <cstdint>
#include <vector>

constexpr int kAppIconMinSize = 16;
constexpr int kAppIconMaxSize = 256;

// Renders the icon at size x size pixels, rows top to bottom, 4 bytes a
// pixel in the order R, G, B, A. Alpha is straight (not premultiplied), as
// PNG, ICO and _NET_WM_ICON expect. Edges are antialiased. Returns an empty
// vector when size is outside kAppIconMinSize..kAppIconMaxSize.
std::vector<uint8_t> app_icon_rgba(int size);

// The same pixels packed for _NET_WM_ICON: width, height, then one
// 0xAARRGGBB value a pixel (Xlib hands format-32 properties as longs).
std::vector<unsigned long> app_icon_net_wm(int size);

#endif
