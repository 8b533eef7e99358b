// Keyboard translation of the Win32 Xlib layer: key messages posted to the
// real window, modifier state produced with SendInput as a keyboard would.
// GoogleTest first: X11's None macro would break its declarations.
#include <gtest/gtest.h>

#include "xwin32_internal.h"

#include <functional>
#include <string>
#include <vector>

// White-box tests: the layer's private names unqualified.
using namespace xw;

namespace {

// Checks the path from a key message to keysym and text. Two sources are kept apart: posted
// messages name the key but leave the thread's key state alone, while SendInput changes Shift and
// Caps Lock as real typing would. press posts one key, drains the queue and looks up the last
// event, and settle pumps until injected input has taken effect. Utf8Test builds on the same
// fixture and adds an input context for characters that arrive as text. The window needs the focus
// before anything is injected, and modifiers are undone after each test.
LPARAM key_lparam(WPARAM vk, bool up, bool extended = false) {
    LPARAM scan = MapVirtualKeyW(static_cast<UINT>(vk), MAPVK_VK_TO_VSC);
    // The low word is the repeat count and the scan code starts at bit 16. For scan code 0x1E a
    // press gives 0x001E0001.
    LPARAM lp = 1 | (scan << 16);
    // Bit 24 marks an extended key, which tells the keypad's Enter from the main one.
    if (extended) lp |= LPARAM(1) << 24;
    // Bits 30 and 31 say that the key was down before and is now going up, as in a real release.
    if (up) lp |= LPARAM(0xC0000000u);
    return lp;
}

// Goes through the system's input queue, so it reaches whichever window has the focus and the key
// state changes once the thread has pumped it.
void send_input(WORD vk, bool up) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &in, sizeof in);
}

// If a key yields several events, the last one is kept, and count shows how many there were.
struct Pressed {
    XEvent event;
    KeySym keysym;
    std::string text;
    int count;  // events produced
};

class KeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        XCloseDisplay(g_display);
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        win = XCreateSimpleWindow(display, 1, 20, 20, 300, 200, 1, 0, 0xFFFFFF);
        {
            XLock lock(g_mu);
            hwnd = find_drawable(win)->hwnd;
        }
        XMapWindow(display, win);
        XRaiseWindow(display, win);
        // Injected keys go to the focused window. Without the focus the modifier tests would time
        // out in settle.
        SetFocus(hwnd);
        XSync(display, True);
    }
    void TearDown() override {
        // Leave no modifier behind for the next test.
        if (GetKeyState(VK_SHIFT) & 0x8000) send_input(VK_SHIFT, true);
        // The low bit is the toggle state, not whether the key is down. One full stroke turns Caps
        // Lock off again.
        if (GetKeyState(VK_CAPITAL) & 1) {
            send_input(VK_CAPITAL, false);
            send_input(VK_CAPITAL, true);
        }
        // The injected releases are still in the queue here. They must be pumped while the display
        // is open, since settle calls XSync.
        settle([] { return !(GetKeyState(VK_SHIFT) & 0x8000) && !(GetKeyState(VK_CAPITAL) & 1); });
        XCloseDisplay(display);
    }
    // Pumps until the thread's key state satisfies cond.
    bool settle(const std::function<bool()>& cond) {
        for (int i = 0; i < 200; ++i) {
            XSync(display, True);
            if (cond()) return true;
            Sleep(10);
        }
        return false;
    }
    // Leaves Shift down on purpose, and TearDown releases it.
    void hold_shift() {
        send_input(VK_SHIFT, false);
        ASSERT_TRUE(settle([] { return (GetKeyState(VK_SHIFT) & 0x8000) != 0; }))
            << "SendInput did not reach the window";
    }
    // Waits for a change from the state found at the start, so it works whether Caps Lock was on
    // or off.
    void toggle_caps() {
        bool was = GetKeyState(VK_CAPITAL) & 1;
        send_input(VK_CAPITAL, false);
        send_input(VK_CAPITAL, true);
        ASSERT_TRUE(settle([was] { return ((GetKeyState(VK_CAPITAL) & 1) != 0) != was; }));
    }
    // The modifiers of the event come from the current key state, not from this call. If the key
    // produces no event, the lookup runs on a zeroed one and count stays 0.
    Pressed press(WPARAM vk, bool extended = false, UINT message = WM_KEYDOWN) {
        PostMessageW(hwnd, message, vk, key_lparam(vk, false, extended));
        Pressed p{};
        while (XPending(display) > 0) {
            XNextEvent(display, &p.event);
            ++p.count;
        }
        char buf[32] = {};
        int n = XLookupString(&p.event.xkey, buf, 31, &p.keysym, nullptr);
        // The lookup does not terminate its text, so the length comes from the return value.
        p.text.assign(buf, n > 0 ? n : 0);
        return p;
    }
    Display* display = nullptr;
    Window win = 0;
    HWND hwnd = nullptr;
};

