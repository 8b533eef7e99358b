// Driving the real cmdlens window on a private X server: start the program
// in the background, find its window, act on it with xdotool, read back its
// pixels and its output, and ask it to close as a window manager would.
// Linux only; header-only so the end-to-end and soak tests and the close
// helper share it.
#ifndef CMDLENS_GUI_HARNESS_H
#define CMDLENS_GUI_HARNESS_H

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace gui {

inline const char* kTitle = "cmdlens - rackform";
inline const char* kFont = "-misc-fixed-medium-r-normal--13-*";

// Sends the close request a window manager sends: a WM_PROTOCOLS client
// message whose first data word is the WM_DELETE_WINDOW atom.
inline bool send_wm_delete(Display* d, Window w) {
    Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
    Atom del = XInternAtom(d, "WM_DELETE_WINDOW", False);
    XEvent ev;
    std::memset(&ev, 0, sizeof ev);
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = protocols;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(del);
    ev.xclient.data.l[1] = CurrentTime;
    Status ok = XSendEvent(d, w, False, NoEventMask, &ev);
    XSync(d, False);
    return ok != 0;
}

inline bool wait_until(const std::function<bool()>& pred, double timeout_s) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout_s);
    for (;;) {
        if (pred()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

inline std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Runs a command to completion, output discarded; returns its exit status
// and, when asked, its standard output.
inline int run_cmd(const std::vector<std::string>& argv, std::string* out = nullptr,
                   double timeout_s = 30) {
    int pipefd[2] = {-1, -1};
    if (out && pipe(pipefd) != 0) return -1;
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, 0);
        dup2(out ? pipefd[1] : devnull, 1);
        dup2(devnull, 2);
        if (out) {
            close(pipefd[0]);
            close(pipefd[1]);
        }
        std::vector<char*> a;
        for (const auto& s : argv) a.push_back(const_cast<char*>(s.c_str()));
        a.push_back(nullptr);
        execvp(a[0], a.data());
        _exit(127);
    }
    if (out) {
        close(pipefd[1]);
        fcntl(pipefd[0], F_SETFL, O_NONBLOCK);
    }
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout_s);
    int status = 0;
    for (;;) {
        if (out) {
            char buf[4096];
            ssize_t n;
            while ((n = read(pipefd[0], buf, sizeof buf)) > 0) out->append(buf, n);
        }
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) break;
        if (std::chrono::steady_clock::now() > end) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            if (out) close(pipefd[0]);
            return -2;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (out) {
        char buf[4096];
        ssize_t n;
        while ((n = read(pipefd[0], buf, sizeof buf)) > 0) out->append(buf, n);
        close(pipefd[0]);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// An RGB picture of a window or pixmap area, 0x00RRGGBB per pixel.
struct Image {
    int w = 0, h = 0;
    std::vector<unsigned> px;
    unsigned at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
    bool empty() const { return px.empty(); }
};

// Pixmap images carry no colour masks, so the default visual's are used.
inline unsigned pixel_rgb(unsigned long p, const Visual* v) {
    auto chan = [&](unsigned long mask) -> unsigned {
        if (!mask) return 0;
        int shift = 0;
        while (!((mask >> shift) & 1)) ++shift;
        unsigned long v = (p & mask) >> shift;
        unsigned long max = mask >> shift;
        return static_cast<unsigned>(v * 255 / max);
    };
    return (chan(v->red_mask) << 16) | (chan(v->green_mask) << 8) | chan(v->blue_mask);
}

inline Image grab(Display* d, Drawable dr, int x, int y, int w, int h) {
    Image img;
    XImage* im = XGetImage(d, dr, x, y, w, h, AllPlanes, ZPixmap);
    if (!im) return img;
    img.w = w;
    img.h = h;
    img.px.resize(static_cast<size_t>(w) * h);
    const Visual* v = DefaultVisual(d, DefaultScreen(d));
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) img.px[static_cast<size_t>(j) * w + i] = pixel_rgb(XGetPixel(im, i, j), v);
    XDestroyImage(im);
    return img;
}

inline unsigned rgb(int r, int g, int b) {
    return (static_cast<unsigned>(r & 255) << 16) | (static_cast<unsigned>(g & 255) << 8) |
           static_cast<unsigned>(b & 255);
}

