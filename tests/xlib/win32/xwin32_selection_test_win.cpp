// Selections of the Win32 Xlib layer: CLIPBOARD against the real clipboard,
// with another process (vx_clip_helper) reading and writing it, and PRIMARY
// inside the process. The fixture answers SelectionRequest events the way
// a toolkit does: the text as UTF8_STRING, every other target refused.
// GoogleTest first: X11's None macro would break its declarations.
#include <gtest/gtest.h>

#include "xwin32_internal.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace xw;

namespace {

// Plays both sides of a selection transfer: windows a and b own or request it in this process,
// while a helper process reads and writes the real clipboard. After claiming CLIPBOARD a test
// calls serve, which drains the event queue and gives the owner's text; run_helper only pumps and
// answers no request, so serve has to come before the helper reads. Converted values arrive in a
// property of the requestor, where take_property reads and deletes them. Text is exchanged with
// the helper as hex, two digits a byte, so line breaks and non-ASCII bytes pass unchanged.
std::string hex(const std::string& bytes) {
    std::string out;
    char buf[3];
    for (unsigned char c : bytes) {
        std::snprintf(buf, sizeof buf, "%02x", c);
        out += buf;
    }
    return out;
}

std::wstring helper_path() {
    wchar_t self[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring dir(self, n);
    // Cuts the file name but keeps the last separator, so the helper must lie in the same
    // directory as the test program.
    dir.erase(dir.find_last_of(L"\\/") + 1);
    return dir + L"vx_clip_helper.exe";
}

class SelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starting from a new display drops selection owners and queued events that would upset
        // the exact event counts below.
        XCloseDisplay(g_display);
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        a = XCreateSimpleWindow(display, 1, 0, 0, 200, 100, 0, 0, 0);
        b = XCreateSimpleWindow(display, 1, 0, 0, 200, 100, 0, 0, 0);
        ASSERT_TRUE(a && b);
        clipboard = XInternAtom(display, "CLIPBOARD", False);
        utf8 = XInternAtom(display, "UTF8_STRING", False);
        targets = XInternAtom(display, "TARGETS", False);
        prop = XInternAtom(display, "VX_PASTE", False);
    }
    void TearDown() override { XCloseDisplay(display); }

