// The cmdlens window: twelve widgets at fixed positions, a blocking event
// loop that offers each event to them in a fixed order, and a full redraw
// whenever one of them takes an event.
#include "gui_window.h"

#include <memory>

#include "gtk_button.h"
#include "gtk_check_button.h"
#include "gtk_entry.h"
#include "gtk_label.h"
#include "gtk_text_view.h"
#include "gui_actions.h"
#include "gui_widgets.h"
#include "vx_common_thread.h"
#include "vx_options.h"
#include "vx_retained.h"
#include "vx_style.h"
#include "vx_theme.h"

// Builds the window on an open display and feeds X events to its widgets until the window
// manager's close message arrives. gui_build creates the window, the style manager, the widgets
// and their callbacks in that order, because each step relies on globals set by the earlier ones.
// gui_loop then passes each event to gui_handle_event, which picks the route function for its
// type. A route function stops at the first widget that returns true, and that answer triggers
// draw_all.
const VxTheme* g_theme = nullptr;

namespace {

constexpr const char* kTitle = "cmdlens - rackform";
constexpr const char* kFont = "-misc-fixed-medium-r-normal--13-*";
// ClientMessage needs no bit here: the window manager's close message arrives whatever the mask
// says.
constexpr long kEventMask = KeyPressMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                            ExposureMask | StructureNotifyMask;

Atom g_wm_delete = 0;

// The style manager lives for the GUI run and is destroyed when it ends.
std::unique_ptr<SStyle_Manager>& style_manager() {
    static std::unique_ptr<SStyle_Manager> m;
    return m;
}

// Falls back to the screen's white pixel when there is no theme or the colour cannot be allocated.
unsigned long window_background(Display* d, int screen) {
    if (g_theme) {
        XColor c{};
        // X colour channels have 16 bits. Multiplying by 257 spreads 0..255 over the full range:
        // 255 becomes 65535 and 128 becomes 32896.
        c.red = static_cast<unsigned short>(g_theme->bg[0] * 257);
        c.green = static_cast<unsigned short>(g_theme->bg[1] * 257);
        c.blue = static_cast<unsigned short>(g_theme->bg[2] * 257);
        c.flags = DoRed | DoGreen | DoBlue;
        if (XAllocColor(d, VXXDefaultColormap(d, screen), &c)) return c.pixel;
    }
    return VXXWhitePixel(d, screen);
}

void register_styles(SStyle_Manager& m) {
    Srgb bg{225, 225, 225}, pressed{120, 120, 120}, border{60, 60, 60}, fg{20, 20, 20};
    if (g_theme) {
        bg = vx_srgb(g_theme->surface);
        pressed = vx_srgb(g_theme->border);
        border = vx_srgb(g_theme->fg);
        fg = vx_srgb(g_theme->fg);
    }
    m.add_style_ex("default", bg, pressed, border, fg, 6, 1, kFont);
    m.add_style_ex("dark", Srgb{45, 45, 48}, Srgb{20, 20, 22}, Srgb{200, 200, 200},
                   Srgb{240, 240, 240}, 6, 1, kFont);
    m.current = 0;
    // current is an index into styles, so the position of "default" is looked up by name; it stays
    // 0 if no name matches.
    for (size_t i = 0; i < m.styles.size(); ++i) {
        if (m.styles[i].name == "default") {
            m.current = static_cast<int>(i);
            break;
        }
    }
}

void build_widgets() {
    g_file_label = make_label("History file:", 20, 17, 115, 22);
    g_top_label = make_label("Top N:", 20, 57, 115, 22);
    g_hint_label = make_label(
        "Scan only reads the typed file. sudo and git/docker keep their subcommand.", 20, 92,
        720, 22);
    // route_press repeats the entries' rectangles as plain numbers: 145 + 595 = 740 and 12 + 32 =
    // 44 for this one, 145 + 180 = 325 and 52 + 32 = 84 for the next. Moving an entry means
    // changing its band there too.
    g_file_entry = make_entry("history file (required, nothing read yet)", 145, 12, 595, "");
    g_top_entry = make_entry("15", 145, 52, 180, "15");
    // route_key dereferences this pointer without a check, so it has to be set before the first
    // event is handled.
    g_focused_entry = g_file_entry;

    g_hour_check = new_widget<GtkCheckButton>(gui_context(), 345, 52, 475, 84);
    if (g_theme) g_hour_check->box_fill = vx_srgb(g_theme->surface);
    g_hour_check->text = "By hour";
    // A check button that comes up active is switched off, and a handler, if set, is told, so the
    // window starts with "By hour" off.
    if (g_hour_check->active) {
        g_hour_check->active = false;
        g_hour_check->inconsistent = false;
        if (g_hour_check->on_toggled) g_hour_check->on_toggled(false);
    }

    g_scan_button = make_button("Scan", 20, 120);
    g_selftest_button = make_button("Run selftest", 150, 150);
    g_mock_button = make_button("Show mock", 310, 130);
    g_status_label = make_label("", 20, 168, 720, 22);

    g_view = new_widget<GtkTextView>(gui_context(), 20, 196, 740, 512);
    g_view->text =
        "The quick brown fox jumps over the lazy dog.\nPack my box with five dozen liquor jugs.\n"
        "\nType here: lines wrap at the window edge,\nthe arrow keys walk the cursor, and the\n"
        "view scrolls to keep the cursor in sight.";
    if (const VxTheme* active = vx_theme_active_ref()) g_view->bg = vx_srgb(active->bg);
    // Assigned last on purpose of precedence: with both themes present, g_theme's surface colour
    // replaces the active theme's background.
    if (g_theme) g_view->bg = vx_srgb(g_theme->surface);
    g_view->editable = false;

    g_summary_label = make_label("", 20, 520, 720, 22);
}

void attach_callbacks() {
    g_scan_button->on_click = [] {
        run_scan();
        draw_all();
    };
    // Unlike the other callbacks this one does not call draw_all; a repaint follows when the
    // button reports the event as taken.
    g_selftest_button->on_click = [] { run_gui_selftest(); };
    g_mock_button->on_click = [] {
        show_mock("mock data");
        draw_all();
    };
    g_file_entry->on_activate = [] {
        run_scan();
        draw_all();
    };
    g_top_entry->on_activate = [] {
        run_scan();
        draw_all();
    };
}

bool route_key(XKeyEvent& ev) {
    char buf[32] = {0};
    KeySym sym = 0;
    // XLookupString returns a byte count and adds no terminating NUL. It may fill 31 of the 32
    // bytes, and the clamps keep n in 0..31, so the write of the terminator stays inside buf.
    int n = XLookupString(&ev, buf, 31, &sym, nullptr);
    if (n < 0) n = 0;
    if (n > 31) n = 31;
    buf[n] = '\0';
    // The focused entry is asked before the buttons, so a key it accepts as text never reaches a
    // button or the check box.
    if (g_focused_entry->on_key(sym, buf)) return true;
    if (g_scan_button->on_key(sym, buf)) return true;
    if (g_selftest_button->on_key(sym, buf)) return true;
    if (g_mock_button->on_key(sym, buf)) return true;
    if (g_hour_check->on_key(sym, buf)) return true;
    return g_view->on_key(sym, buf);
}

// A press outside both bands leaves the key target as it was. The bands are half open: x = 739 is
// inside the file entry's, x = 740 is not. Moving the target does not itself cause a redraw; only
// a widget that takes the press does.
bool route_press(int x, int y, int button) {
    // The key target follows clicks into an entry's band, whatever the button.
    if (x >= 145 && x < 740 && y >= 12 && y < 44)
        g_focused_entry = g_file_entry;
    else if (x >= 145 && x < 325 && y >= 52 && y < 84)
        g_focused_entry = g_top_entry;
    if (g_scan_button->on_button_press(x, y, button)) return true;
    if (g_selftest_button->on_button_press(x, y, button)) return true;
    if (g_mock_button->on_button_press(x, y, button)) return true;
    if (g_hour_check->on_button_press(x, y, button)) return true;
    if (g_view->on_button_press(x, y, button)) return true;
    if (g_file_entry->on_button_press(x, y, button)) return true;
    return g_top_entry->on_button_press(x, y, button);
}

bool route_release(int x, int y, int button) {
    if (g_scan_button->on_button_release(x, y, button)) return true;
    if (g_selftest_button->on_button_release(x, y, button)) return true;
    if (g_mock_button->on_button_release(x, y, button)) return true;
    if (g_hour_check->on_button_release(x, y, button)) return true;
    // Only the release of button 1 ends a drag in an entry. Clearing the flag also stops
    // route_motion from passing further motion to it.
    if (button != 1) return false;
    for (GtkEntry* e : {g_file_entry, g_top_entry}) {
        if (e->dragging) {
            e->dragging = false;
            return true;
        }
    }
    return false;
}

// Motion reaches an entry only during a drag, so plain pointer movement returns false and costs no
// redraw.
bool route_motion(int x, int y) {
    if (g_file_entry->dragging && g_file_entry->on_motion(x, y)) return true;
    if (g_top_entry->dragging && g_top_entry->on_motion(x, y)) return true;
    return false;
}

}  // namespace

