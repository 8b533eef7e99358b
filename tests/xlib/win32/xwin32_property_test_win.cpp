// Window properties of the Win32 Xlib layer: modes, offsets and lengths
// in four-byte units, type checks, delete on read and PropertyNotify.
// GoogleTest first: X11's None macro would break its declarations.
#include <gtest/gtest.h>

#include "xwin32_internal.h"

#include <string>
#include <vector>

using namespace xw;

namespace {

// Checks how window properties are stored, read in parts, removed and announced, with a new
// display and window for each test. The put helper turns a byte string into a property change on
// the fixture's window, and get reads it back and gathers the outputs of XGetWindowProperty into
// one Got for comparison. Both work on the same window and atom, so within a test each call sees
// what the earlier ones left, and the order of the steps matters.
class PropertyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The display held in g_display is closed first, so that windows, properties and events
        // from earlier code can't reach this test.
        XCloseDisplay(g_display);
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        win = XCreateSimpleWindow(display, 1, 0, 0, 100, 80, 0, 0, 0);
        ASSERT_NE(win, 0u);
        name = XInternAtom(display, "VX_TEST_PROP", False);
        text = XInternAtom(display, "UTF8_STRING", False);
    }
    void TearDown() override { XCloseDisplay(display); }
    // A type of 0 stands for UTF8_STRING. The element count is the byte count divided by format /
    // 8, so "abcd" in format 32 is passed as one element; a format below 8 would divide by zero.
    int put(const std::string& bytes, int mode = PropModeReplace, Atom type = 0, int format = 8) {
        return XChangeProperty(display, win, name, type ? type : text, format, mode,
                               reinterpret_cast<const unsigned char*>(bytes.data()),
                               static_cast<int>(bytes.size()) / (format / 8));
    }
    struct Got {
        int status = -1;
        Atom type = 1;
        int format = -1;
        unsigned long items = 99, after = 99;
        std::string bytes;
        bool zero_after = false;  // Xlib's extra terminating zero
        bool null = false;
    };
    Got get(long offset, long length, Bool remove = False, Atom req = AnyPropertyType) {
        Got g;
        // The pointer starts as a bad non-null value, so null can only come from the call. The
        // call must store null when it fails too, or the block below would read address 1.
        unsigned char* data = reinterpret_cast<unsigned char*>(1);
        g.status = XGetWindowProperty(display, win, name, offset, length, remove, req, &g.type,
                                      &g.format, &g.items, &g.after, &data);
        g.null = data == nullptr;
        if (data) {
            // Xlib hands format 32 items over as longs, so the unit is sizeof(long), which is 4 on
            // Windows.
            size_t unit = g.format == 32 ? sizeof(long) : g.format == 16 ? 2 : 1;
            g.bytes.assign(reinterpret_cast<char*>(data), g.items * unit);
            // Reads one byte past the value, which relies on the extra byte Xlib adds after the
            // data.
            g.zero_after = data[g.items * unit] == 0;
            XFree(data);
        }
        return g;
    }
    Display* display = nullptr;
    Window win = 0;
    Atom name = 0, text = 0;
};

TEST_F(PropertyTest, ModesReplaceAppendAndPrepend) {
    struct Step {
        const char* bytes;
        int mode;
        const char* after;
    };
    // The steps build on each other: each one changes the value the former step left, so
    // reordering them changes the expected strings.
    const Step steps[] = {
        {"mid", PropModeAppend, "mid"},  // appending to nothing creates it
        {"end", PropModeAppend, "midend"},
        {"top", PropModePrepend, "topmidend"},
        {"new", PropModeReplace, "new"},
        {"", PropModeReplace, ""},
    };
    for (const Step& s : steps) {
        ASSERT_EQ(put(s.bytes, s.mode), 1) << s.bytes;
        Got g = get(0, 100);
        EXPECT_EQ(g.status, Success);
        EXPECT_EQ(g.type, text);
        EXPECT_EQ(g.format, 8);
        EXPECT_EQ(g.bytes, s.after);
        EXPECT_TRUE(g.zero_after);
        EXPECT_FALSE(g.null) << "an empty value still has a buffer";
    }
    // Appending in another type or format is refused and changes nothing.
    put("keep");
    // These four calls fail in turn on a different type, a different format, an unknown mode and a
    // format other than 8, 16 or 32. The read afterwards shows that "keep" survived them.
    EXPECT_EQ(put("x", PropModeAppend, XA_STRING), 0);
    EXPECT_EQ(put("abcd", PropModeAppend, 0, 32), 0);
    EXPECT_EQ(put("x", 7), 0);
    EXPECT_EQ(put("abc", PropModeReplace, 0, 12), 0);
    EXPECT_EQ(get(0, 100).bytes, "keep");
}

