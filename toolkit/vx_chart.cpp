/*
 * Draws a panel of activity counts as 24 hour bars, seven weekday bars and a calendar of up to 53
 * weeks, and answers the pointer and keys over it. set_data copies the counts and decides whether
 * the panel is empty. geometry_of then works out the rectangles of one view from the panel's
 * corners and the font; draw and target_at both ask it afresh, so what is painted and what the
 * pointer hits agree. The input handlers change just the focus, `mode`, `hover` and `tab_hover`,
 * which the next draw reads. `hover` holds one number for any target: 0 to 23 an hour, 100 to 106
 * a weekday, 1000 and up a calendar day, -1 nothing.
 */
#include "vx_chart.h"

#include "vx_cards.h"
#include "vx_shapes.h"
#include "vx_theme.h"
#include "vx_theme_contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kPad = 6;
constexpr int kCalendarWeeks = 53;
const char* const kWeekdayNames[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

// t = 0 gives a and t = 1 gives b, each channel rounded to the nearest: half way from 0 to 255 is
// 128.
Srgb blend(Srgb a, Srgb b, double t) {
    auto mix = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return Srgb{mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
}

// Without a font the face counts as 11 pixels above the baseline and 2 below, the same 2 the label
// positions fall back to, so the layout can still be worked out.
int font_height(const SStyle& s) { return s.font ? s.font->ascent + s.font->descent : 13; }
int font_ascent(const SStyle& s) { return s.font ? s.font->ascent : 11; }

void draw_text(Display* d, Window w, GC gc, const SStyle& s, unsigned long pixel, int x, int y,
               const std::string& text) {
    if (!s.font || text.empty()) return;
    XSetFont(d, gc, s.font->fid);
    XSetForeground(d, gc, pixel);
    XDrawString(d, w, gc, x, y, text.data(), static_cast<int>(text.size()));
}

// Must measure as draw_text paints, or centred and right-aligned labels shift. Without a font it
// counts 8 pixels a byte.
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
    // Starting at 0 makes 0 mean "nothing to draw"; draw tests for it before dividing by the
    // maximum.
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
        // Rounds the surplus up to whole weeks: 375 days are 4 too many, so 7 go and 368 stay.
        // This keeps Mondays in the top row only if the first day passed in is a Monday.
        const size_t drop = (data_.calendar.size() - most + 6) / 7 * 7;
        data_.calendar.erase(data_.calendar.begin(), data_.calendar.begin() + static_cast<long>(drop));
    }
    // The calendar can hold counts while the hours and weekdays are all 0, so it gets its own look
    // before the panel counts as empty.
    empty_ = max_of(data_.hours, 24) == 0 && max_of(data_.weekdays, 7) == 0;
    for (const VxCalendarDay& d : data_.calendar)
        if (d.count > 0) empty_ = false;
    // A day index kept from the old data could point past the end of the new calendar.
    hover = -1;
}

int VxChart::busiest_hour() const { return busiest_of(data_.hours, 24); }

// Looked up on each call rather than stored, so a change of theme shows at the next draw. Without
// a theme the style's background serves, and white when the style has no RGB values.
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
        // Each try starts again from the original colour and asks for 1/16 more contrast, up to 4
        // above the minimum: k = 8 asks for 0.5 more. Flat bars have no shading and stop at the
        // first try; if no try satisfies both ends, the last one is used.
        c = vx_legible(colour, panel, kVxGraphicContrast + k / 16.0);
        if (!xf::rounded_enabled()) break;
        if (vx_contrast(xf::lighten_rgb(c), panel) >= kVxGraphicContrast &&
            vx_contrast(xf::darken_rgb(c), panel) >= kVxGraphicContrast)
            break;
    }
    return c;
}

}  // namespace

Srgb VxChart::bar_colour_on(Srgb panel) { return bar_legible(vx_focus_colour(), panel); }

Srgb VxChart::busiest_colour_on(Srgb panel) {
    const VxTheme* t = vx_theme_active_ref();
    return bar_legible(t ? vx_srgb(t->warning) : Srgb{230, 130, 20}, panel);
}