TEST_F(KeysTest, KeyTableWithoutModifiers) {
    struct Case {
        WPARAM vk;
        bool extended;
        KeySym keysym;
    };
    // Posting VK_SHIFT or VK_CONTROL leaves the key state alone, so the rows after them still
    // count as unmodified. The function keys run without gaps: F1 is 0xFFBE, so F24 is 0xFFBE + 23
    // = 0xFFD5.
    const Case cases[] = {
        {VK_BACK, false, XK_BackSpace}, {VK_TAB, false, XK_Tab},
        {VK_RETURN, false, XK_Return},  {VK_RETURN, true, XK_KP_Enter},
        {VK_SHIFT, false, XK_Shift_L},  {VK_CONTROL, false, XK_Control_L},
        {VK_ESCAPE, false, XK_Escape},  {VK_SPACE, false, XK_space},
        {VK_PRIOR, true, XK_Page_Up},   {VK_NEXT, true, XK_Page_Down},
        {VK_END, true, XK_End},         {VK_HOME, true, XK_Home},
        {VK_LEFT, true, XK_Left},       {VK_UP, true, XK_Up},
        {VK_RIGHT, true, XK_Right},     {VK_DOWN, true, XK_Down},
        {VK_INSERT, true, XK_Insert},   {VK_DELETE, true, XK_Delete},
        {'0', false, XK_0},             {'9', false, XK_9},
        {'A', false, XK_a},             {'Z', false, XK_z},
        {VK_NUMPAD0, false, XK_KP_0},   {VK_NUMPAD9, false, XK_KP_9},
        {VK_MULTIPLY, false, XK_KP_Multiply}, {VK_ADD, false, XK_KP_Add},
        {VK_SUBTRACT, false, XK_KP_Subtract}, {VK_DECIMAL, false, XK_KP_Decimal},
        {VK_DIVIDE, true, XK_KP_Divide}, {VK_F1, false, XK_F1},
        {VK_F24, false, 0xFFD5},        {VK_OEM_1, false, XK_semicolon},
        {VK_OEM_PLUS, false, XK_equal}, {VK_OEM_COMMA, false, XK_comma},
        {VK_OEM_MINUS, false, XK_minus}, {VK_OEM_PERIOD, false, XK_period},
        {VK_OEM_2, false, XK_slash},    {VK_OEM_3, false, XK_grave},
        {VK_OEM_4, false, XK_bracketleft}, {VK_OEM_5, false, XK_backslash},
        {VK_OEM_6, false, XK_bracketright}, {VK_OEM_7, false, XK_apostrophe},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "vk 0x" << std::hex << c.vk);
        Pressed p = press(c.vk, c.extended);
        ASSERT_EQ(p.count, 1);
        EXPECT_EQ(p.event.type, KeyPress);
        // The keycode is the virtual key itself, not a scan code.
        EXPECT_EQ(p.event.xkey.keycode, c.vk);
        EXPECT_EQ(p.event.xkey.window, win);
        EXPECT_EQ(p.keysym, c.keysym);
        EXPECT_EQ(XLookupKeysym(&p.event.xkey, 0), c.keysym);
    }
}

TEST_F(KeysTest, UntranslatedKeysProduceNothingButTheirCharacter) {
    // None of these has a keysym in the table or types a character, so no event may appear.
    for (WPARAM vk : {WPARAM(VK_LWIN), WPARAM(VK_NUMLOCK), WPARAM(VK_APPS)})
        EXPECT_EQ(press(vk).count, 0) << vk;
    // The key between Shift and Z types a character the key table does not
    // know: it comes as text alone, as an input method's would.
    Pressed oem = press(VK_OEM_102);
    ASSERT_EQ(oem.count, 1);
    EXPECT_EQ(oem.event.type, KeyPress);
    // Keycode 0 together with NoSymbol marks an event that carries text alone.
    EXPECT_EQ(oem.event.xkey.keycode, 0u);
    EXPECT_EQ(oem.keysym, NoSymbol);
    EXPECT_EQ(oem.text.size(), 1u);
}