    // Runs the helper while this thread keeps handling its messages (a
    // reader of our clipboard waits for WM_RENDERFORMAT); its exit code.
    int run_helper(const std::string& verb, const std::string& arg) {
        std::wstring cmd = L"\"" + helper_path() + L"\" " + widen(verb.c_str()) + L" " + widen(arg.c_str());
        STARTUPINFOW si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        // CreateProcessW may write to its command line, so it gets the string's own writable
        // buffer and not a constant.
        if (!CreateProcessW(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
            ADD_FAILURE() << "CreateProcessW failed: " << GetLastError();
            return -1;
        }
        // Only the process handle is waited on, so the thread handle can be closed at once.
        CloseHandle(pi.hThread);
        // Stays 999 if the helper doesn't end within the loop, so a timeout fails the callers'
        // comparison with 0.
        DWORD code = 999;
        for (int i = 0; i < 600; ++i) {  // 60 s: wine starts processes slowly under load
            // Returns when the helper ends, when a message arrives or after 100 ms. Only the first
            // gives WAIT_OBJECT_0; a message gives the next value up and leads to the pump below.
            DWORD r = MsgWaitForMultipleObjects(1, &pi.hProcess, FALSE, 100, QS_ALLINPUT);
            if (r == WAIT_OBJECT_0) {
                GetExitCodeProcess(pi.hProcess, &code);
                break;
            }
            XPending(display);  // pumps, queues events, leaves them queued
        }
        CloseHandle(pi.hProcess);
        return static_cast<int>(code);
    }
    // What another program reads from the clipboard: hex of UTF-8 or "none".
    std::string read_by_other() {
        wchar_t dir[MAX_PATH], file[MAX_PATH];
        GetTempPathW(MAX_PATH, dir);
        // With 0 as the number, Windows picks a unique name and creates the empty file, so it
        // exists before the helper runs and has to be deleted afterwards.
        GetTempFileNameW(dir, L"vxc", 0, file);
        // One UTF-16 unit needs at most three bytes in UTF-8; a surrogate pair needs four for its
        // two units. That makes MAX_PATH * 3 enough.
        std::string path(MAX_PATH * 3, '\0');
        // The length -1 makes the result count the terminating zero, which is taken off again.
        path.resize(static_cast<size_t>(
            WideCharToMultiByte(CP_UTF8, 0, file, -1, &path[0], static_cast<int>(path.size()), nullptr, nullptr) - 1));
        // An EXPECT and not an ASSERT, since ASSERT can't be used in a function that returns a
        // value; the file is still read and deleted after a failure.
        EXPECT_EQ(run_helper("read", path), 0);
        std::string out;
        if (FILE* f = _wfopen(file, L"rb")) {
            char buf[512];
            size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
            std::fclose(f);
        }
        DeleteFileW(file);
        return out;
    }
    // A failing ASSERT leaves only this function, and the calling test runs on.
    void write_by_other(const std::string& utf8) { ASSERT_EQ(run_helper("write", hex(utf8)), 0); }

    // Every queued event; SelectionRequests are answered with text on the way.
    std::vector<XEvent> serve(const std::string& text) {
        std::vector<XEvent> seen;
        // The queue is checked anew on each turn because the reply sent below may itself be queued
        // here. One call can thus return both a SelectionRequest and the SelectionNotify that
        // answers it.
        while (XPending(display) > 0) {
            XEvent ev;
            XNextEvent(display, &ev);
            seen.push_back(ev);
            if (ev.type != SelectionRequest) continue;
            const XSelectionRequestEvent& r = ev.xselectionrequest;
            XEvent reply{};
            reply.xselection.type = SelectionNotify;
            reply.xselection.requestor = r.requestor;
            reply.xselection.selection = r.selection;
            reply.xselection.target = r.target;
            reply.xselection.time = r.time;
            // None tells the requestor that the conversion was refused; it is replaced only when
            // the text has been stored.
            reply.xselection.property = None;
            if (r.target == utf8) {
                // The text is stored before the reply is sent, since the requestor takes
                // SelectionNotify as the sign that the property is ready.
                XChangeProperty(display, r.requestor, r.property, utf8, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(text.data()),
                                static_cast<int>(text.size()));
                reply.xselection.property = r.property;
            }
            // With an empty mask the event goes to the client that created the requestor window,
            // whatever events that window has selected.
            XSendEvent(display, r.requestor, False, NoEventMask, &reply);
        }
        return seen;
    }
    static std::vector<XEvent> of_type(const std::vector<XEvent>& events, int type) {
        std::vector<XEvent> out;
        for (const XEvent& e : events)
            if (e.type == type) out.push_back(e);
        return out;
    }
    // Waits (pumping) for the first event of a type.
    bool wait_for(int type, XEvent* out) {
        // Tries for about 3 seconds (300 times 10 ms). XCheckTypedEvent removes only the matching
        // event, so events of other types remain queued for later checks.
        for (int i = 0; i < 300; ++i) {
            if (XCheckTypedEvent(display, type, out)) return true;
            Sleep(10);
        }
        return false;
    }
    // The property's value as bytes, read whole and deleted.
    std::string take_property(Window w, Atom property, Atom* type, int* format) {
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        // The length counts four-byte units, so up to 4 MiB are read. A property is deleted only
        // when read to its end, which is why the bytes left must be 0.
        EXPECT_EQ(XGetWindowProperty(display, w, property, 0, 1 << 20, True, AnyPropertyType, type,
                                     format, &n, &after, &data),
                  Success);
        EXPECT_EQ(after, 0u);
        size_t unit = *format == 32 ? sizeof(long) : *format == 16 ? 2 : 1;
        std::string out = data ? std::string(reinterpret_cast<char*>(data), n * unit) : std::string();
        XFree(data);
        return out;
    }

    Display* display = nullptr;
    Window a = 0, b = 0;
    Atom clipboard = 0, utf8 = 0, targets = 0, prop = 0;
};

TEST_F(SelectionTest, AnotherProgramReadsWhatTheOwnerAnswers) {
    struct Case {
        const char* text;
        const char* on_clipboard;
    };
    // The last case shows the line end rule: the lone \n gains a \r, while the existing \r\n is
    // not doubled.
    const Case cases[] = {
        {"plain", "plain"},
        {"\xC3\xBC", "\xC3\xBC"},                   // ü
        {"\xE4\xB8\xAD", "\xE4\xB8\xAD"},           // a CJK character
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},   // an emoji, a surrogate pair in UTF-16
        {"a\nb\r\nc", "a\r\nb\r\nc"},               // Windows line ends
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The same window claims the selection again in each round, which makes the layer ask for
        // the new text without sending SelectionClear.
        XSetSelectionOwner(display, clipboard, a, CurrentTime);
        EXPECT_EQ(XGetSelectionOwner(display, clipboard), a);
        // Compares with the Windows owner as well, so the X owner and the real clipboard are known
        // to agree.
        EXPECT_EQ(GetClipboardOwner(), find_window(a)->hwnd);
        // Answers the layer's request. The reply goes to the layer itself, so it must not appear
        // among the returned events.
        std::vector<XEvent> events = serve(c.text);
        std::vector<XEvent> requests = of_type(events, SelectionRequest);
        ASSERT_EQ(requests.size(), 1u) << "the layer asks the owner for its text";
        EXPECT_EQ(requests[0].xselectionrequest.owner, a);
        EXPECT_EQ(requests[0].xselectionrequest.selection, clipboard);
        EXPECT_EQ(requests[0].xselectionrequest.target, utf8);
        EXPECT_TRUE(of_type(events, SelectionNotify).empty()) << "the layer's answer is not queued";
        EXPECT_TRUE(of_type(events, SelectionClear).empty()) << "owning again is no loss";
        EXPECT_EQ(read_by_other(), hex(c.on_clipboard));
    }
    // Giving the selection up empties the clipboard.
    XSetSelectionOwner(display, clipboard, None, CurrentTime);
    EXPECT_EQ(XGetSelectionOwner(display, clipboard), None);
    EXPECT_EQ(read_by_other(), "none");
}

