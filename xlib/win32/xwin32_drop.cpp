// Files dropped from Explorer, as an X client would see an XDND drop. A
// window given the XdndAware property accepts files (DragAcceptFiles); its
// WM_DROPFILES becomes XdndEnter (offering text/uri-list), XdndPosition at
// the drop point and XdndDrop, from no source window, and the XdndSelection
// selection then converts to the files' file:// URIs (CR LF after each)
// for that window. Answers to the source (XdndStatus, XdndFinished) are
// sent to None and vanish. Paths are UTF-16 to Windows, UTF-8 in the URIs.
#include "xwin32_internal.h"

#include <shellapi.h>

#include <map>

using namespace xw;

namespace {

// The list of the last drop on each window, until the window goes.
std::map<Window, std::string>& g_dropped() {
    static std::map<Window, std::string> lists;
    return lists;
}

Atom atom(const char* name) { return XInternAtom(g_display, name, False); }

std::string file_uri(const std::string& path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string p = path;
    for (char& c : p)
        if (c == '\\') c = '/';
    std::string out = "file://";
    if (p.compare(0, 2, "//") == 0)
        p = p.substr(2);  // a UNC path's server is the host
    else
        out += '/';
    for (size_t i = 0; i < p.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(p[i]);
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~' || c == '/' || (c == ':' && i == 1);
        if (keep) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

XEvent xdnd(Window window, const char* type) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = window;
    ev.xclient.message_type = atom(type);
    ev.xclient.format = 32;
    return ev;
}

}  // namespace

namespace xw {

void drop_aware_changed(Window w, HWND hwnd, bool aware) {
    (void)w;
    DragAcceptFiles(hwnd, aware ? TRUE : FALSE);
}

void drop_files(HWND hwnd, Window window, WPARAM hdrop) {
    HDROP drop = reinterpret_cast<HDROP>(hdrop);
    std::string list;
    const UINT n = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < n; ++i) {
        const UINT len = DragQueryFileW(drop, i, nullptr, 0);
        std::wstring name(len + 1, L'\0');
        DragQueryFileW(drop, i, &name[0], len + 1);
        name.resize(len);
        list += file_uri(utf8_of(name.data(), name.size())) + "\r\n";
    }
    POINT pt{0, 0};
    DragQueryPoint(drop, &pt);
    DragFinish(drop);
    if (list.empty() || window == None) return;
    ClientToScreen(hwnd, &pt);
    g_dropped()[window] = list;
    XEvent enter = xdnd(window, "XdndEnter");
    enter.xclient.data.l[1] = 5L << 24;
    enter.xclient.data.l[2] = static_cast<long>(atom("text/uri-list"));
    enqueue(enter);
    XEvent position = xdnd(window, "XdndPosition");
    position.xclient.data.l[2] = (static_cast<long>(pt.x) << 16) | (pt.y & 0xFFFF);
    position.xclient.data.l[3] = static_cast<long>(GetTickCount());
    position.xclient.data.l[4] = static_cast<long>(atom("XdndActionCopy"));
    enqueue(position);
    XEvent dropped = xdnd(window, "XdndDrop");
    dropped.xclient.data.l[2] = static_cast<long>(GetTickCount());
    enqueue(dropped);
}

bool drop_convert(Atom selection, Atom target, Atom property, Window requestor, Time time) {
    if (selection != atom("XdndSelection")) return false;
    auto it = g_dropped().find(requestor);
    XEvent ev{};
    ev.xselection.type = SelectionNotify;
    ev.xselection.requestor = requestor;
    ev.xselection.selection = selection;
    ev.xselection.target = target;
    ev.xselection.time = time;
    ev.xselection.property = None;
    if (it != g_dropped().end() && target == atom("text/uri-list") && property != None) {
        PropertyValue v;
        v.type = target;
        v.format = 8;
        v.data.assign(it->second.begin(), it->second.end());
        store_property(requestor, property, std::move(v));
        ev.xselection.property = property;
    }
    enqueue(ev);
    return true;
}

void drop_forget(Window w) { g_dropped().erase(w); }

void drop_free_all() { g_dropped().clear(); }

}  // namespace xw