TEST_F(KeysTest, TextFollowsTheLayout) {
    // The expected characters are those of a US layout.
    EXPECT_EQ(press('A').text, "a");
    EXPECT_EQ(press('1').text, "1");
    EXPECT_EQ(press(VK_SPACE).text, " ");
    EXPECT_EQ(press(VK_OEM_1).text, ";");
    Pressed left = press(VK_LEFT, true);
    // An arrow types nothing, so the program has to recognise it by its keysym.
    EXPECT_EQ(left.text, "");
    EXPECT_EQ(left.keysym, XK_Left);
}

TEST_F(KeysTest, ShiftChangesLettersTabAndPunctuationButNotDigits) {
    hold_shift();
    Pressed one = press('1');
    // Keysym and text part here: the keysym stays that of the digit, while the text is what
    // Shift+1 types.
    EXPECT_EQ(one.keysym, XK_1);
    EXPECT_EQ(one.text, "!");
    EXPECT_TRUE(one.event.xkey.state & ShiftMask);
    EXPECT_EQ(press('A').keysym, XK_A);
    EXPECT_EQ(press('A').text, "A");
    // Shift+Tab has a keysym of its own in X, which programs use to move the focus backwards.
    EXPECT_EQ(press(VK_TAB).keysym, XK_ISO_Left_Tab);
    EXPECT_EQ(press(VK_OEM_1).keysym, XK_colon);
    EXPECT_EQ(press(VK_OEM_7).keysym, XK_quotedbl);
    EXPECT_EQ(press(VK_OEM_3).keysym, XK_asciitilde);
}

TEST_F(KeysTest, CapsLockInvertsLettersOnlyWithoutShift) {
    toggle_caps();
    Pressed a = press('A');
    EXPECT_EQ(a.keysym, XK_A);
    // The state reports Caps Lock separately, so a program can tell it from Shift.
    EXPECT_TRUE(a.event.xkey.state & LockMask);
    EXPECT_EQ(press('1').keysym, XK_1);
    hold_shift();
    // Shift and Caps Lock cancel each other for letters: either one alone gives A, both give a.
    EXPECT_EQ(press('A').keysym, XK_a);
}

TEST_F(KeysTest, SystemKeysAreTranslatedAndNotPassedOn) {
    Pressed alt = press(VK_MENU, false, WM_SYSKEYDOWN);
    EXPECT_EQ(alt.keysym, XK_Alt_L);
    // Alt+F4 would close the window through the default procedure.
    PostMessageW(hwnd, WM_SYSKEYDOWN, VK_F4, key_lparam(VK_F4, false) | (LPARAM(1) << 29));
    std::vector<int> types;
    XEvent ev;
    while (XPending(display) > 0) {
        XNextEvent(display, &ev);
        types.push_back(ev.type);
    }
    // Exactly one KeyPress: had the default procedure seen the key too, a close request would have
    // followed as a ClientMessage.
    EXPECT_EQ(types, std::vector<int>{KeyPress});
    EXPECT_EQ(XLookupKeysym(&ev.xkey, 0), XK_F4);
}

TEST_F(KeysTest, LookupGoesBySerialAndHonoursTheBuffer) {
    Pressed p = press('Q');
    // The text is found by serial, so a program may copy the event before looking it up.
    XEvent copy = p.event;  // another address, same serial
    char buf[4] = {'x', 'x', 'x', 'x'};
    KeySym ks = 0;
    EXPECT_EQ(XLookupString(&copy.xkey, buf, 4, &ks, nullptr), 1);
    EXPECT_EQ(buf[0], 'q');
    // The buffer is filled with x beforehand, so a terminator written after the q would show.
    EXPECT_EQ(buf[1], 'x') << "no terminating zero";
    EXPECT_EQ(ks, XK_q);
    ks = 0;
    // With no room for text the keysym is still delivered.
    EXPECT_EQ(XLookupString(&copy.xkey, buf, 0, &ks, nullptr), 0) << "no room";
    EXPECT_EQ(ks, XK_q);
    EXPECT_EQ(XLookupString(&copy.xkey, nullptr, 31, nullptr, nullptr), 0);

    PostMessageW(hwnd, WM_KEYUP, 'Q', key_lparam('Q', true));
    XEvent release;
    XNextEvent(display, &release);
    ASSERT_EQ(release.type, KeyRelease);
    ks = 0;
    // A release has no text, but its keysym is still known.
    EXPECT_EQ(XLookupString(&release.xkey, buf, 31, &ks, nullptr), 0);
    EXPECT_EQ(ks, XK_q);
    EXPECT_EQ(release.xany.serial, p.event.xany.serial + 1);

    XEvent made_up{};
    made_up.xkey.type = KeyPress;
    // A serial that none of this test's events carries, so there is nothing recorded to find.
    made_up.xkey.serial = 0x7FFFFFF0;
    // Starts at 1 so that the zero written by the lookup is visible.
    ks = 1;
    EXPECT_EQ(XLookupString(&made_up.xkey, buf, 31, &ks, nullptr), 0);
    EXPECT_EQ(ks, 0u);
    EXPECT_EQ(XLookupKeysym(&made_up.xkey, 0), 0u);
}