TEST_F(SelectionTest, AnotherProgramsTextIsConvertedForTheRequestor) {
    XSetSelectionOwner(display, clipboard, a, CurrentTime);
    // Supplies the text and empties the queue, so the SelectionClear awaited below can only come
    // from the other program's write.
    serve("ours");
    // The literal is split before "e" because a hex escape takes in every hex digit that follows,
    // and \x9Fe would be one escape.
    write_by_other("Gr\xC3\xBC\xC3\x9F" "e \xE4\xB8\xAD \xF0\x9F\x98\x80\r\nx");
    XEvent clear;
    ASSERT_TRUE(wait_for(SelectionClear, &clear)) << "losing the clipboard clears the selection";
    EXPECT_EQ(clear.xselectionclear.window, a);
    EXPECT_EQ(clear.xselectionclear.selection, clipboard);
    // While another program owns the clipboard, the layer reports some window that is neither None
    // nor a, so callers can still see that there is an owner.
    Window owner = XGetSelectionOwner(display, clipboard);
    EXPECT_NE(owner, None);
    EXPECT_NE(owner, a);

    struct Case {
        const char* target;
        Atom type;  // None: refused
        int format;
        std::string value;
    };
    // Builds the bytes of a format 32 property, one long per atom, so the order of the TARGETS
    // list is compared too.
    auto atoms = [](std::initializer_list<Atom> list) {
        std::vector<long> v(list.begin(), list.end());
        return std::string(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(long));
    };
    // The written \r\n comes back as \n. In Latin-1, ü and ß become one byte each, while the CJK
    // character and the emoji each become a single "?", although the emoji is two units in UTF-16.
    const Case cases[] = {
        {"UTF8_STRING", utf8, 8, "Gr\xC3\xBC\xC3\x9F" "e \xE4\xB8\xAD \xF0\x9F\x98\x80\nx"},
        {"TEXT", utf8, 8, "Gr\xC3\xBC\xC3\x9F" "e \xE4\xB8\xAD \xF0\x9F\x98\x80\nx"},
        {"STRING", XA_STRING, 8, "Gr\xFC\xDF" "e ? ?\nx"},  // Latin-1
        {"TARGETS", XA_ATOM, 32,
         atoms({targets, utf8, XA_STRING, XInternAtom(display, "TEXT", False)})},
        {"image/png", None, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        Atom target = XInternAtom(display, c.target, False);
        // The time 1234 must come back unchanged in the reply, which lets a requestor match it to
        // its request.
        XConvertSelection(display, clipboard, target, prop, b, 1234);
        XEvent ev;
        ASSERT_TRUE(wait_for(SelectionNotify, &ev));
        const XSelectionEvent& n = ev.xselection;
        EXPECT_EQ(n.requestor, b);
        EXPECT_EQ(n.selection, clipboard);
        EXPECT_EQ(n.target, target);
        EXPECT_EQ(n.time, 1234u);
        // The layer makes this reply itself, so send_event is false; a reply that an owner sends
        // through XSendEvent has it set.
        EXPECT_FALSE(n.send_event);
        // A refused target leaves no property to read, so the loop moves on.
        if (c.type == None) {
            EXPECT_EQ(n.property, None);
            continue;
        }
        ASSERT_EQ(n.property, prop);
        Atom type = 0;
        int format = 0;
        EXPECT_EQ(take_property(b, prop, &type, &format), c.value);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(format, c.format);
        // Starts as 1 so that None has to be written by the call.
        Atom gone = 1;
        unsigned long n_items = 1, after = 1;
        unsigned char* data = nullptr;
        XGetWindowProperty(display, b, prop, 0, 10, False, AnyPropertyType, &gone, &format, &n_items,
                           &after, &data);
        EXPECT_EQ(gone, None) << "read with delete";
    }
}

TEST_F(SelectionTest, TheProgramPastesItsOwnClipboardThroughItsOwner) {
    XSetSelectionOwner(display, clipboard, a, CurrentTime);
    serve("copied \xC3\xBC");
    // As this process owns the clipboard, the request is queued for a and not answered from
    // Windows. The serve call below handles it and then also picks up the reply for b.
    XConvertSelection(display, clipboard, utf8, prop, b, CurrentTime);
    std::vector<XEvent> events = serve("copied \xC3\xBC");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, SelectionRequest);
    EXPECT_EQ(events[0].xselectionrequest.requestor, b);
    EXPECT_EQ(events[0].xselectionrequest.property, prop);
    ASSERT_EQ(events[1].type, SelectionNotify);
    // True because the reply came from serve through XSendEvent.
    EXPECT_TRUE(events[1].xselection.send_event);
    EXPECT_EQ(events[1].xselection.property, prop);
    Atom type = 0;
    int format = 0;
    EXPECT_EQ(take_property(b, prop, &type, &format), "copied \xC3\xBC");
    EXPECT_EQ(type, utf8);
}