Srgb VxChart::bar_colour() const { return bar_colour_on(panel_colour()); }
Srgb VxChart::busiest_colour() const { return busiest_colour_on(panel_colour()); }

// Depends on the panel's height and the font, so a resize can switch it. While it holds, the tabs
// and the arrow keys do nothing, and `mode` merely picks which busiest entry the read-out names.
bool VxChart::both() const { return y2 - y1 + 1 >= kBothLines * font_height(resolve_style()); }

VxChartGeometry VxChart::geometry() const { return geometry_of(mode); }

VxChartGeometry VxChart::geometry_of(VxChartMode m) const {
    const SStyle s = resolve_style();
    const int fh = font_height(s);
    VxChartGeometry g;
    int x = x1 + kPad;
    // A tall panel holds both views, the hours above: each gets its part,
    // the week's headed by its title where its tab would be.
    int py1 = y1, py2 = y2;
    if (both()) {
        // The hours take two fifths of the height: a panel from 0 to 399 gives them rows 0 to 160
        // and the week 161 to 399.
        const int mid = y1 + (y2 - y1 + 1) * 2 / 5;
        if (m == VxChartMode::Hours)
            py2 = mid;
        else
            py1 = mid + 1;
    }
    const int ty1 = py1 + kPad, ty2 = py1 + kPad + fh + 7;
    for (int i = 0; i < 2; ++i) {
        // The 16 pixels are 8 on either side of the title; draw starts the title at the tab's left
        // edge plus 8.
        const int w = text_width(s, tab_titles[i]) + 16;
        g.tabs[i] = {x, ty1, x + w - 1, ty2};
        x += w + 4;
    }
    // Placed from y1, not py1, so both parts give the same read-out at the top of the panel.
    g.readout = {x + 8, y1 + kPad, x2 - kPad, y1 + kPad + fh + 7};
    const int top = ty2 + 8 + fh;  // room above the bars for the busiest mark
    const int px1 = x1 + kPad, px2 = x2 - kPad;

    if (m == VxChartMode::Hours) {
        // In a very low panel the bottom is held at the top row, so the plot is at least one pixel
        // high and draw never gets a negative bar height.
        g.plot = {px1, top, px2, std::max(top, py2 - kPad - fh - 4)};
        g.label_y = py2 - kPad - (s.font ? s.font->descent : 2);
    } else {
        // The weekday bars and the year share the panel below the tabs.
        const int cy1 = ty2 + 8, cy2 = py2 - kPad;
        const int cw = px2 - px1 + 1, chh = cy2 - cy1 + 1;
        const int line = fh + 4;  // a row of labels
        const int cap = fh + 3;   // the largest cell step: 16 at the 13-pixel face
        const int label_w = text_width(s, "Mon") + 6;
        VxChartRect bars, year;
        // A panel at least three times as wide as high puts the bars left of the year. At 900 x
        // 300 the bars get 225 pixels, a quarter of the width, within the limits of 126 and 280.
        g.side = cw >= 3 * chh;
        if (g.side) {
            const int bw = std::max(7 * 18, std::min(cw / 4, 7 * 40));
            bars = {px1, cy1, px1 + bw - 1, cy2};
            year = {px1 + bw + 16, cy1, px2, cy2};
        } else {
            // Above the year the bars keep a readable height, and take what
            // the year's largest cells leave.
            const int year_h = line + 7 * cap + 8;
            // With a 13-pixel face the year asks for 17 + 112 + 8 = 137. Of 300 pixels the bars
            // then get 120, the two-fifths limit; of 200 they get 63, what the year leaves; never
            // less than four text lines.
            const int bh = std::max(4 * fh, std::min(chh - year_h, chh * 2 / 5));
            bars = {px1, cy1, px2, cy1 + bh - 1};
            year = {px1, cy1 + bh + 8, px2, cy2};
        }
        g.plot = {bars.x1, bars.y1 + fh, bars.x2, std::max(bars.y1 + fh, bars.y2 - fh - 4)};
        g.label_y = bars.y2 - (s.font ? s.font->descent : 2);
        // Each band: a line of month names (the legend at its right end on
        // the first), then seven rows. The number of bands that gives the
        // largest cells wins; the fewer on a tie.
        const int avail_w = year.x2 - (year.x1 + label_w) + 1, avail_h = year.y2 - year.y1 + 1;
        for (int bands = 1; bands <= 4; ++bands) {
            const int per = (kCalendarWeeks + bands - 1) / bands;
            // Say 500 x 180 pixels are free, a label line is 17 and the cap 16. One band is
            // limited by width to 500/53 = 9, two by height to (180 - 34)/14 = 10, three to 6 and
            // four to 4, so two bands of 27 weeks win.
            const int step = std::min(cap, std::min(avail_w / per, (avail_h - bands * line) / (7 * bands)));
            if (step > g.cal_step) {
                g.cal_step = step;
                g.cal_bands = bands;
                g.cal_per_band = per;
            }
        }
        // Below 2 pixels a step cannot hold a cell and its gap. The calendar is then left out:
        // cal_step becomes 0, which target_at tests, and cal_weeks is not set, which draw tests.
        if (g.cal_step >= 2) {
            const int step = g.cal_step;
            // The gap is a sixth of the step but at least 1 pixel: a step of 16 gives cells of 14,
            // a step of 2 cells of 1.
            g.cal_cell = step - std::max(1, step / 6);
            g.cal_weeks = kCalendarWeeks;
            g.cal_x = year.x1 + label_w;
            g.cal_y = year.y1 + line;
            g.cal_band_h = 7 * step + line;
            // The baseline of the month names in the first band; draw adds cal_band_h for each
            // further band.
            g.month_y = year.y1 + font_ascent(s);
            const int box = std::min(g.cal_cell, fh - 3);
            // Must cover what draw lays out for the legend: "less", 6 pixels, five boxes each
            // followed by 2, then 4 pixels and "more".
            const int lw = text_width(s, "less") + text_width(s, "more") + 5 * (box + 2) + 12;
            const int lx2 = g.cal_x + g.cal_per_band * step - 1;
            // The legend appears only when the band is at least twice its width, which leaves
            // month names as much room as the legend takes. Otherwise its rectangle stays unset
            // and draw skips it.
            if (lx2 - lw + 1 >= g.cal_x + lw) g.legend = {lx2 - lw + 1, year.y1, lx2, year.y1 + fh - 1};
        } else {
            g.cal_step = 0;
        }
    }

    const int n = m == VxChartMode::Hours ? 24 : 7;
    const double slot = (g.plot.x2 - g.plot.x1 + 1) / static_cast<double>(n);
    const int gap = std::max(1, static_cast<int>(slot / 5));
    const int max_w = m == VxChartMode::Hours ? 1 << 20 : 64;
    for (int i = 0; i < n; ++i) {
        // Both edges are rounded from the exact slot width, so the slots fill the plot without
        // gaps or drift: 100 pixels for 7 days give widths 14, 15, 14, 14, 14, 15, 14.
        const int sx1 = g.plot.x1 + static_cast<int>(std::lround(i * slot));
        const int sx2 = g.plot.x1 + static_cast<int>(std::lround((i + 1) * slot)) - 1;
        int bx1 = sx1 + gap / 2, bx2 = sx2 - (gap - gap / 2);
        // Weekday bars are held to 64 pixels and centred in their slot; the limit for hours is too
        // large to matter.
        if (bx2 - bx1 + 1 > max_w) {
            const int mid = (sx1 + sx2) / 2;
            bx1 = mid - max_w / 2;
            bx2 = bx1 + max_w - 1;
        }
        // In a very narrow panel the gap can eat the whole slot; the bar still keeps one column.
        if (bx2 < bx1) bx2 = bx1;
        // The rectangle spans the full plot height whatever the count, so the pointer finds a
        // short bar anywhere in its column. draw works out the filled height itself.
        g.bars.push_back({bx1, g.plot.y1, bx2, g.plot.y2});
    }
    return g;
}

