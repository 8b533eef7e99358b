// wine_text_probe: draws texts the way the Windows build of cmdlens draws
// them (our Win32 Xlib layer, the application's font), so a Linux-side test
// can tell what the Windows window should show.
//   wine_text_probe metrics OUT         OUT gets "ascent descent width-of-M\n"
//   wine_text_probe render REQUEST OUT     OUT gets the pictures REQUEST asks for
// REQUEST is text: a line "image W H BG FG N" (colours as 6 hex digits)
// followed by N lines "X BASELINE TEXT", TEXT running to the line's end.
// OUT holds, per image, W*H pixels as 4-byte little-endian 0x00RRGGBB.
// Files rather than arguments and standard output keep the bytes exact.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "vx_xlib.h"

namespace {

const char* kFont = "-misc-fixed-medium-r-normal--13-*";

unsigned long alloc(Display* d, unsigned rgb) {
    XColor c{};
    c.red = static_cast<unsigned short>(((rgb >> 16) & 255) * 257);
    c.green = static_cast<unsigned short>(((rgb >> 8) & 255) * 257);
    c.blue = static_cast<unsigned short>((rgb & 255) * 257);
    c.flags = DoRed | DoGreen | DoBlue;
    XAllocColor(d, VXXDefaultColormap(d, VXXDefaultScreen(d)), &c);
    return c.pixel;
}

bool read_line(FILE* f, std::string& line) {
    line.clear();
    int c;
    while ((c = std::fgetc(f)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
    return c != EOF || !line.empty();
}

int render(Display* d, XFontStruct* font, const char* request_path, FILE* out) {
    FILE* request = std::fopen(request_path, "rb");
    if (!request) return 1;
    const int scr = VXXDefaultScreen(d);
    std::string line;
    int status = 0;
    while (status == 0 && read_line(request, line)) {
        if (line.empty()) continue;
        int w = 0, h = 0, n = 0;
        unsigned bg = 0, fg = 0;
        if (std::sscanf(line.c_str(), "image %d %d %x %x %d", &w, &h, &bg, &fg, &n) != 5 || w <= 0 ||
            h <= 0) {
            status = 1;
            break;
        }
        Pixmap pm = XCreatePixmap(d, VXXRootWindow(d, scr), static_cast<unsigned>(w),
                                  static_cast<unsigned>(h), static_cast<unsigned>(VXXDefaultDepth(d, scr)));
        GC gc = XCreateGC(d, pm, 0, nullptr);
        XSetForeground(d, gc, alloc(d, bg));
        XFillRectangle(d, pm, gc, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h));
        XSetFont(d, gc, font->fid);
        XSetForeground(d, gc, alloc(d, fg));
        for (int i = 0; i < n; ++i) {
            if (!read_line(request, line)) {
                status = 1;
                break;
            }
            int x = 0, base = 0;
            if (std::sscanf(line.c_str(), "%d %d", &x, &base) != 2) {
                status = 1;
                break;
            }
            // The text starts after exactly one space past the baseline.
            size_t at = line.find(' ', line.find(' ') + 1);
            std::string text = at == std::string::npos ? "" : line.substr(at + 1);
            XDrawString(d, pm, gc, x, base, text.data(), static_cast<int>(text.size()));
        }
        XImage* img = XGetImage(d, pm, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes,
                                ZPixmap);
        if (!img) status = 1;
        for (int y = 0; status == 0 && y < h; ++y)
            for (int x = 0; x < w; ++x) {
                unsigned p = static_cast<unsigned>(XGetPixel(img, x, y)) & 0xFFFFFFu;
                unsigned char b[4] = {static_cast<unsigned char>(p), static_cast<unsigned char>(p >> 8),
                                      static_cast<unsigned char>(p >> 16), 0};
                std::fwrite(b, 1, 4, out);
            }
        if (img) XDestroyImage(img);
        XFreeGC(d, gc);
        XFreePixmap(d, pm);
    }
    std::fclose(request);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    bool metrics = argc == 3 && std::strcmp(argv[1], "metrics") == 0;
    bool draw = argc == 4 && std::strcmp(argv[1], "render") == 0;
    if (!metrics && !draw) {
        std::fprintf(stderr, "usage: wine_text_probe metrics OUT | render REQUEST OUT\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 1;
    XFontStruct* font = XLoadQueryFont(d, kFont);
    if (!font) return 1;
    FILE* out = std::fopen(argv[argc - 1], "wb");
    if (!out) return 1;
    int status = 0;
    if (metrics)
        std::fprintf(out, "%d %d %d\n", font->ascent, font->descent, XTextWidth(font, "M", 1));
    else
        status = render(d, font, argv[2], out);
    if (std::fclose(out) != 0) status = 1;
    XFreeFont(d, font);
    XCloseDisplay(d);
    return status;
}