TEST_F(SelectionTest, AnotherWindowTakingTheClipboardClearsTheFirstOnce) {
    XSetSelectionOwner(display, clipboard, a, CurrentTime);
    serve("first");
    XSetSelectionOwner(display, clipboard, b, CurrentTime);
    // The request for the new owner's text and the SelectionClear for the old owner arrive in the
    // same drain, so they are sorted by type.
    std::vector<XEvent> events = serve("second");
    std::vector<XEvent> clears = of_type(events, SelectionClear);
    ASSERT_EQ(clears.size(), 1u);
    EXPECT_EQ(clears[0].xselectionclear.window, a);
    EXPECT_EQ(XGetSelectionOwner(display, clipboard), b);
    EXPECT_EQ(GetClipboardOwner(), find_window(b)->hwnd);
    EXPECT_EQ(read_by_other(), hex("second"));
}

TEST_F(SelectionTest, TheCopyOutlivesItsWindow) {
    XSetSelectionOwner(display, clipboard, a, CurrentTime);
    // The text is handed over here, while the window still exists; this is the copy that the
    // helper reads after the window is gone.
    serve("bye \xC3\xBC");
    XDestroyWindow(display, a);
    EXPECT_NE(XGetSelectionOwner(display, clipboard), a);
    EXPECT_TRUE(serve("").empty()) << "a destroyed owner gets no SelectionClear";
    EXPECT_EQ(read_by_other(), hex("bye \xC3\xBC"));
}