// Weeks run down the columns and fill one band after another. Day 200 with 27 weeks a band is week
// 28, row 4, which lands in band 1, column 1. It divides by cal_per_band, so it needs a geometry
// that has a calendar.
VxChartRect VxChartGeometry::day_rect(int day) const {
    const int c = day / 7, r = day % 7;
    const int band = c / cal_per_band, col = c % cal_per_band;
    const int cx = cal_x + col * cal_step, cy = cal_y + band * cal_band_h + r * cal_step;
    return {cx, cy, cx + cal_cell - 1, cy + cal_cell - 1};
}

int VxChart::target_at(int x, int y) const {
    if (empty_ || !contains(x, y)) return -1;
    for (VxChartMode m : {VxChartMode::Hours, VxChartMode::Week}) {
        // With both views shown each part is searched; otherwise just the one in `mode`, since the
        // other's rectangles cover the same area.
        if (!both() && m != mode) continue;
        const VxChartGeometry g = geometry_of(m);
        for (size_t i = 0; i < g.bars.size(); ++i)
            if (g.bars[i].contains(x, y))
                return m == VxChartMode::Hours ? static_cast<int>(i) : 100 + static_cast<int>(i);
        // Integer division rounds towards zero, so without the two lower bounds a point just left
        // of or above the cells would count as column or row 0.
        if (m == VxChartMode::Week && g.cal_step > 0 && x >= g.cal_x && y >= g.cal_y) {
            const int col = (x - g.cal_x) / g.cal_step;
            const int band = (y - g.cal_y) / g.cal_band_h, in_band = (y - g.cal_y) % g.cal_band_h;
            const int row = in_band / g.cal_step;
            // This undoes day_rect. The remainders reject the gaps between cells, and row < 7
            // rejects the line of month names below each band.
            if (col < g.cal_per_band && band < g.cal_bands && row < 7 && (x - g.cal_x) % g.cal_step < g.cal_cell &&
                in_band % g.cal_step < g.cal_cell) {
                const int day = (band * g.cal_per_band + col) * 7 + row;
                // The grid can have more places than there are days (two bands of 27 make 54
                // weeks), so places past the data are no target.
                if (static_cast<size_t>(day) < data_.calendar.size()) return 1000 + day;
            }
        }
    }
    return -1;
}