// Needs no display or window, as the names do not depend on the keyboard.
TEST(KeysymNames, BothDirections) {
    struct Name {
        KeySym keysym;
        const char* name;  // null: no name
    };
    // Function key names are numbered from 0xFFBE: 0xFFC7 lies 9 further and is F10, and 0xFFE0
    // lies 34 further and is F35.
    const Name to_string[] = {
        {0x20, " "}, {'a', "a"}, {'~', "~"}, {XK_Return, "Return"}, {XK_BackSpace, "BackSpace"},
        {XK_Page_Down, "Page_Down"}, {XK_Delete, "Delete"}, {0xFFBE, "F1"}, {0xFFC7, "F10"},
        {0xFFE0, "F35"}, {XK_Shift_L, nullptr}, {XK_KP_Enter, nullptr},
        {XK_ISO_Left_Tab, nullptr}, {0x7F, nullptr}, {0, nullptr},
    };
    for (const Name& n : to_string) {
        SCOPED_TRACE(n.keysym);
        const char* got = XKeysymToString(n.keysym);
        if (!n.name) {
            EXPECT_EQ(got, nullptr);
        } else {
            ASSERT_NE(got, nullptr);
            EXPECT_STREQ(got, n.name);
        }
    }
    // The directions are not mirror images. The space keysym gives a blank but is read back from
    // the word space, and F1 has a name that is not read back. Case counts, so return is unknown,
    // and a single byte such as 0xE9 stands for its own code.
    const Name from_string[] = {
        {0x61, "a"}, {0x20, "space"}, {0, ""}, {0xFF0D, "Return"}, {0xFF56, "Page_Down"},
        {0xFF63, "Insert"}, {0, "F1"}, {0, "return"}, {0xE9, "\xE9"},
    };
    for (const Name& n : from_string) EXPECT_EQ(XStringToKeysym(n.name), n.keysym) << n.name;
    EXPECT_EQ(XStringToKeysym(nullptr), 0u);
}

// Xutf8LookupString through the input-method stand-ins, as the toolkit
// calls it on both platforms.
class Utf8Test : public KeysTest {
protected:
    void SetUp() override {
        // The input method needs the display and the window that the base fixture creates.
        KeysTest::SetUp();
        im = XOpenIM(display, nullptr, nullptr, nullptr);
        ASSERT_NE(im, nullptr);
        ic = XCreateIC(im, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, win,
                       XNFocusWindow, win, nullptr);
        ASSERT_NE(ic, nullptr);
        XSetICFocus(ic);
    }
    void TearDown() override {
        // Undone in reverse: the context belongs to the input method, and both go before the
        // display closes.
        XDestroyIC(ic);
        XCloseIM(im);
        KeysTest::TearDown();
    }
    struct Looked {
        int count = 0;  // events queued
        XEvent event{};
        std::string text;
        KeySym keysym = 0;
        Status status = 0;
    };
    // Runs post, drains the queue and looks up the last event. Callers that expect one event check
    // count, since an extra one would replace the event being looked up.
    Looked lookup_after(const std::function<void()>& post) {
        post();
        Looked l;
        while (XPending(display) > 0) {
            XNextEvent(display, &l.event);
            // The filter must not claim the event, or a program with the usual XFilterEvent loop
            // would skip the key.
            EXPECT_FALSE(XFilterEvent(&l.event, None));
            ++l.count;
        }
        char buf[16];
        int n = Xutf8LookupString(ic, &l.event.xkey, buf, sizeof buf, &l.keysym, &l.status);
        l.text.assign(buf, n > 0 ? static_cast<size_t>(n) : 0);
        return l;
    }
    // Posts bare WM_CHAR messages with no key press before them, one for each UTF-16 unit.
    Looked chars(std::initializer_list<wchar_t> units) {
        return lookup_after([&] {
            for (wchar_t u : units) PostMessageW(hwnd, WM_CHAR, u, 1);
        });
    }
    XIM im = nullptr;
    XIC ic = nullptr;
};