TEST_F(SelectionTest, PrimaryStaysInsideTheProcess) {
    // Puts known text from another process on the clipboard, so that any change made by claiming
    // PRIMARY would show in the read below.
    write_by_other("theirs");
    // Drains what the foreign write may have queued, as the event counts below are exact.
    serve("");
    ASSERT_EQ(XSetSelectionOwner(display, XA_PRIMARY, a, 200), 1);
    EXPECT_EQ(XGetSelectionOwner(display, XA_PRIMARY), a);
    EXPECT_EQ(read_by_other(), hex("theirs")) << "the clipboard is not touched";

    XConvertSelection(display, XA_PRIMARY, utf8, prop, b, 300);
    std::vector<XEvent> events = serve("mouse selection");
    // Just the request and its reply: claiming PRIMARY does not ask the owner for text in advance,
    // as claiming CLIPBOARD does.
    ASSERT_EQ(events.size(), 2u);
    const XSelectionRequestEvent& r = events[0].xselectionrequest;
    EXPECT_EQ(r.type, SelectionRequest);
    EXPECT_EQ(r.owner, a);
    EXPECT_EQ(r.requestor, b);
    EXPECT_EQ(r.selection, XA_PRIMARY);
    EXPECT_EQ(r.target, utf8);
    EXPECT_EQ(r.property, prop);
    EXPECT_EQ(r.time, 300u);
    EXPECT_EQ(events[1].type, SelectionNotify);
    Atom type = 0;
    int format = 0;
    EXPECT_EQ(take_property(b, prop, &type, &format), "mouse selection");

    // An older claim changes nothing; a newer one clears the old owner.
    XSetSelectionOwner(display, XA_PRIMARY, b, 100);
    EXPECT_EQ(XGetSelectionOwner(display, XA_PRIMARY), a);
    XSetSelectionOwner(display, XA_PRIMARY, b, 400);
    EXPECT_EQ(XGetSelectionOwner(display, XA_PRIMARY), b);
    events = serve("");
    // A single event shows that the ignored claim queued nothing.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, SelectionClear);
    EXPECT_EQ(events[0].xselectionclear.window, a);
    EXPECT_EQ(events[0].xselectionclear.selection, XA_PRIMARY);

    // No owner: refused at once.
    XConvertSelection(display, XA_SECONDARY, utf8, prop, b, CurrentTime);
    events = serve("");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, SelectionNotify);
    EXPECT_EQ(events[0].xselection.property, None);
    EXPECT_EQ(XSetSelectionOwner(display, XA_PRIMARY, 999, CurrentTime), 0) << "no such window";
    // Here the requestor is the unknown window, and the call reports it by returning 0.
    EXPECT_EQ(XConvertSelection(display, XA_PRIMARY, utf8, prop, 999, CurrentTime), 0);
}

}  // namespace