// What the pointer is on comes first; with nothing under it the busiest hour or weekday of `mode`
// is named. Each range of `hover` is checked before it is used as an index.
std::string VxChart::readout_text() const {
    char buf[96];
    if (empty_) return "";
    if (hover >= 0 && hover < 24) {
        std::snprintf(buf, sizeof buf, "%02d:00-%02d:59  %lld", hover, hover, data_.hours[hover]);
    } else if (hover >= 100 && hover < 107) {
        std::snprintf(buf, sizeof buf, "%s  %lld", kWeekdayNames[hover - 100], data_.weekdays[hover - 100]);
    } else if (hover >= 1000 && static_cast<size_t>(hover - 1000) < data_.calendar.size()) {
        const VxCalendarDay& d = data_.calendar[static_cast<size_t>(hover - 1000)];
        // Day labels come from the caller at any length, so they are joined as strings and not
        // through the fixed buffer.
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
    // Any press inside an enabled panel takes the focus and counts as handled, even where it hits
    // no tab.
    has_focus = true;
    if (empty_ || both()) return true;  // a panel showing both has no tabs
    const VxChartGeometry g = geometry();
    for (int i = 0; i < 2; ++i)
        if (g.tabs[i].contains(x, y)) {
            mode = i == 0 ? VxChartMode::Hours : VxChartMode::Week;
            // The old target belongs to the view just left; kept, it would go on filling the
            // read-out.
            hover = -1;
        }
    return true;
}

// Returns true only when the target or the tab under the pointer changed, so moving within one bar
// reports nothing. Outside the panel target_at gives -1, which clears the mark.
bool VxChart::on_motion(int x, int y) {
    if (!visible) return false;
    int tab = -1;
    if (!empty_ && enabled && !both()) {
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
    if (!has_focus || !enabled || empty_ || both()) return false;
    if (keysym != XK_Left && keysym != XK_Right) return false;
    // With just two views, Left and Right both switch to the other one.
    mode = mode == VxChartMode::Hours ? VxChartMode::Week : VxChartMode::Hours;
    hover = -1;
    return true;
}

void VxChart::draw_bar(const SStyle& s, Srgb panel, Srgb colour, int bx0, int by0, int bx1, int by1) {
    // Cards take the far edges as exclusive; a bar is inclusive.
    if (xf::rounded_enabled() && s.has_rgb) {
        const int radius = std::min(4, (bx1 - bx0 + 1) / 2);
        // `panel` must be the colour really under the bar, because the rounded corners are
        // composited over it without reading the window. The lightened and darkened ends are the
        // ones bar_legible tests. When the card cannot be drawn, the flat fill below takes over.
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
    Srgb fg = vx_legible(theme ? vx_srgb(theme->fg) : (s.has_rgb ? s.fg_rgb : Srgb{0, 0, 0}), panel,
                         kVxTextContrast);
    // Without a theme the muted colour is the text colour moved 45% towards the panel, then
    // brought back as far as legibility needs.
    Srgb muted = vx_legible(theme ? vx_srgb(theme->muted) : blend(fg, panel, 0.45), panel, kVxTextContrast);
    const Srgb border = theme ? vx_srgb(theme->border) : (s.has_rgb ? s.border_rgb : Srgb{128, 128, 128});
    // A copy of the style carrying the panel's colours, used for the frame and focus ring; text is
    // still drawn with `s`.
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
        // The card has no focus mark of its own, so the ring goes over it here. The plain frame
        // below is handed the focus colour instead.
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
        // Centres the line by its ascent and descent: 100 rows with 11 and 2 put the baseline at
        // 54, so the text covers rows 43 to 55.
        draw_text(display, window, gc, s, pixel_of(muted), x1 + kPad + 2,
                  y1 + (h() + font_ascent(s) - (s.font ? s.font->descent : 2)) / 2, line);
        XFlush(display);
        return;
    }

    // Taken at full contrast first and dimmed afterwards; the other way round the legibility step
    // would undo the dimming. The calendar levels are mixed from `accent` and `fg`, so they dim
    // along.
    Srgb accent = bar_colour();
    Srgb busiest_c = busiest_colour();
    if (dim) {
        // Half way to the panel: still there, plainly not the new file's.
        fg = blend(fg, panel, 0.5);
        muted = blend(muted, panel, 0.5);
        accent = blend(accent, panel, 0.5);
        busiest_c = blend(busiest_c, panel, 0.5);
    }
    const VxChartGeometry top = geometry();
    if (both()) {
        // Both views at once: each part's title where its tab would be.
        for (VxChartMode m : {VxChartMode::Hours, VxChartMode::Week}) {
            // Either part's heading uses the first tab's corner, since each stands at the left
            // edge of its own part.
            const VxChartRect& t = geometry_of(m).tabs[0];
            draw_text(display, window, gc, s, pixel_of(fg), t.x1 + 8, t.y1 + 4 + font_ascent(s),
                      tab_titles[m == VxChartMode::Hours ? 0 : 1]);
        }
    } else {
        for (int i = 0; i < 2; ++i) {
            const bool active = (i == 0) == (mode == VxChartMode::Hours);
            const VxChartRect& t = top.tabs[i];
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
    }
    const std::string ro = xf::fit_text(s, readout_text(), top.readout.x2 - top.readout.x1 + 1);
    // Right-aligned, but never starting left of its rectangle, where the tabs are.
    draw_text(display, window, gc, s, pixel_of(hover >= 0 ? fg : muted),
              std::max(top.readout.x1, top.readout.x2 - text_width(s, ro) + 1), top.readout.y1 + 4 + font_ascent(s),
              ro);

    for (VxChartMode part : {VxChartMode::Hours, VxChartMode::Week}) {
        if (!both() && part != mode) continue;
        const VxChartGeometry g = geometry_of(part);
        const bool hours = part == VxChartMode::Hours;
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
                // Set before the test, so 12 remains when nothing fits. With slots of 8 pixels and
                // "00" 12 wide, 16 pixels are needed and every 2nd hour is labelled.
                every = k;
                if (text_width(s, "00") + 4 <= slot_w * k) break;
            }
        for (int i = 0; i < n; ++i) {
            const VxChartRect& b = g.bars[static_cast<size_t>(i)];
            if (counts[i] > 0 && max > 0) {
                // The largest count fills the plot and the others scale to it. The floor of 1
                // keeps small counts visible: 3 of 1000 in 100 rows rounds to 0 but still shows
                // one row.
                const int bh = std::max(1, static_cast<int>(std::lround(static_cast<double>(counts[i]) * plot_h / max)));
                draw_bar(s, panel, i == busiest ? busiest_c : accent, b.x1, g.plot.y2 - bh + 1, b.x2, g.plot.y2);
            }
            const int cx = (b.x1 + b.x2 + 1) / 2;
            if (hover == (hours ? i : 100 + i)) {
                // The bar under the pointer: a thin frame over its whole column.
                XSetForeground(display, gc, pixel_of(fg));
                // X draws an outline one pixel wider and higher than the size given, so this frame
                // lies just outside the column on all four sides.
                XDrawRectangle(display, window, gc, b.x1 - 1, b.y1 - 1, static_cast<unsigned>(b.x2 - b.x1 + 2),
                               static_cast<unsigned>(b.y2 - b.y1 + 2));
            }
            if (i == busiest) {
                // The busiest bar's count above it.
                const std::string c = std::to_string(counts[i]);
                // The same height as the bar above; the two must stay alike or the number leaves
                // its bar. A busiest entry has a count above 0, so `max` is not 0 here.
                const int bh = std::max(1, static_cast<int>(std::lround(static_cast<double>(counts[i]) * plot_h / max)));
                draw_text(display, window, gc, s, pixel_of(fg), cx - text_width(s, c) / 2, g.plot.y2 - bh - 3, c);
            }
            // Skips just the label, so it must come after the bar, the frame and the count.
            if (hours && i % every != 0) continue;
            char lab[8];
            std::snprintf(lab, sizeof lab, "%02d", i);
            const std::string l = hours ? lab : kWeekdayNames[i];
            draw_text(display, window, gc, s, label_px, cx - text_width(s, l) / 2, g.label_y, l);
        }

        if (!hours && g.cal_weeks > 0) {
            const int fh = font_height(s), asc = font_ascent(s), desc = s.font ? s.font->descent : 2;
            // Weekday names centred on their rows in every band: every row when
            // a row is as tall as the face, else Mon, Wed and Fri, else none.
            const int every_row = g.cal_step >= fh ? 1 : 2 * g.cal_step >= fh ? 2 : 0;
            for (int b = 0; b < g.cal_bands; ++b)
                for (int r = 0; every_row && r < 7; r += every_row)
                    draw_text(display, window, gc, s, label_px, g.cal_x - text_width(s, "Mon") - 6,
                              g.cal_y + b * g.cal_band_h + r * g.cal_step + (g.cal_cell + asc - desc) / 2,
                              kWeekdayNames[r]);
            // Month names over the week holding each month's first day; the
            // year beside the first name and January's when the span crosses
            // a year.
            const size_t n = data_.calendar.size();
            // Labels are read by position: the year at 4, the month at 9 and the day at 12. A
            // label shorter than 14 characters gives empty parts, so it never starts a month.
            auto part = [&](size_t i, size_t at, size_t len) {
                const std::string& l = data_.calendar[i].label;
                return l.size() >= 14 ? l.substr(at, len) : std::string();
            };
            const bool years = n > 0 && part(0, 4, 4) != part(n - 1, 4, 4);
            static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
            // The first pixel still free for a name on the current band's line; it goes back to
            // the left edge with each new band.
            int free_x = g.cal_x, band_now = 0;
            bool first = true;
            for (int c = 0; c < g.cal_weeks; ++c) {
                const int band = c / g.cal_per_band;
                if (band != band_now) {
                    band_now = band;
                    free_x = g.cal_x;
                }
                // The legend holds the right end of band 0's line.
                const int end = band == 0 && g.legend.x2 >= g.legend.x1 ? g.legend.x1 - 8 : x2 - kPad;
                for (int r = 0; r < 7; ++r) {
                    const size_t i = static_cast<size_t>(c * 7 + r);
                    if (i >= n || part(i, 12, 2) != "01") continue;
                    const int m = std::atoi(part(i, 9, 2).c_str());
                    // The month indexes kMonths, so a label that does not hold a month there is
                    // dropped.
                    if (m < 1 || m > 12) break;
                    std::string name = kMonths[m - 1];
                    if (years && (first || m == 1)) name += " " + part(i, 4, 4);
                    const int x = g.cal_x + (c % g.cal_per_band) * g.cal_step;
                    // A name that would touch the one before or run past `end` is left out.
                    // `first` then stays set, so the year goes to the first name that is really
                    // drawn.
                    if (x >= free_x && x + text_width(s, name) <= end) {
                        draw_text(display, window, gc, s, label_px, x, g.month_y + band * g.cal_band_h, name);
                        free_x = x + text_width(s, name) + 3;
                        first = false;
                    }
                    break;
                }
            }
            // One fill request per level, not one per day.
            std::vector<XRectangle> cells[5];
            for (size_t i = 0; i < n; ++i) {
                const VxChartRect d = g.day_rect(static_cast<int>(i));
                XRectangle cell;
                cell.x = static_cast<short>(d.x1);
                cell.y = static_cast<short>(d.y1);
                cell.width = cell.height = static_cast<unsigned short>(g.cal_cell);
                // The level picks one of five lists, so values outside 0 to 4 are pulled to the
                // nearest end.
                cells[std::max(0, std::min(4, data_.calendar[i].level))].push_back(cell);
            }
            // Level 0 is a faint 8% of the text colour, so days without activity still show as
            // cells. Levels 1 to 4 go from the panel to the accent in quarters, with 4 the full
            // accent.
            auto level_colour = [&](int k) { return k ? blend(panel, accent, 0.25 * k) : blend(panel, fg, 0.08); };
            for (int k = 0; k <= 4; ++k) {
                if (cells[k].empty()) continue;
                XSetForeground(display, gc, pixel_of(level_colour(k)));
                XFillRectangles(display, window, gc, cells[k].data(), static_cast<int>(cells[k].size()));
            }
            if (g.legend.x2 >= g.legend.x1) {
                // The same box size geometry_of used to measure the legend; changing one alone
                // makes "more" miss the reserved space.
                const int box = std::min(g.cal_cell, fh - 3);
                int x = g.legend.x1;
                draw_text(display, window, gc, s, label_px, x, g.month_y, "less");
                x += text_width(s, "less") + 6;
                for (int k = 0; k <= 4; ++k, x += box + 2) {
                    XSetForeground(display, gc, pixel_of(level_colour(k)));
                    XFillRectangle(display, window, gc, x, g.month_y - asc + (fh - box) / 2, static_cast<unsigned>(box),
                                   static_cast<unsigned>(box));
                }
                draw_text(display, window, gc, s, label_px, x + 4, g.month_y, "more");
            }
            // Drawn after the cells, whose fills could otherwise cover the frame when the gap is
            // narrow. set_data clears `hover`, so the day belongs to the current calendar.
            if (hover >= 1000) {
                const VxChartRect d = g.day_rect(hover - 1000);
                XSetForeground(display, gc, pixel_of(fg));
                XDrawRectangle(display, window, gc, d.x1 - 1, d.y1 - 1, static_cast<unsigned>(g.cal_cell + 1),
                               static_cast<unsigned>(g.cal_cell + 1));
            }
        }
    }
    XFlush(display);
}
