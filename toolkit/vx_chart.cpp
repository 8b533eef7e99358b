#include "vx_chart.h"

#include "vx_cards.h"
#include "vx_shapes.h"
#include "vx_theme.h"
#include "vx_theme_contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kPad = 6;
constexpr int kCalendarWeeks = 53;
const char* const kWeekdayNames[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

Srgb blend(Srgb a, Srgb b, double t) {
    auto mix = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return Srgb{mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
}

int font_height(const SStyle& s) { return s.font ? s.font->ascent + s.font->descent : 13; }
int font_ascent(const SStyle& s) { return s.font ? s.font->ascent : 11; }

void draw_text(Display* d, Window w, GC gc, const SStyle& s, unsigned long pixel, int x, int y,
               const std::string& text) {
    if (!s.font || text.empty()) return;
    XSetFont(d, gc, s.font->fid);
    XSetForeground(d, gc, pixel);
    XDrawString(d, w, gc, x, y, text.data(), static_cast<int>(text.size()));
}

int text_width(const SStyle& s, const std::string& text) {
    return s.font ? xf::text_width_cached(s.font, text) : 8 * static_cast<int>(text.size());
}

// The index of the largest count, the earliest of ties; -1 when all are 0.
int busiest_of(const long long* counts, int n) {
    int best = -1;
    for (int i = 0; i < n; ++i)
        if (counts[i] > 0 && (best < 0 || counts[i] > counts[best])) best = i;
    return best;
}

long long max_of(const long long* counts, int n) {
    long long m = 0;
    for (int i = 0; i < n; ++i) m = std::max(m, counts[i]);
    return m;
}

}  // namespace

VxChart::VxChart() { type_name = "VxChart"; }

void VxChart::set_data(const VxChartData& data) {
    data_ = data;
    // Whole weeks off the front, so column 0 still starts on a Monday.
    const size_t most = 7 * kCalendarWeeks;
    if (data_.calendar.size() > most) {
        const size_t drop = (data_.calendar.size() - most + 6) / 7 * 7;
        data_.calendar.erase(data_.calendar.begin(), data_.calendar.begin() + static_cast<long>(drop));
    }
    empty_ = max_of(data_.hours, 24) == 0 && max_of(data_.weekdays, 7) == 0;
    for (const VxCalendarDay& d : data_.calendar)
        if (d.count > 0) empty_ = false;
    hover = -1;
}

int VxChart::busiest_hour() const { return busiest_of(data_.hours, 24); }

Srgb VxChart::panel_colour() const {
    const VxTheme* theme = vx_theme_active_ref();
    if (theme) return vx_srgb(theme->surface);
    const SStyle s = resolve_style();
    return s.has_rgb ? s.bg_rgb : Srgb{255, 255, 255};
}

namespace {

// Bars are graphics that carry the counts: 3:1 against the panel, also at
// both ends of the shading a rounded bar gives its colour.
Srgb bar_legible(Srgb colour, Srgb panel) {
    Srgb c = colour;
    for (int k = 0; k <= 64; ++k) {
        c = vx_legible(colour, panel, kVxGraphicContrast + k / 16.0);
        if (!xf::rounded_enabled()) break;
        if (vx_contrast(xf::lighten_rgb(c), panel) >= kVxGraphicContrast &&
            vx_contrast(xf::darken_rgb(c), panel) >= kVxGraphicContrast)
            break;
    }
    return c;
}

}  // namespace

Srgb VxChart::bar_colour() const { return bar_legible(vx_focus_colour(), panel_colour()); }

Srgb VxChart::busiest_colour() const {
    const VxTheme* t = vx_theme_active_ref();
    return bar_legible(t ? vx_srgb(t->warning) : Srgb{230, 130, 20}, panel_colour());
}

VxChartGeometry VxChart::geometry() const {
    const SStyle s = resolve_style();
    const int fh = font_height(s);
    VxChartGeometry g;
    int x = x1 + kPad;
    const int ty1 = y1 + kPad, ty2 = y1 + kPad + fh + 7;
    for (int i = 0; i < 2; ++i) {
        const int w = text_width(s, tab_titles[i]) + 16;
        g.tabs[i] = {x, ty1, x + w - 1, ty2};
        x += w + 4;
    }
    g.readout = {x + 8, ty1, x2 - kPad, ty2};
    const int top = ty2 + 8 + fh;  // room above the bars for the busiest mark
    const int px1 = x1 + kPad, px2 = x2 - kPad;

    if (mode == VxChartMode::Hours) {
        g.plot = {px1, top, px2, std::max(top, y2 - kPad - fh - 4)};
        g.label_y = y2 - kPad - (s.font ? s.font->descent : 2);
    } else {
        const int room = y2 - kPad - top;
        const int wp = std::max(12, room * 2 / 5 - fh - 4);
        g.plot = {px1, top, px2, top + wp};
        g.label_y = g.plot.y2 + 4 + font_ascent(s);
        const int label_w = text_width(s, "Mon") + 6;
        g.cal_x = px1 + label_w;
        g.cal_y = g.label_y + (s.font ? s.font->descent : 2) + 8;
        const int step = std::min((px2 - g.cal_x + 1) / kCalendarWeeks, (y2 - kPad - g.cal_y + 1) / 7);
        if (step >= 2) {
            g.cal_step = step;
            g.cal_cell = step - std::max(1, step / 6);
            g.cal_weeks = kCalendarWeeks;
        }
    }

    const int n = mode == VxChartMode::Hours ? 24 : 7;
    const double slot = (g.plot.x2 - g.plot.x1 + 1) / static_cast<double>(n);
    const int gap = std::max(1, static_cast<int>(slot / 5));
    const int max_w = mode == VxChartMode::Hours ? 1 << 20 : 64;
    for (int i = 0; i < n; ++i) {
        const int sx1 = g.plot.x1 + static_cast<int>(std::lround(i * slot));
        const int sx2 = g.plot.x1 + static_cast<int>(std::lround((i + 1) * slot)) - 1;
        int bx1 = sx1 + gap / 2, bx2 = sx2 - (gap - gap / 2);
        if (bx2 - bx1 + 1 > max_w) {
            const int mid = (sx1 + sx2) / 2;
            bx1 = mid - max_w / 2;
            bx2 = bx1 + max_w - 1;
        }
        if (bx2 < bx1) bx2 = bx1;
        g.bars.push_back({bx1, g.plot.y1, bx2, g.plot.y2});
    }
    return g;
}

int VxChart::target_at(int x, int y) const {
    if (empty_ || !contains(x, y)) return -1;
    const VxChartGeometry g = geometry();
    for (size_t i = 0; i < g.bars.size(); ++i)
        if (g.bars[i].contains(x, y))
            return mode == VxChartMode::Hours ? static_cast<int>(i) : 100 + static_cast<int>(i);
    if (mode == VxChartMode::Week && g.cal_step > 0 && x >= g.cal_x && y >= g.cal_y) {
        const int col = (x - g.cal_x) / g.cal_step, row = (y - g.cal_y) / g.cal_step;
        if (col < g.cal_weeks && row < 7 && (x - g.cal_x) % g.cal_step < g.cal_cell &&
            (y - g.cal_y) % g.cal_step < g.cal_cell) {
            const size_t day = static_cast<size_t>(col * 7 + row);
            if (day < data_.calendar.size()) return 1000 + col * 7 + row;
        }
    }
    return -1;
}

std::string VxChart::readout_text() const {
    char buf[96];
    if (empty_) return "";
    if (hover >= 0 && hover < 24) {
        std::snprintf(buf, sizeof buf, "%02d:00-%02d:59  %lld", hover, hover, data_.hours[hover]);
    } else if (hover >= 100 && hover < 107) {
        std::snprintf(buf, sizeof buf, "%s  %lld", kWeekdayNames[hover - 100], data_.weekdays[hover - 100]);
    } else if (hover >= 1000 && static_cast<size_t>(hover - 1000) < data_.calendar.size()) {
        const VxCalendarDay& d = data_.calendar[static_cast<size_t>(hover - 1000)];
        return d.label + "  " + std::to_string(d.count);
    } else if (mode == VxChartMode::Hours) {
        const int b = busiest_hour();
        if (b < 0) return "";
        std::snprintf(buf, sizeof buf, "busiest %02d:00  %lld", b, data_.hours[b]);
    } else {
        const int b = busiest_of(data_.weekdays, 7);
        if (b < 0) return "";
        std::snprintf(buf, sizeof buf, "busiest %s  %lld", kWeekdayNames[b], data_.weekdays[b]);
    }
    return buf;
}

bool VxChart::on_button_press(int x, int y, int button) {
    if (!visible || !enabled || button != 1 || !contains(x, y)) return false;
    has_focus = true;
    if (empty_) return true;
    const VxChartGeometry g = geometry();
    for (int i = 0; i < 2; ++i)
        if (g.tabs[i].contains(x, y)) {
            mode = i == 0 ? VxChartMode::Hours : VxChartMode::Week;
            hover = -1;
        }
    return true;
}

bool VxChart::on_motion(int x, int y) {
    if (!visible) return false;
    int tab = -1;
    if (!empty_ && enabled) {
        const VxChartGeometry g = geometry();
        for (int i = 0; i < 2; ++i)
            if (g.tabs[i].contains(x, y)) tab = i;
    }
    const int t = target_at(x, y);
    if (t == hover && tab == tab_hover) return false;
    hover = t;
    tab_hover = tab;
    return true;
}

bool VxChart::on_key(KeySym keysym, const char*, unsigned) {
    if (!has_focus || !enabled || empty_) return false;
    if (keysym != XK_Left && keysym != XK_Right) return false;
    mode = mode == VxChartMode::Hours ? VxChartMode::Week : VxChartMode::Hours;
    hover = -1;
    return true;
}

void VxChart::draw_bar(const SStyle& s, Srgb panel, Srgb colour, int bx0, int by0, int bx1, int by1) {
    // Cards take the far edges as exclusive; a bar is inclusive.
    if (xf::rounded_enabled() && s.has_rgb) {
        const int radius = std::min(4, (bx1 - bx0 + 1) / 2);
        if (xf::draw_card_opaque(display, window, gc, bx0, by0, bx1 + 1, by1 + 1, radius, xf::lighten_rgb(colour),
                                 colour, xf::darken_rgb(colour), panel))
            return;
    }
    XSetForeground(display, gc, pixel_of(colour));
    XFillRectangle(display, window, gc, bx0, by0, static_cast<unsigned>(bx1 - bx0 + 1),
                   static_cast<unsigned>(by1 - by0 + 1));
}

void VxChart::draw() {
    if (!visible) return;
    // A panel that takes no keys (its one-line state) is no focus stop
    // and shows no ring.
    if (!enabled) has_focus = false;
    const SStyle s = resolve_style();
    const VxTheme* theme = vx_theme_active_ref();
    const Srgb panel = panel_colour();
    // Every text of the panel reads at 4.5:1: the labels, the read-out and
    // the other tab are muted, not faint.
    const Srgb fg = vx_legible(theme ? vx_srgb(theme->fg) : (s.has_rgb ? s.fg_rgb : Srgb{0, 0, 0}), panel,
                               kVxTextContrast);
    const Srgb muted = vx_legible(theme ? vx_srgb(theme->muted) : blend(fg, panel, 0.45), panel, kVxTextContrast);
    const Srgb border = theme ? vx_srgb(theme->border) : (s.has_rgb ? s.border_rgb : Srgb{128, 128, 128});
    SStyle face = s;
    face.bg_rgb = panel;
    face.bg_pixel = pixel_of(panel);
    face.border_rgb = border;
    face.border_pixel = pixel_of(border);
    face.has_rgb = true;
    // The themed panel is a card of one colour, not the fields' gradient:
    // the bars and the calendar sit on a known background.
    bool card = false;
    if (xf::rounded_enabled()) {
        const int radius = xf::radius_for(w(), h(), font_height(s));
        card = xf::draw_card(display, window, gc, x1, y1, x2, y2, radius, panel, panel, border, 0.5, nullptr);
        if (card && has_focus) {
            SStyle ring = face;
            ring.border_pixel = pixel_of(vx_focus_colour());
            ring.border_rgb = vx_focus_colour();
            ring.line_width = 2;
            xf::draw_rounded_outline(display, window, gc, ring, x1, y1, x2, y2);
        }
    }
    if (!card) draw_field_frame(face, panel, vx_focus_colour());

    if (empty_) {
        const std::string line = xf::fit_text(s, empty_text, w() - 2 * kPad);
        draw_text(display, window, gc, s, pixel_of(muted), x1 + kPad + 2,
                  y1 + (h() + font_ascent(s) - (s.font ? s.font->descent : 2)) / 2, line);
        XFlush(display);
        return;
    }

    const VxChartGeometry g = geometry();
    const Srgb accent = bar_colour();
    for (int i = 0; i < 2; ++i) {
        const bool active = (i == 0) == (mode == VxChartMode::Hours);
        const VxChartRect& t = g.tabs[i];
        if (active) {
            XSetForeground(display, gc, pixel_of(accent));
            XFillRectangle(display, window, gc, t.x1, t.y2 - 2, static_cast<unsigned>(t.x2 - t.x1 + 1), 3);
        } else if (tab_hover == i) {
            // The other tab under the pointer: a thin line where the mark would go.
            XSetForeground(display, gc, pixel_of(muted));
            XFillRectangle(display, window, gc, t.x1, t.y2, static_cast<unsigned>(t.x2 - t.x1 + 1), 1);
        }
        draw_text(display, window, gc, s, pixel_of(active || tab_hover == i ? fg : muted), t.x1 + 8,
                  t.y1 + 4 + font_ascent(s), tab_titles[i]);
    }
    const std::string ro = xf::fit_text(s, readout_text(), g.readout.x2 - g.readout.x1 + 1);
    draw_text(display, window, gc, s, pixel_of(hover >= 0 ? fg : muted),
              std::max(g.readout.x1, g.readout.x2 - text_width(s, ro) + 1), g.tabs[0].y1 + 4 + font_ascent(s), ro);

    const bool hours = mode == VxChartMode::Hours;
    const long long* counts = hours ? data_.hours : data_.weekdays;
    const int n = hours ? 24 : 7;
    const long long max = max_of(counts, n);
    const int busiest = busiest_of(counts, n);
    const int plot_h = g.plot.y2 - g.plot.y1 + 1;
    const unsigned long label_px = pixel_of(muted);
    // Hour labels thin out to every 2nd, 3rd or 6th hour when they would touch.
    const int slot_w = g.bars.empty() ? 0 : (g.plot.x2 - g.plot.x1 + 1) / n;
    int every = 1;
    if (hours)
        for (int k : {1, 2, 3, 6, 12}) {
            every = k;
            if (text_width(s, "00") + 4 <= slot_w * k) break;
        }
    for (int i = 0; i < n; ++i) {
        const VxChartRect& b = g.bars[static_cast<size_t>(i)];
        if (counts[i] > 0 && max > 0) {
            const int bh = std::max(1, static_cast<int>(std::lround(static_cast<double>(counts[i]) * plot_h / max)));
            draw_bar(s, panel, i == busiest ? busiest_colour() : accent, b.x1, g.plot.y2 - bh + 1, b.x2, g.plot.y2);
        }
        const int cx = (b.x1 + b.x2 + 1) / 2;
        if (hover == (hours ? i : 100 + i)) {
            // The bar under the pointer: a thin frame over its whole column.
            XSetForeground(display, gc, pixel_of(fg));
            XDrawRectangle(display, window, gc, b.x1 - 1, b.y1 - 1, static_cast<unsigned>(b.x2 - b.x1 + 2),
                           static_cast<unsigned>(b.y2 - b.y1 + 2));
        }
        if (i == busiest) {
            // The busiest bar's count above it.
            const std::string c = std::to_string(counts[i]);
            const int bh = std::max(1, static_cast<int>(std::lround(static_cast<double>(counts[i]) * plot_h / max)));
            draw_text(display, window, gc, s, pixel_of(fg), cx - text_width(s, c) / 2, g.plot.y2 - bh - 3, c);
        }
        if (hours && i % every != 0) continue;
        char lab[8];
        std::snprintf(lab, sizeof lab, "%02d", i);
        const std::string l = hours ? lab : kWeekdayNames[i];
        draw_text(display, window, gc, s, label_px, cx - text_width(s, l) / 2, g.label_y, l);
    }

    if (!hours && g.cal_weeks > 0) {
        for (int r : {0, 2, 4})
            draw_text(display, window, gc, s, label_px, g.plot.x1,
                      g.cal_y + r * g.cal_step + std::min(g.cal_cell, font_ascent(s)), kWeekdayNames[r]);
        // One fill request per level, not one per day.
        std::vector<XRectangle> cells[5];
        const size_t n = data_.calendar.size();
        for (size_t i = 0; i < n; ++i) {
            const int c = static_cast<int>(i / 7), r = static_cast<int>(i % 7);
            XRectangle cell;
            cell.x = static_cast<short>(g.cal_x + c * g.cal_step);
            cell.y = static_cast<short>(g.cal_y + r * g.cal_step);
            cell.width = cell.height = static_cast<unsigned short>(g.cal_cell);
            cells[std::max(0, std::min(4, data_.calendar[i].level))].push_back(cell);
        }
        for (int k = 0; k <= 4; ++k) {
            if (cells[k].empty()) continue;
            XSetForeground(display, gc, pixel_of(k ? blend(panel, accent, 0.25 * k) : blend(panel, fg, 0.08)));
            XFillRectangles(display, window, gc, cells[k].data(), static_cast<int>(cells[k].size()));
        }
        if (hover >= 1000) {
            const int c = (hover - 1000) / 7, r = (hover - 1000) % 7;
            XSetForeground(display, gc, pixel_of(fg));
            XDrawRectangle(display, window, gc, g.cal_x + c * g.cal_step - 1, g.cal_y + r * g.cal_step - 1,
                           static_cast<unsigned>(g.cal_cell + 1), static_cast<unsigned>(g.cal_cell + 1));
        }
    }
    XFlush(display);
}
