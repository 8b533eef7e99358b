// Keys typed by xdotool into a window on a private Xvfb come out as UTF-8,
// through the input method and through the keysym fallback.
#include <gtest/gtest.h>

#include "vx_keyboard.h"
#include "vxtest.h"

#include <chrono>
#include <clocale>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(VxKeysymUtf8, Table) {
    const std::pair<KeySym, std::string> cases[] = {
        {XK_a, "a"}, {XK_space, " "}, {0xFC, "\xC3\xBC"}, {0x01004E2D, "\xE4\xB8\xAD"},
        {0x0101F600, "\xF0\x9F\x98\x80"}, {XK_Return, ""}, {XK_F1, ""}, {0x6C1, ""} /* Cyrillic set */,
    };
    for (const auto& c : cases) EXPECT_EQ(vx_keysym_utf8(c.first), c.second) << c.first;
}

class Typing : public ::testing::TestWithParam<std::pair<const char*, bool>> {};

TEST_P(Typing, XdotoolTextArrivesAsUtf8) {
    std::setlocale(LC_ALL, GetParam().first);
    const std::string name = vxtest::xvfb_display();
    Display* d = XOpenDisplay(name.c_str());
    ASSERT_NE(d, nullptr);
    const int scr = VXXDefaultScreen(d);
    Window w = XCreateSimpleWindow(d, VXXRootWindow(d, scr), 0, 0, 200, 100, 0, 0, 0);
    XSelectInput(d, w, KeyPressMask | KeyReleaseMask | ExposureMask | FocusChangeMask);
    XMapWindow(d, w);
    XSync(d, False);
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
    // Spare keycodes for "ü" and "中", so that xdotool finds them in the map
    // instead of remapping a key for a moment (which races with our reads).
    int lo = 0, hi = 0, per = 0;
    XDisplayKeycodes(d, &lo, &hi);
    KeySym* map = XGetKeyboardMapping(d, static_cast<KeyCode>(lo), hi - lo + 1, &per);
    std::vector<int> spare;
    for (int k = hi; k >= lo && spare.size() < 2; --k) {
        bool empty = true;
        for (int j = 0; j < per; ++j) empty = empty && map[(k - lo) * per + j] == NoSymbol;
        if (empty) spare.push_back(k);
    }
    XFree(map);
    ASSERT_EQ(spare.size(), 2u);
    KeySym u = 0xFC, han = 0x01004E2D;
    XChangeKeyboardMapping(d, spare[0], 1, &u, 1);
    XChangeKeyboardMapping(d, spare[1], 1, &han, 1);
    XSync(d, False);
    {
        VxKeyInput keys(d, w, GetParam().second);
        if (GetParam().second && std::string(GetParam().first) == "C.UTF-8")
            EXPECT_TRUE(keys.has_input_method());
        if (!GetParam().second) EXPECT_FALSE(keys.has_input_method());
        const std::string want = "a\xC3\xBC\xE4\xB8\xAD!";
        vxtest::RunOptions o;
        o.timeout_s = 20;
        const vxtest::RunResult r = vxtest::run({"xdotool", "type", "--delay", "20", want}, o);
        ASSERT_EQ(r.status, 0) << r.err;
        std::string got;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (got != want && std::chrono::steady_clock::now() < until) {
            while (XPending(d)) {
                XEvent ev;
                XNextEvent(d, &ev);
                if (ev.type == MappingNotify) XRefreshKeyboardMapping(&ev.xmapping);
                if (keys.filter(ev)) continue;
                if (ev.type == KeyPress) got += keys.lookup(ev.xkey).text;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(got, want) << "input method: " << keys.has_input_method();
    }
    KeySym none = NoSymbol;
    XChangeKeyboardMapping(d, spare[0], 1, &none, 1);
    XChangeKeyboardMapping(d, spare[1], 1, &none, 1);
    XDestroyWindow(d, w);
    XCloseDisplay(d);
    std::setlocale(LC_ALL, "C");
}

// With the input method in a UTF-8 and the C locale, and with the keysym
// fallback alone.
INSTANTIATE_TEST_SUITE_P(Locales, Typing,
                         ::testing::Values(std::make_pair("C.UTF-8", true),
                                           std::make_pair("C", true),
                                           std::make_pair("C.UTF-8", false)));

}  // namespace