// A line of text to draw into an expected picture: left edge and baseline
// relative to the picture.
struct TextAt {
    int x, baseline;
    std::string text;
};

// What the window should show in an area: `bg` filled, the texts drawn in
// `fg` with the application's font, through the same X server.
inline Image render_expected(Display* d, int w, int h, unsigned bg, unsigned fg,
                             const std::vector<TextAt>& texts) {
    int scr = DefaultScreen(d);
    Pixmap pm = XCreatePixmap(d, RootWindow(d, scr), w, h, DefaultDepth(d, scr));
    GC gc = XCreateGC(d, pm, 0, nullptr);
    auto alloc = [&](unsigned c) {
        XColor col;
        col.red = ((c >> 16) & 255) * 256;
        col.green = ((c >> 8) & 255) * 256;
        col.blue = (c & 255) * 256;
        col.flags = DoRed | DoGreen | DoBlue;
        XAllocColor(d, DefaultColormap(d, scr), &col);
        return col.pixel;
    };
    XSetForeground(d, gc, alloc(bg));
    XFillRectangle(d, pm, gc, 0, 0, w, h);
    XFontStruct* f = XLoadQueryFont(d, kFont);
    if (f) XSetFont(d, gc, f->fid);
    XSetForeground(d, gc, alloc(fg));
    for (const auto& t : texts)
        XDrawString(d, pm, gc, t.x, t.baseline, t.text.data(), static_cast<int>(t.text.size()));
    Image img = grab(d, pm, 0, 0, w, h);
    if (f) XFreeFont(d, f);
    XFreeGC(d, gc);
    XFreePixmap(d, pm);
    return img;
}

inline int count_diff(const Image& a, const Image& b) {
    if (a.w != b.w || a.h != b.h) return -1;
    int n = 0;
    for (size_t i = 0; i < a.px.size(); ++i) n += a.px[i] != b.px[i];
    return n;
}

// Font metrics of the application's font, measured on the same server.
struct Metrics {
    int ascent = 0, descent = 0;
};
inline Metrics font_metrics(Display* d) {
    Metrics m;
    XFontStruct* f = XLoadQueryFont(d, kFont);
    if (f) {
        m.ascent = f->ascent;
        m.descent = f->descent;
        XFreeFont(d, f);
    }
    return m;
}

