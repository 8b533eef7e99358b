/*
 * Lays out and paints short UTF-8 text inside the widget's rectangle. Each draw resolves the
 * style, has wrap_lines strip the mnemonic markers and split the text at spaces, then places the
 * lines as one block by yalign and each line by xalign. No layout is kept between calls, so a
 * change to the text or size shows at the next draw without any invalidation. label_pad serves
 * both wrapping and drawing, which keeps the wrap width and the painted inset in step.
 */
#include "gtk_label.h"

#include "vx_text.h"
#include "vx_theme.h"

#include <algorithm>
#include <cmath>

GtkLabel::GtkLabel() {
    type_name = "GtkLabel";
    text = "Label";
    // Taken once at creation; themes do not change during a run.
    const VxTheme* t = vx_theme_active_ref();
    disabled_fg = t ? vx_srgb(t->muted) : Srgb{140, 140, 140};
    selection_bg = t ? vx_srgb(t->surface) : Srgb{160, 190, 230};
}

std::string vx_strip_mnemonic(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out.push_back(text[i]);
            continue;
        }
        // The byte after a marker is kept as it is, so "&&" leaves one "&".
        if (i + 1 < text.size()) out.push_back(text[++i]);
    }
    return out;
}

namespace {

int font_height(const SStyle& s) { return s.font ? s.font->ascent + s.font->descent : 0; }

// Text inset p; larger under the rounded design so text clears its corners.
int label_pad(const SStyle& s) {
    if (!xf::rounded_enabled()) return 2;
    const xf::Design& d = xf::design_ref();
    // The font height counts as well as the corner radius, so large type gets a wider inset even
    // with small corners, up to the cap of 40. With base_radius 12, a font height of 15 and
    // pad_scale 0.5 this gives 15 * 0.5 = 7.5, rounded to 8.
    const double k = std::min(40, std::max(d.base_radius, font_height(s)));
    return std::max(2, static_cast<int>(std::lround(k * d.pad_scale)));
}

}  // namespace

std::vector<std::string> GtkLabel::wrap_lines(const SStyle& style) const {
    const std::string shown = use_mnemonic ? vx_strip_mnemonic(text) : text;
    if (!wrap) return {shown};

    const int avail = w() - 2 * label_pad(style);
    std::vector<std::string> lines;
    std::string line;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t sp = shown.find(' ', pos);
        const std::string word = shown.substr(pos, sp == std::string::npos ? std::string::npos : sp - pos);
        // The first word of a line is taken unmeasured, so a word wider than the label gets a line
        // to itself and is left for draw to cut. Two spaces in a row give an empty word, which
        // keeps the double space inside a line.
        if (line.empty()) {
            line = word;
        } else {
            std::string cand = line + " " + word;
            if (xf::utf8_width(display, style.font, cand) <= avail) {
                line.swap(cand);
            } else {
                lines.push_back(line);
                line = word;
            }
        }
        if (sp == std::string::npos) break;
        pos = sp + 1;
    }
    lines.push_back(line);
    return lines;
}

void GtkLabel::draw() {
    if (!visible) return;
    SStyle s = resolve_text_style(disabled_fg);
    const std::vector<std::string> lines = wrap_lines(s);
    const int n = static_cast<int>(lines.size());
    const int lh = s.font ? font_height(s) + 2 : 14;
    const int w = this->w();
    const int h = this->h();
    const int top = y1 + static_cast<int>((h - lh * n) * yalign);
    const int p = label_pad(s);
    const int q = xf::rounded_enabled() ? 2 * p : 4;

    for (int i = 0; i < n; ++i) {
        const int t = top + lh * i;
        // A line that does not fit whole is left out, and so are those below it.
        if (t + lh > y2) break;
        // A line that would run past the label's right edge is cut there
        // with an ellipsis; the inset may be used, as it always was.
        const int avail = w + 1 - p;
        std::string line = lines[i];
        int lw = xf::utf8_width(display, s.font, line);
        if (lw > avail) {
            line = xf::utf8_fit(display, s.font, line, avail);
            lw = xf::utf8_width(display, s.font, line);
        }
        // Spare width is shared out by xalign; when the line leaves none, the maximum pins it to
        // the left inset. With w 100, p 2, q 4, lw 50 and xalign 0.5 the line starts at x1 + 2 +
        // 23.
        const int x = std::max(x1 + p, x1 + p + static_cast<int>((w - q - lw) * xalign));

        // Offsets index the raw text; a start past its end has nothing to
        // measure, so no highlight is drawn.
        const int len = static_cast<int>(text.size());
        if (selectable && n == 1 && sel_start >= 0 && sel_start < sel_end && sel_start <= len &&
            styles) {
            const int a = std::min(sel_start, len);
            const int b = std::min(sel_end, len);
            const int hx = x + xf::text_width_cached(s.font, text.substr(0, a));
            const int hw = xf::text_width_cached(s.font, text.substr(a, b - a));
            if (hw > 0 && lh > 2) {
                XSetForeground(display, gc,
                               xf::alloc_color_cached(styles->display, styles->screen,
                                                      selection_bg.r, selection_bg.g,
                                                      selection_bg.b));
                XFillRectangle(display, window, gc, hx, t + 1, static_cast<unsigned>(hw),
                               static_cast<unsigned>(lh - 2));
            }
        }

        if (s.font && !line.empty()) {
            XSetFont(display, gc, s.font->fid);
            XSetForeground(display, gc, s.fg_pixel);
            xf::draw_utf8(display, window, gc, s.font, x, t + s.font->ascent, line);
        }
    }
    XFlush(display);
}