void gui_build(Display* display) {
    g_display = display;
    int screen = VXXDefaultScreen(display);
    unsigned long bg = window_background(display, screen);
    unsigned long border = VXXBlackPixel(display, screen);

    int x = 20, y = 20;
    // A width or height of zero or less selects the built-in size. The widgets keep their fixed
    // coordinates whatever size is chosen.
    unsigned w = g_opts.width > 0 ? g_opts.width : 760;
    unsigned h = g_opts.height > 0 ? g_opts.height : 560;
    if (g_opts.fullscreen) {
        x = y = 0;
        // The 2 pixels make room for the 1-pixel border on both sides: on a 1920-pixel screen the
        // window is 1918 wide and fills 1920 with its border.
        w = static_cast<unsigned>(VXXDisplayWidth(display, screen) - 2);
        h = static_cast<unsigned>(VXXDisplayHeight(display, screen) - 2);
    }
    g_window = XCreateSimpleWindow(display, VXXRootWindow(display, screen), x, y, w, h, 1,
                                   border, bg);
    if (!g_opts.screenshot.empty() || !g_opts.log_file.empty())
        vx_start_common(display, g_window);
    XStoreName(display, g_window, kTitle);
    XSelectInput(display, g_window, kEventMask);
    // Registering this protocol makes the window manager send a ClientMessage on close instead of
    // cutting the connection.
    g_wm_delete = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, g_window, &g_wm_delete, 1);
    XMapWindow(display, g_window);

    g_gc = VXXDefaultGC(display, screen);
    style_manager() = std::make_unique<SStyle_Manager>();
    SStyle_Manager& m = *style_manager();
    m.display = display;
    m.window = g_window;
    m.screen = screen;
    m.gc = g_gc;
    // Has to precede build_widgets, where gui_context hands g_styles to each new widget.
    g_styles = &m;
    register_styles(m);

    build_widgets();
    attach_callbacks();
    // Writes into the view and the labels, so it needs the widgets built, and it precedes draw_all
    // so that the first picture already shows its text.
    show_mock("mock data (launch)");
    draw_all();
}