TEST_F(PropertyTest, OffsetAndLengthCountFourBytes) {
    put("0123456789");
    struct Case {
        long offset, length;
        int status;
        const char* bytes;
        unsigned long after;
    };
    // The value has 10 bytes. Offset 1 with length 1 skips 4 bytes and returns 4, leaving 2.
    // Offset 2 asks for 20 bytes but gets the last 2. Offset 3 would start at byte 12, past the
    // end, and gives BadValue.
    const Case cases[] = {
        {0, 1, Success, "0123", 6}, {1, 1, Success, "4567", 2}, {2, 5, Success, "89", 0},
        {0, 0, Success, "", 10},    {3, 1, BadValue, "", 0},     {-1, 1, BadValue, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << "," << c.length);
        Got g = get(c.offset, c.length);
        EXPECT_EQ(g.status, c.status);
        if (c.status != Success) continue;
        EXPECT_EQ(g.bytes, c.bytes);
        EXPECT_EQ(g.items, std::string(c.bytes).size());
        EXPECT_EQ(g.after, c.after);
    }
    // Format 32: longs, four bytes each here.
    std::vector<long> longs = {7, -1, 0x12345678};
    // Replacing may change both type and format, unlike appending, so the text stored above need
    // not be deleted first.
    ASSERT_EQ(XChangeProperty(display, win, name, XA_CARDINAL, 32, PropModeReplace,
                              reinterpret_cast<unsigned char*>(longs.data()), 3),
              1);
    // Of the 12 bytes, the first long (7) is skipped and -1 is returned, which leaves 4 bytes.
    Got g = get(1, 1);
    EXPECT_EQ(g.format, 32);
    EXPECT_EQ(g.items, 1u);
    EXPECT_EQ(g.after, 4u);
    EXPECT_EQ(*reinterpret_cast<const long*>(g.bytes.data()), -1);
}

TEST_F(PropertyTest, OtherTypeGivesTypeAndSizeButNoData) {
    put("hello");
    // Asks for deletion as well as a wrong type. The type check wins: the real type and format
    // come back, the count of bytes left is the full 5, and the property stays.
    Got g = get(0, 100, True, XA_STRING);
    EXPECT_EQ(g.status, Success);
    EXPECT_EQ(g.type, text);
    EXPECT_EQ(g.format, 8);
    EXPECT_EQ(g.items, 0u);
    EXPECT_EQ(g.after, 5u);
    EXPECT_TRUE(g.null);
    EXPECT_EQ(get(0, 100).bytes, "hello") << "not deleted on a type mismatch";

    Atom missing = XInternAtom(display, "VX_NOT_THERE", False);
    // The outputs start with values that a missing property must not give, so the checks below
    // prove that the call wrote them.
    unsigned char* data = reinterpret_cast<unsigned char*>(1);
    Atom type = 1;
    int format = 1;
    unsigned long items = 1, after = 1;
    EXPECT_EQ(XGetWindowProperty(display, win, missing, 0, 10, False, AnyPropertyType, &type,
                                 &format, &items, &after, &data),
              Success);
    EXPECT_EQ(type, None);
    EXPECT_EQ(format, 0);
    EXPECT_EQ(items, 0u);
    EXPECT_EQ(data, nullptr);
    // No window has the id 999 here. The read reports this as BadWindow, while XChangeProperty
    // reports failure as 0.
    EXPECT_EQ(XGetWindowProperty(display, 999, name, 0, 10, False, AnyPropertyType, &type, &format,
                                 &items, &after, &data),
              BadWindow);
    EXPECT_EQ(XChangeProperty(display, 999, name, text, 8, PropModeReplace,
                              reinterpret_cast<const unsigned char*>("x"), 1),
              0);
}

TEST_F(PropertyTest, DeleteOnReadOnlyWhenReadToTheEnd) {
    put("0123456789");
    // Reads 4 of 10 bytes. As 6 are left, the delete request is ignored.
    EXPECT_EQ(get(0, 1, True).after, 6u);
    EXPECT_EQ(get(0, 100).bytes, "0123456789") << "bytes were left: kept";
    // Starts at byte 4 and reaches the end, so nothing is left and the whole property goes,
    // including the first four bytes that this call skipped.
    EXPECT_EQ(get(1, 100, True).bytes, "456789");
    EXPECT_EQ(get(0, 100).type, None);
    put("x");
    EXPECT_EQ(XDeleteProperty(display, win, name), 1);
    EXPECT_EQ(get(0, 100).type, None);
}

TEST_F(PropertyTest, PropertyNotifyOnlyWithTheMask) {
    put("quiet");
    XDeleteProperty(display, win, name);
    // Without PropertyChangeMask neither the change nor the deletion is queued, so the events
    // counted below come from the later calls alone.
    EXPECT_EQ(XPending(display), 0);
    XSelectInput(display, win, PropertyChangeMask);
    put("a");
    put("b", PropModeAppend);
    get(0, 100, True);
    XDeleteProperty(display, win, name);  // already gone: nothing
    // Replace and append both report PropertyNewValue; the PropertyDelete comes from the read with
    // delete, which took the value to its end.
    const int states[] = {PropertyNewValue, PropertyNewValue, PropertyDelete};
    for (int state : states) {
        XEvent ev;
        // Each check removes the first matching event, so the loop also tests their order.
        ASSERT_TRUE(XCheckMaskEvent(display, PropertyChangeMask, &ev));
        EXPECT_EQ(ev.type, PropertyNotify);
        EXPECT_EQ(ev.xproperty.window, win);
        EXPECT_EQ(ev.xproperty.atom, name);
        EXPECT_EQ(ev.xproperty.state, state);
    }
    // An empty queue shows that deleting the absent property added no fourth event.
    EXPECT_EQ(XPending(display), 0);
}

TEST_F(PropertyTest, PropertiesGoWithTheWindowAndTheDisplay) {
    put("x");
    XDestroyWindow(display, win);
    XCloseDisplay(display);
    // The members are reassigned so that get and TearDown use the new display and window.
    display = XOpenDisplay(nullptr);
    win = XCreateSimpleWindow(display, 1, 0, 0, 100, 80, 0, 0, 0);
    EXPECT_EQ(get(0, 100).type, None) << "a new window with an old id starts bare";
}

}  // namespace
