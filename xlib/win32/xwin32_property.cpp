// Window properties: typed byte strings per window and atom, with Xlib's
// offsets, lengths and modes, and PropertyNotify for windows that ask.
// Format 32 items are longs, 4 bytes on Win64, so long_offset and
// long_length count the stored bytes in fours.
#include "xwin32_internal.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

using namespace xw;

namespace {

// Keyed by window and atom together. Map nodes do not move, so a pointer to a value survives
// changes to other entries.
std::map<std::pair<Window, Atom>, PropertyValue>& g_properties() {
    static std::map<std::pair<Window, Atom>, PropertyValue> table;
    return table;
}

// A window or the root: pixmaps have no properties.
bool has_properties(Window w) {
    DrawableImpl* d = find_drawable(w);
    return d && (d->is_window || d->is_root);
}

// Called after the table has changed, so a program that reacts to the event reads the new state.
// Windows that did not select PropertyChangeMask get no event.
void notify(Window w, Atom property, int state) {
    DrawableImpl* d = find_drawable(w);
    if (!d || !(d->event_mask & PropertyChangeMask)) return;
    XEvent ev{};
    ev.xproperty.type = PropertyNotify;
    ev.xproperty.window = w;
    ev.xproperty.atom = property;
    // Milliseconds since the system started, wrapping to 0 after about 49.7 days.
    ev.xproperty.time = GetTickCount();
    ev.xproperty.state = state;
    enqueue(ev);
}

size_t item_size(int format) { return format == 8 ? 1 : format == 16 ? 2 : sizeof(long); }

}  // namespace

namespace xw {

// The pointer refers into the table: storing the same property again changes what it shows, and
// erasing the property leaves it dangling.
const PropertyValue* find_property(Window w, Atom property) {
    auto& t = g_properties();
    auto it = t.find({w, property});
    return it == t.end() ? nullptr : &it->second;
}

// Replaces the whole value without checking window, type or format; XChangeProperty does that for
// the program's calls. The value goes in first, so that the event and the window manager hook find
// it in place.
void store_property(Window w, Atom property, PropertyValue value) {
    g_properties()[{w, property}] = std::move(value);
    notify(w, property, PropertyNewValue);
    wm_property_changed(w, property);
}

void erase_property(Window w, Atom property) {
    // Erasing a property that is not there queues no event.
    if (g_properties().erase({w, property})) notify(w, property, PropertyDelete);
}

// Queues no PropertyDelete, as the window itself is going away. The loop continues from the
// iterator erase returns, since the erased one is no longer valid.
void forget_properties(Window w) {
    auto& t = g_properties();
    for (auto it = t.begin(); it != t.end();)
        it = it->first.first == w ? t.erase(it) : std::next(it);
}

void free_all_properties() { g_properties().clear(); }

}  // namespace xw

extern "C" {

int XChangeProperty(Display*, Window w, Atom property, Atom type, int format, int mode,
                    const unsigned char* data, int nelements) {
    XLock lock(g_mu);
    // Each refusal returns 0 before the table is touched, leaving the old value intact.
    if (!has_properties(w) || property == None) return 0;
    if (format != 8 && format != 16 && format != 32) return 0;
    if (nelements < 0 || (nelements > 0 && !data)) return 0;
    if (mode != PropModeReplace && mode != PropModePrepend && mode != PropModeAppend) return 0;
    size_t bytes = static_cast<size_t>(nelements) * item_size(format);
    // Null data gets here only with nelements 0, which makes an empty value.
    std::vector<unsigned char> fresh(data, data + bytes);
    PropertyValue value;
    value.type = type;
    value.format = format;
    const PropertyValue* old = find_property(w, property);
    // Appending or prepending to a missing property simply sets it. Otherwise the result is built
    // in a copy: old "ab" with new "cd" gives "abcd" for append and "cdab" for prepend.
    if (old && mode != PropModeReplace) {
        if (old->type != type || old->format != format) return 0;  // BadMatch
        value.data = old->data;
        value.data.insert(mode == PropModeAppend ? value.data.end() : value.data.begin(),
                          fresh.begin(), fresh.end());
    } else {
        value.data = std::move(fresh);
    }
    store_property(w, property, std::move(value));
    return 1;
}

int XGetWindowProperty(Display*, Window w, Atom property, long long_offset, long long_length,
                       Bool delete_, Atom req_type, Atom* actual_type, int* actual_format,
                       unsigned long* nitems, unsigned long* bytes_after, unsigned char** prop) {
    XLock lock(g_mu);
    // Cleared first, so every early return leaves defined results and a null prop.
    if (actual_type) *actual_type = None;
    if (actual_format) *actual_format = 0;
    if (nitems) *nitems = 0;
    if (bytes_after) *bytes_after = 0;
    if (prop) *prop = nullptr;
    if (!has_properties(w)) return BadWindow;
    // The work area follows the taskbar: read as it is now.
    if (is_work_area(w, property)) publish_work_area();
    const PropertyValue* v = find_property(w, property);
    // A missing property is not an error: the caller sees Success with type None.
    if (!v) return Success;
    if (actual_type) *actual_type = v->type;
    if (actual_format) *actual_format = v->format;
    size_t n = v->data.size();
    // On a type mismatch the caller learns the real type, format and full size but gets no data,
    // and the property is kept even if delete_ is set.
    if (req_type != AnyPropertyType && req_type != v->type) {
        if (bytes_after) *bytes_after = static_cast<unsigned long>(n);
        return Success;
    }
    if (long_offset < 0) return BadValue;
    // Example with 10 bytes of format 8, offset 1 and length 1: start is 4, len is min(6, 4) = 4
    // and after is 2. A start equal to the size is allowed and reads nothing.
    size_t start = static_cast<size_t>(long_offset) * 4;
    if (start > n) return BadValue;
    // A length of 0 or less returns no items but still reports the remaining size, so a caller can
    // ask for the size first.
    size_t wanted = long_length > 0 ? static_cast<size_t>(long_length) * 4 : 0;
    size_t len = std::min(n - start, wanted);
    size_t unit = item_size(v->format);
    // Returns whole items only; bytes cut off here count in bytes_after.
    len -= len % unit;
    size_t after = n - start - len;
    // Xlib's extra zero byte: 8-bit text can be read as a C string.
    auto* out = static_cast<unsigned char*>(std::malloc(len + 1));
    if (!out) return BadAlloc;
    if (len) std::memcpy(out, v->data.data() + start, len);
    out[len] = 0;
    // The buffer passes to the caller, even when it holds just the zero byte.
    if (prop)
        *prop = out;
    else
        std::free(out);
    if (nitems) *nitems = static_cast<unsigned long>(len / unit);
    if (bytes_after) *bytes_after = static_cast<unsigned long>(after);
    // Deletes only once the read reached the end, so a program reading in pieces keeps the
    // property until its last piece. v is dangling after this.
    if (delete_ && after == 0) erase_property(w, property);
    return Success;
}

int XDeleteProperty(Display*, Window w, Atom property) {
    XLock lock(g_mu);
    if (!has_properties(w)) return 0;
    // The result is 1 whether or not the property existed.
    erase_property(w, property);
    return 1;
}

}  // extern "C"