// The program, started in the background with its output going to files.
class App {
public:
    App(const std::string& bin, const std::vector<std::string>& args, const std::string& dir,
        const std::map<std::string, std::string>& env = {}, const std::string& cwd = "")
        : out_path_(dir + "/app.out"), err_path_(dir + "/app.err") {
        pid_ = fork();
        if (pid_ == 0) {
            int o = open(out_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int e = open(err_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int n = open("/dev/null", O_RDONLY);
            dup2(n, 0);
            dup2(o, 1);
            dup2(e, 2);
            // Each run remembers into a folder of its own unless the test
            // names one: a state left by one run must not change the next.
            if (env.find("XDG_CONFIG_HOME") == env.end()) {
                const std::string own = dir + "/.config-run-" + std::to_string(getpid());
                setenv("XDG_CONFIG_HOME", own.c_str(), 1);
            }
            for (const auto& kv : env) {
                if (kv.second == "\x01unset")
                    unsetenv(kv.first.c_str());
                else
                    setenv(kv.first.c_str(), kv.second.c_str(), 1);
            }
            if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
            std::vector<char*> a;
            a.push_back(const_cast<char*>(bin.c_str()));
            for (const auto& s : args) a.push_back(const_cast<char*>(s.c_str()));
            a.push_back(nullptr);
            execvp(a[0], a.data());
            _exit(127);
        }
    }
    ~App() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    pid_t pid() const { return pid_; }
    std::string out() const { return slurp(out_path_); }
    std::string err() const { return slurp(err_path_); }

    // The program's window by its title, the launch one or, once a scan
    // asked for at launch has named its file, "FILE - cmdlens"; 0 when
    // none appears in time.
    unsigned long find_window(double timeout_s = 20) {
        std::string out;
        int rc = run_cmd({"xdotool", "search", "--sync", "--onlyvisible", "--name",
                          std::string("^(") + kTitle + "|.+ cmdlens)$"},
                         &out, timeout_s);
        if (rc != 0) return 0;
        win_ = std::strtoul(out.c_str(), nullptr, 10);
        return win_;
    }
    unsigned long window() const { return win_; }

    bool alive() {
        if (reaped_) return false;
        int st = 0;
        pid_t r = waitpid(pid_, &st, WNOHANG);
        if (r == pid_) {
            reaped_ = true;
            status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
            return false;
        }
        return true;
    }
    // Exit status once it has ended; -1 when it is still running at the end.
    int wait_exit(double timeout_s = 10) {
        wait_until([&] { return !alive(); }, timeout_s);
        return reaped_ ? status_ : -1;
    }

    // Resident memory in kB, from /proc.
    long rss_kb() const {
        std::ifstream f("/proc/" + std::to_string(pid_) + "/status");
        std::string line;
        while (std::getline(f, line))
            if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
        return -1;
    }

    // CPU time used so far (user + system, clock ticks), from /proc.
    long cpu_ticks() const {
        std::ifstream f("/proc/" + std::to_string(pid_) + "/stat");
        std::string stat((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        size_t p = stat.rfind(')');
        if (p == std::string::npos) return -1;
        std::istringstream in(stat.substr(p + 2));
        std::string field;
        long utime = 0, stime = 0;
        for (int i = 3; i <= 15 && in >> field; ++i) {
            if (i == 14) utime = std::atol(field.c_str());
            if (i == 15) stime = std::atol(field.c_str());
        }
        return utime + stime;
    }
    // Waits until the program has used no CPU for 200 ms: it has worked
    // through the input queued so far.
    bool wait_idle(double timeout_s) {
        long last = cpu_ticks();
        int quiet = 0;
        return wait_until([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(80));
            long now = cpu_ticks();
            quiet = now == last ? quiet + 1 : 0;
            last = now;
            return quiet >= 2 || !alive();
        }, timeout_s);
    }

    // xdotool with the window id filled in for "%w".
    bool xdo(std::vector<std::string> args, double timeout_s = 60) {
        std::vector<std::string> argv{"xdotool"};
        for (auto& a : args) argv.push_back(a == "%w" ? std::to_string(win_) : a);
        return run_cmd(argv, nullptr, timeout_s) == 0;
    }
    bool click(int x, int y, int button = 1) {
        // mousedown/mouseup: xdotool's click waits 100 ms after each click.
        std::string b = std::to_string(button);
        return xdo({"mousemove", "--window", "%w", std::to_string(x), std::to_string(y), "mousedown",
                    b, "mouseup", b});
    }
    bool type(const std::string& text) {
        return xdo({"type", "--delay", "2", "--", text});
    }
    bool key(const std::string& name) { return xdo({"key", "--", name}); }

private:
    pid_t pid_ = -1;
    bool reaped_ = false;
    int status_ = -1;
    unsigned long win_ = 0;
    std::string out_path_, err_path_;
};

// Gives each symbol a keycode of its own among the ones the keymap leaves
// empty (if it has none yet), before the program under test starts: xdotool
// would otherwise remap a key for each such character while it types, and a
// program slow to read the press (wine, a sanitizer build) can look the key
// up after the mapping is restored.
inline bool map_spare_keys(Display* d, std::vector<KeySym> syms) {
    int lo = 0, hi = 0, per = 0;
    XDisplayKeycodes(d, &lo, &hi);
    KeySym* map = XGetKeyboardMapping(d, static_cast<KeyCode>(lo), hi - lo + 1, &per);
    if (!map) return false;
    const int n = (hi - lo + 1) * per;
    syms.erase(std::remove_if(syms.begin(), syms.end(),
                              [&](KeySym s) { return std::find(map, map + n, s) != map + n; }),
               syms.end());
    for (int k = 0; k <= hi - lo && !syms.empty(); ++k) {
        if (std::any_of(map + k * per, map + (k + 1) * per, [](KeySym s) { return s != NoSymbol; }))
            continue;
        KeySym pair[2] = {syms.back(), syms.back()};
        XChangeKeyboardMapping(d, lo + k, 2, pair, 1);
        syms.pop_back();
    }
    XFree(map);
    XSync(d, False);
    return syms.empty();
}

}  // namespace gui

#endif