bool gui_handle_event(XEvent& ev) {
    bool redraw = false;
    switch (ev.type) {
    case KeyPress:
        redraw = route_key(ev.xkey);
        break;
    case ButtonPress:
        redraw = route_press(ev.xbutton.x, ev.xbutton.y, static_cast<int>(ev.xbutton.button));
        break;
    case ButtonRelease:
        redraw = route_release(ev.xbutton.x, ev.xbutton.y, static_cast<int>(ev.xbutton.button));
        break;
    case MotionNotify:
        redraw = route_motion(ev.xmotion.x, ev.xmotion.y);
        break;
    case Expose:
        redraw = !xf::retained_present(g_display, g_window, ev.xexpose.x, ev.xexpose.y,
                                       ev.xexpose.width, ev.xexpose.height);
        break;
    case ClientMessage:
        // The protocol atom travels in the first data word; client messages with another value are
        // ignored.
        if (static_cast<Atom>(ev.xclient.data.l[0]) == g_wm_delete) {
            XCloseDisplay(g_display);
            style_manager().reset();
            g_styles = nullptr;
            // Returns at once, because the draw_all below would use the display just closed.
            return false;
        }
        break;
    default:
        break;
    }
    if (redraw) draw_all();
    return true;
}

int gui_loop() {
    for (;;) {
        XEvent ev;
        XNextEvent(g_display, &ev);
        // After false no further X call may be made on g_display, so the loop ends before the next
        // XNextEvent.
        if (!gui_handle_event(ev)) return 0;
    }
}

int gui_run(Display* display) {
    gui_build(display);
    return gui_loop();
}
