#include "vx_script.h"

#include <algorithm>

namespace vx {

namespace {

struct Range {
    unsigned lo, hi;
};

// East Asian Wide and Fullwidth blocks, and the emoji that terminals draw
// two cells wide.
constexpr Range kWide[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},   {0x23F0, 0x23F0},
    {0x23F3, 0x23F3},   {0x25FD, 0x25FE},   {0x2614, 0x2615},   {0x2648, 0x2653},   {0x267F, 0x267F},
    {0x2693, 0x2693},   {0x26A1, 0x26A1},   {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},
    {0x26CE, 0x26CE},   {0x26D4, 0x26D4},   {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},
    {0x26FA, 0x26FA},   {0x26FD, 0x26FD},   {0x2705, 0x2705},   {0x270A, 0x270B},   {0x2728, 0x2728},
    {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},   {0x2757, 0x2757},   {0x2795, 0x2797},
    {0x27B0, 0x27B0},   {0x27BF, 0x27BF},   {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},
    {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},
    {0xA960, 0xA97F},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},
    {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x16FE0, 0x16FE4}, {0x17000, 0x18AFF}, {0x1B000, 0x1B2FF},
    {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF}, {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F200, 0x1F251},
    {0x1F300, 0x1F64F}, {0x1F680, 0x1F6FF}, {0x1F7E0, 0x1F7EB}, {0x1F900, 0x1F9FF}, {0x1FA70, 0x1FAFF},
    {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

// Drawn as nothing: zero-width spaces and joiners, direction marks, word
// joiners, variation selectors, the byte order mark.
constexpr Range kZero[] = {
    {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x2064}, {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF}, {0xE0100, 0xE01EF},
};

template <std::size_t N>
bool in(const Range (&table)[N], unsigned cp) {
    const Range* end = table + N;
    const Range* r = std::lower_bound(table, end, cp, [](const Range& a, unsigned v) { return a.hi < v; });
    return r != end && cp >= r->lo;
}

// The Arabic letters U+0621..U+064A: the first of their presentation forms
// (isolated, then final, initial, medial) and how many they have: 1 for a
// letter that joins nothing, 2 for one that joins only the letter before
// it, 4 for one that joins both sides. 0: no forms (the tatweel and the
// letters without a presentation form).
struct Forms {
    unsigned short first;
    unsigned char count;
};
constexpr Forms kArabic[] = {
    {0xFE80, 1}, {0xFE81, 2}, {0xFE83, 2}, {0xFE85, 2}, {0xFE87, 2}, {0xFE89, 4}, {0xFE8D, 2},  // 0621..0627
    {0xFE8F, 4}, {0xFE93, 2}, {0xFE95, 4}, {0xFE99, 4}, {0xFE9D, 4}, {0xFEA1, 4}, {0xFEA5, 4},  // 0628..062E
    {0xFEA9, 2}, {0xFEAB, 2}, {0xFEAD, 2}, {0xFEAF, 2}, {0xFEB1, 4}, {0xFEB5, 4}, {0xFEB9, 4},  // 062F..0635
    {0xFEBD, 4}, {0xFEC1, 4}, {0xFEC5, 4}, {0xFEC9, 4}, {0xFECD, 4}, {0, 0},      {0, 0},       // 0636..063C
    {0, 0},      {0, 0},      {0, 0},      {0, 0},      {0xFED1, 4}, {0xFED5, 4}, {0xFED9, 4},  // 063D..0643
    {0xFEDD, 4}, {0xFEE1, 4}, {0xFEE5, 4}, {0xFEE9, 4}, {0xFEED, 2}, {0xFEEF, 2}, {0xFEF1, 4},  // 0644..064A
};
constexpr unsigned kTatweel = 0x0640, kLam = 0x0644;

const Forms* forms_of(unsigned cp) {
    if (cp < 0x0621 || cp > 0x064A) return nullptr;
    const Forms& f = kArabic[cp - 0x0621];
    return f.count ? &f : nullptr;
}

// Marks that sit on a letter and leave its joining alone.
bool transparent(unsigned cp) {
    return (cp >= 0x064B && cp <= 0x065F) || cp == 0x0670 || (cp >= 0x06D6 && cp <= 0x06DC) ||
           (cp >= 0x06DF && cp <= 0x06E4) || cp == 0x06E7 || cp == 0x06E8 || (cp >= 0x06EA && cp <= 0x06ED);
}

// Joins the letter after it (dual-joining letters and the tatweel).
bool joins_forward(unsigned cp) {
    if (cp == kTatweel) return true;
    const Forms* f = forms_of(cp);
    return f && f->count == 4;
}

// Joins the letter before it.
bool joins_back(unsigned cp) {
    if (cp == kTatweel) return true;
    const Forms* f = forms_of(cp);
    return f && f->count >= 2;
}

// The lam-alef ligature's isolated form for the alef after a lam; 0 when
// the letter is no alef.
unsigned lam_alef(unsigned alef) {
    switch (alef) {
        case 0x0622: return 0xFEF5;
        case 0x0623: return 0xFEF7;
        case 0x0625: return 0xFEF9;
        case 0x0627: return 0xFEFB;
        default: return 0;
    }
}

std::vector<unsigned> shape_arabic(const std::vector<unsigned>& in) {
    const std::size_t n = in.size();
    std::vector<unsigned> out;
    out.reserve(n);
    // The nearest letter before / after i that is no transparent mark.
    auto before = [&](std::size_t i) -> unsigned {
        while (i > 0)
            if (!transparent(in[--i])) return in[i];
        return 0;
    };
    auto after = [&](std::size_t i, std::size_t* at = nullptr) -> unsigned {
        for (++i; i < n; ++i)
            if (!transparent(in[i])) {
                if (at) *at = i;
                return in[i];
            }
        return 0;
    };
    std::vector<bool> skip(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        if (skip[i]) continue;
        const unsigned cp = in[i];
        const Forms* f = forms_of(cp);
        if (!f) {
            out.push_back(cp);
            continue;
        }
        const bool back = f->count >= 2 && joins_forward(before(i));
        std::size_t next_at = 0;
        const unsigned next = after(i, &next_at);
        if (cp == kLam && lam_alef(next)) {
            out.push_back(lam_alef(next) + (back ? 1 : 0));
            skip[next_at] = true;
            continue;
        }
        const bool fwd = f->count == 4 && joins_back(next);
        const unsigned form = back && fwd ? 3 : back ? 1 : fwd ? 2 : 0;
        out.push_back(f->first + form);
    }
    return out;
}

}  // namespace

int cp_cells(unsigned cp) {
    if (in(kZero, cp)) return 0;
    return in(kWide, cp) ? 2 : 1;
}

bool cp_rtl(unsigned cp) {
    return (cp >= 0x0590 && cp <= 0x08FF) || (cp >= 0xFB1D && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFE);
}

std::vector<unsigned> visual_order(const std::vector<unsigned>& logical) {
    bool any = false;
    for (unsigned cp : logical) any = any || cp_rtl(cp);
    if (!any) return logical;
    std::vector<unsigned> v = shape_arabic(logical);
    const std::size_t n = v.size();
    for (std::size_t i = 0; i < n;) {
        if (!cp_rtl(v[i])) {
            ++i;
            continue;
        }
        // The run goes on over spaces to the last right-to-left letter.
        std::size_t last = i;
        for (std::size_t j = i; j < n && (cp_rtl(v[j]) || v[j] == ' '); ++j)
            if (cp_rtl(v[j])) last = j;
        std::reverse(v.begin() + static_cast<long>(i), v.begin() + static_cast<long>(last) + 1);
        i = last + 1;
    }
    return v;
}

}  // namespace vx
