// The selections against real clients: xclip reads what our window owns and
// owns what our window pastes, on a private Xvfb.
#include <gtest/gtest.h>

#include "vx_clipboard.h"
#include "vxtest.h"

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// "grüße 中 ok": Latin-1 holds all but the CJK character.
const std::string kText = "gr\xC3\xBC\xC3\x9F" "e \xE4\xB8\xAD ok";

class Clip : public ::testing::Test {
protected:
    void SetUp() override {
        d = XOpenDisplay(vxtest::xvfb_display().c_str());
        ASSERT_NE(d, nullptr);
        const int scr = VXXDefaultScreen(d);
        w = XCreateSimpleWindow(d, VXXRootWindow(d, scr), 0, 0, 10, 10, 0, 0, 0);
        XSelectInput(d, w, PropertyChangeMask);
        cb = new VxClipboard(d, w);
        XSync(d, False);
    }
    void TearDown() override {
        delete cb;
        XDestroyWindow(d, w);
        XCloseDisplay(d);
    }

    void pump() {
        while (XPending(d)) {
            XEvent ev;
            XNextEvent(d, &ev);
            cb->handle_event(ev);
        }
    }
    // Runs a client in a thread while this thread answers our events.
    vxtest::RunResult run_pumping(const std::vector<std::string>& argv,
                                  const std::string& input = "") {
        vxtest::RunResult r;
        std::atomic<bool> done{false};
        std::thread t([&] {
            vxtest::RunOptions o;
            o.stdin_data = input;
            o.timeout_s = 15;
            r = vxtest::run(argv, o);
            done = true;
        });
        while (!done) {
            pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        t.join();
        pump();
        return r;
    }
    // Waits until another client owns `sel`.
    bool wait_foreign_owner(Atom sel) {
        for (int i = 0; i < 3000; ++i) {
            pump();
            const Window o = XGetSelectionOwner(d, sel);
            if (o != 0 && o != w) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // A paste, pumped until its answer arrives.
    std::pair<bool, std::string> paste(VxClipboard::Which which) {
        bool answered = false;
        std::pair<bool, std::string> got;
        cb->request(which, CurrentTime, [&](bool ok, const std::string& t) {
            answered = true;
            got = {ok, t};
        });
        for (int i = 0; i < 5000 && !answered; ++i) {
            pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(answered);
        return got;
    }

    Display* d = nullptr;
    Window w = 0;
    VxClipboard* cb = nullptr;
};

TEST_F(Clip, XclipReadsWhatWeOwnInEachTarget) {
    ASSERT_TRUE(cb->own(VxClipboard::kClipboard, kText, CurrentTime));
    ASSERT_TRUE(cb->own(VxClipboard::kPrimary, "primary text", CurrentTime));
    XSync(d, False);
    ASSERT_EQ(XGetSelectionOwner(d, cb->atom(VxClipboard::kClipboard)), w);
    struct Case {
        std::vector<std::string> argv;
        int status;
        std::string out;
    };
    const Case cases[] = {
        {{"xclip", "-o", "-selection", "clipboard"}, 0, kText},
        {{"xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"}, 0, kText},
        {{"xclip", "-o", "-selection", "clipboard", "-t", "STRING"}, 0, "gr\xFC\xDF" "e ? ok"},
        {{"xclip", "-o", "-selection", "clipboard", "-t", "TARGETS"}, 0,
         "TARGETS\nUTF8_STRING\nSTRING\n"},
        {{"xclip", "-o", "-selection", "primary"}, 0, "primary text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argv.back());
        const vxtest::RunResult r = run_pumping(c.argv);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.out, c.out);
    }
    // A target we do not offer is refused: xclip gets nothing.
    const vxtest::RunResult png =
        run_pumping({"xclip", "-o", "-selection", "clipboard", "-t", "image/png"});
    EXPECT_NE(png.status, 0);
    EXPECT_EQ(png.out, "");
    EXPECT_TRUE(cb->owns(VxClipboard::kClipboard));
}

TEST_F(Clip, PasteFromXclipAndLoseOwnership) {
    ASSERT_TRUE(cb->own(VxClipboard::kClipboard, "ours", CurrentTime));
    std::vector<VxClipboard::Which> lost;
    cb->on_lost = [&](VxClipboard::Which which) { lost.push_back(which); };
    // Our own selection pastes without a round trip.
    EXPECT_EQ(paste(VxClipboard::kClipboard), std::make_pair(true, std::string("ours")));

    struct Case {
        VxClipboard::Which which;
        std::vector<std::string> argv;
        std::string input, want;
    };
    const Case cases[] = {
        {VxClipboard::kClipboard, {"xclip", "-i", "-quiet", "-selection", "clipboard"}, kText,
         kText},
        {VxClipboard::kPrimary, {"xclip", "-i", "-quiet", "-selection", "primary"}, "middle",
         "middle"},
        // An owner that offers only STRING: the paste falls back to it and
        // widens Latin-1 to UTF-8.
        {VxClipboard::kClipboard,
         {"xclip", "-i", "-quiet", "-selection", "clipboard", "-t", "STRING"}, "caf\xE9",
         "caf\xC3\xA9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        vxtest::RunResult r;
        std::atomic<bool> done{false};
        std::thread t([&] {
            vxtest::RunOptions o;
            o.stdin_data = c.input;
            o.timeout_s = 15;
            r = vxtest::run(c.argv, o);
            done = true;
        });
        ASSERT_TRUE(wait_foreign_owner(cb->atom(c.which)));
        EXPECT_EQ(paste(c.which), std::make_pair(true, c.want));
        // Taking the selection back makes xclip exit.
        cb->own(c.which, "back", CurrentTime);
        XFlush(d);
        while (!done) {
            pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        t.join();
    }
    pump();
    // CLIPBOARD was ours before the first and the third xclip took it;
    // PRIMARY was not ours before the second.
    EXPECT_EQ(lost, (std::vector<VxClipboard::Which>{VxClipboard::kClipboard,
                                                     VxClipboard::kClipboard}));
    EXPECT_TRUE(cb->owns(VxClipboard::kPrimary));
}

TEST_F(Clip, PasteWithoutOwnerFails) {
    cb->release(VxClipboard::kClipboard, CurrentTime);
    XSetSelectionOwner(d, cb->atom(VxClipboard::kClipboard), 0, CurrentTime);
    EXPECT_EQ(paste(VxClipboard::kClipboard), std::make_pair(false, std::string()));
}

}  // namespace
