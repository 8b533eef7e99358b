// Atoms of the Win32 Xlib layer. A program of its own: the numbering is
// process-wide and starts at 100 with the first name interned.
// GoogleTest first: X11's None macro would break its declarations.
#include <gtest/gtest.h>

#include "xwin32_internal.h"

#include <string>

// White-box tests: the layer's private names unqualified.
using namespace xw;

namespace {

std::string name_of(Atom atom) {
    char* name = XGetAtomName(nullptr, atom);
    std::string out = name ? name : "<null>";
    EXPECT_EQ(XFree(name), 1);
    return out;
}

TEST(Atoms, NumberedFrom100InOrderOfFirstInterning) {
    EXPECT_EQ(XInternAtom(nullptr, "WM_PROTOCOLS", True), None) << "no predefined atoms";
    EXPECT_EQ(XInternAtom(nullptr, "WM_DELETE_WINDOW", False), 100u);
    EXPECT_EQ(XInternAtom(nullptr, "WM_DELETE_WINDOW", False), 100u);
    EXPECT_EQ(XInternAtom(nullptr, "WM_DELETE_WINDOW", True), 100u);
    EXPECT_EQ(XInternAtom(nullptr, "WM_PROTOCOLS", True), None);
    EXPECT_EQ(XInternAtom(nullptr, "WM_PROTOCOLS", False), 101u);
    EXPECT_EQ(XInternAtom(nullptr, "WM_PROTOCOLS", True), 101u);
    EXPECT_EQ(XInternAtom(nullptr, "wm_protocols", False), 102u) << "names are case-sensitive";
    EXPECT_EQ(XInternAtom(nullptr, nullptr, False), None);
    EXPECT_EQ(name_of(100), "WM_DELETE_WINDOW");
    EXPECT_EQ(name_of(102), "wm_protocols");
    EXPECT_EQ(name_of(103), "<null>");
    EXPECT_EQ(name_of(0), "<null>");
}

TEST(Atoms, SurviveTheDisplay) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    Atom atom = XInternAtom(display, "VX_SURVIVOR", False);
    Window w = XCreateSimpleWindow(display, 1, 0, 0, 200, 100, 0, 0, 0);
    Atom list[1] = {atom};
    EXPECT_EQ(XSetWMProtocols(display, w, list, 1), 1);
    EXPECT_EQ(XSetWMProtocols(display, w + 7, list, 1), 1);
    EXPECT_EQ(XSetWMProtocols(display, w, nullptr, 1), 1);
    EXPECT_EQ(XSetWMProtocols(display, w, list, 0), 1);
    {
        XLock lock(g_mu);
        EXPECT_EQ(find_drawable(w)->wm_protocol, atom);
    }
    XCloseDisplay(display);
    EXPECT_EQ(XInternAtom(nullptr, "VX_SURVIVOR", True), atom);
    EXPECT_EQ(name_of(atom), "VX_SURVIVOR");
}

// The names of <X11/Xatom.h> exist from the start with X11's numbers.
TEST(Atoms, PredefinedKeepTheirNumbers) {
    struct Case {
        const char* name;
        Atom atom;
    } cases[] = {
        {"PRIMARY", XA_PRIMARY}, {"SECONDARY", XA_SECONDARY}, {"ATOM", XA_ATOM},
        {"CARDINAL", XA_CARDINAL}, {"STRING", XA_STRING}, {"WINDOW", XA_WINDOW},
        {"WM_NAME", XA_WM_NAME}, {"WM_NORMAL_HINTS", XA_WM_NORMAL_HINTS}, {"WM_CLASS", XA_WM_CLASS},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(XInternAtom(nullptr, c.name, True), c.atom) << c.name;
        EXPECT_EQ(name_of(c.atom), c.name);
    }
    EXPECT_EQ(XA_PRIMARY, 1u);
    EXPECT_EQ(XA_STRING, 31u);
    EXPECT_EQ(XA_WM_CLASS, 67u);
    EXPECT_EQ(XInternAtom(nullptr, "CLIPBOARD", True), None) << "CLIPBOARD is not predefined";
}

}  // namespace