TEST_F(Utf8Test, CharactersBecomeOneKeyPressOfUtf8) {
    struct Case {
        std::initializer_list<wchar_t> units;
        const char* utf8;
    };
    // The surrogate pair combines to 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which takes four
    // bytes in UTF-8.
    const Case cases[] = {
        {{0xFC}, "\xC3\xBC"},                       // ü
        {{0x4E2D}, "\xE4\xB8\xAD"},                 // a CJK character
        {{0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},     // an emoji: a surrogate pair
        {{L'~'}, "~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        Looked l = chars(c.units);
        // The two halves of a pair must be joined before anything is queued, so even the emoji
        // gives one event.
        ASSERT_EQ(l.count, 1);
        EXPECT_EQ(l.event.type, KeyPress);
        EXPECT_EQ(l.event.xkey.window, win);
        EXPECT_EQ(l.event.xkey.keycode, 0u);
        EXPECT_EQ(l.text, c.utf8);
        // XLookupChars tells the caller that the text is valid and there is no keysym.
        EXPECT_EQ(l.status, XLookupChars);
        EXPECT_EQ(l.keysym, NoSymbol);
    }
    // Halves without their partner and control characters type nothing.
    EXPECT_EQ(chars({0xDE00}).count, 0);
    // The lone first half is dropped and must not swallow the ordinary character after it.
    EXPECT_EQ(chars({0xD83D, L'x'}).text, "x");
    EXPECT_EQ(chars({0x01, 0x1B, 0x7F}).count, 0);
}

TEST_F(Utf8Test, KeysGiveTheirTextAndKeysymOnceDespiteTheirCharMessage) {
    // TranslateMessage makes a WM_CHAR of each posted key press.
    Looked a = lookup_after([&] { PostMessageW(hwnd, WM_KEYDOWN, 'A', key_lparam('A', false)); });
    // The press already carries its text, so the WM_CHAR that follows must not queue a second
    // event, or the letter would be typed twice.
    EXPECT_EQ(a.count, 1);
    EXPECT_EQ(a.text, "a");
    EXPECT_EQ(a.keysym, XK_a);
    EXPECT_EQ(a.status, XLookupBoth);
    Looked left = lookup_after([&] { PostMessageW(hwnd, WM_KEYDOWN, VK_LEFT, key_lparam(VK_LEFT, false, true)); });
    EXPECT_EQ(left.text, "");
    EXPECT_EQ(left.keysym, XK_Left);
    // XLookupKeySym says that there is a keysym but no text, so the caller should not use the
    // buffer.
    EXPECT_EQ(left.status, XLookupKeySym);
    Looked up = lookup_after([&] { PostMessageW(hwnd, WM_KEYUP, 'A', key_lparam('A', true)); });
    EXPECT_EQ(up.event.type, KeyRelease);
    EXPECT_EQ(up.text, "");
    EXPECT_EQ(up.status, XLookupKeySym);
}

TEST_F(Utf8Test, ShortBufferGetsNothingAndTheSizeNeeded) {
    // This character needs four bytes, one more than the buffer below holds.
    Looked l = chars({0xD83D, 0xDE00});
    char buf[3] = {'x', 'x', 'x'};
    KeySym ks = 99;
    Status st = 0;
    // The return value is the size needed, and nothing is written, not even part of the character.
    // The caller can repeat the lookup with a larger buffer.
    EXPECT_EQ(Xutf8LookupString(ic, &l.event.xkey, buf, 3, &ks, &st), 4);
    EXPECT_EQ(st, XBufferOverflow);
    EXPECT_EQ(buf[0], 'x');
    // The overflow did not use up the text: the same event still reports four bytes.
    EXPECT_EQ(Xutf8LookupString(ic, &l.event.xkey, buf, 0, nullptr, &st), 4);
    EXPECT_EQ(st, XBufferOverflow);
    XEvent made_up{};
    made_up.xkey.type = KeyPress;
    made_up.xkey.serial = 0x7FFFFFF0;
    // An event with an unknown serial gives neither text nor keysym, and the keysym of 99 set
    // above must be cleared.
    EXPECT_EQ(Xutf8LookupString(ic, &made_up.xkey, buf, 3, &ks, &st), 0);
    EXPECT_EQ(st, XLookupNone);
    EXPECT_EQ(ks, NoSymbol);
}

}  // namespace
