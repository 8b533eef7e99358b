// The software card renderers as pure functions.
#include <gtest/gtest.h>  // before Xlib: its macros clash with gtest

#include "vx_cards.h"
#include "vx_theme.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

// Checks the card renderer's pixels, the key hash and the plan for compositing a card without
// reading all of it back. One builder supplies every rendered card with the same colours,
// one-pixel border and shadow geometry, so tests vary only size, radius and shadow strength unless
// they edit the result. Rendered images are row-major words that include a margin around the card,
// so tests add card_margin to card coordinates before looking up a pixel. Expected values come
// from three sources: a slow per-pixel reference, arithmetic worked out in the test, and committed
// words with a digest.
xf::CardParams spec_of(int w, int h, int radius, double shadow_alpha) {
    xf::CardParams s;
    s.width = w;
    s.height = h;
    s.radius = radius;
    s.border_width = 1;
    s.shadow_dy = 6;
    s.shadow_blur = 16;
    s.shadow_alpha = shadow_alpha;
    s.top = {200, 120, 40};
    s.bottom = {100, 60, 20};
    s.border = {0, 0, 255};
    s.background = {13, 17, 23};
    return s;
}

// Does no bounds check, so callers must confirm the image size or stay inside W and H. Casting j
// first makes the index arithmetic size_t rather than int.
std::uint32_t at(const std::vector<std::uint32_t>& img, int W, int i, int j) {
    return img[static_cast<size_t>(j) * W + i];
}

// The per-pixel rule written out plainly, with no fast path and no
// precomputation, to check the renderer against.
std::uint32_t reference_rgba(const xf::CardParams& s, int i, int j) {
    // From here x and y are card coordinates: (0, 0) is the card's top-left pixel and margin
    // pixels are negative or past the size.
    const int m = xf::card_margin(s);
    const double x = i - m, y = j - m, w = s.width, h = s.height, r = s.radius;
    // The height test keeps a one-row card from dividing by zero. The clamp gives margin rows the
    // nearest end colour, which partly covered edge pixels could need.
    const double t = s.height < 2 ? 0 : std::min(1.0, std::max(0.0, y / (h - 1)));
    // The row colour is rounded here, before the border is mixed in, and the mix is rounded again.
    // The tests compare exact words, so merging the two roundings could shift a channel by one.
    double col[3] = {double(std::lround(s.top.r + (s.bottom.r - s.top.r) * t)),
                     double(std::lround(s.top.g + (s.bottom.g - s.top.g) * t)),
                     double(std::lround(s.top.b + (s.bottom.b - s.top.b) * t))};
    // Signed distance from a pixel centre to the rounded outline: negative inside, positive
    // outside. It takes the row as an argument so that the shadow can reuse the same shape.
    auto sdf = [&](double yy) {
        const double qx = std::fabs(x + 0.5 - w / 2) - (w / 2 - r);
        const double qy = std::fabs(yy + 0.5 - h / 2) - (h / 2 - r);
        return std::sqrt(std::pow(std::max(qx, 0.0), 2) + std::pow(std::max(qy, 0.0), 2)) +
               std::min(std::max(qx, qy), 0.0) - r;
    };
    const double d = sdf(y);
    double S = 0;
    if (s.shadow_alpha > 0) {
        // The shadow is the card's shape moved by shadow_dy, hence the lookup that many rows
        // higher. The value u goes from 0 at half the blur outside the outline to 1 at half the
        // blur inside, and the next line smooths it. The max avoids dividing by a zero blur.
        const double u = 0.5 - sdf(y - s.shadow_dy) / std::max(s.shadow_blur, 1);
        S = s.shadow_alpha * (u >= 1 ? 1 : (u > 0 ? u * u * (3 - 2 * u) : 0));
    }
    // Coverage is one half for a centre exactly on the outline and full from half a pixel inside.
    // It has no lower clamp because the test below sends zero and negative values to the
    // shadow-only path.
    const double c = std::min(0.5 - d, 1.0);
    if (c > 0) {
        // The card is laid over a black shadow. Black adds nothing to the colour, so the colour
        // below is only scaled by c / A to give a word that is not premultiplied by alpha.
        const double A = S * (1 - c) + c;
        if (A <= 0) return 0;
        const int b = s.border_width;
        // Testing b first also protects the division by b. The border is a ramp, not a solid band:
        // with b = 3 the first three rows of a straight edge have d = -0.5, -1.5 and -2.5, so f is
        // about 0.83, 0.5 and 0.17.
        if (b > 0 && d > -b) {
            const double f = std::min(1.0, std::max(0.0, (d + b) / b));
            const double bc[3] = {double(s.border.r), double(s.border.g), double(s.border.b)};
            for (int k = 0; k < 3; ++k) col[k] = double(std::lround(col[k] + (bc[k] - col[k]) * f));
        }
        std::uint32_t px = std::uint32_t(std::lround(255 * A)) << 24;
        for (int k = 0; k < 3; ++k) px |= std::uint32_t(std::lround(col[k] * c / A)) << (16 - 8 * k);
        return px;
    }
    if (S > 0) return std::uint32_t(std::lround(255 * S)) << 24;
    return 0;
}

TEST(RenderCardRgba, Margins) {
    int W = 0, H = 0;
    // W and H are outputs that each call overwrites. Without a shadow the margin is 2 on each
    // side, so 120 becomes 124; with one it is 24, giving 168.
    auto img = xf::render_card_rgba(spec_of(120, 34, 8, 0.0), W, H);
    EXPECT_EQ(W, 124);
    EXPECT_EQ(H, 38);
    EXPECT_EQ(img.size(), 124u * 38u);
    const xf::Design d;  // the defaults with shadow weight 1.0
    xf::CardParams s = spec_of(120, 34, 8, 1.0 * d.shadow_strength);
    EXPECT_EQ(xf::card_margin(s), 24);
    img = xf::render_card_rgba(s, W, H);
    EXPECT_EQ(W, 168);
    EXPECT_EQ(H, 82);
    s.shadow_dy = -6;  // the offset counts by its size
    EXPECT_EQ(xf::card_margin(s), 24);
}

TEST(RenderCardRgba, StraightTopEdgeRows) {
    // Both strengths must give the same card rows, because at full coverage the shadow's share, S
    // * (1 - c), is zero.
    for (double alpha : {0.0, 0.45}) {
        const xf::CardParams s = spec_of(60, 30, 8, alpha);
        int W = 0, H = 0;
        const auto img = xf::render_card_rgba(s, W, H);
        // The middle column is far from the 8-pixel corners, so only the vertical distance counts.
        // In the first row d = -0.5, which gives c = 1 and f = 0.5: red 200 to 100, green 120 to
        // 60, blue 40 to 147.5, rounded to 148.
        const int m = xf::card_margin(s), i = m + 30;
        // First row: fully covered, an even mix of row colour (top) and border.
        EXPECT_EQ(at(img, W, i, m), 0xFF000000u | (100u << 16) | (60u << 8) | 148u) << alpha;
        // Second row: the plain row colour.
        const double t = 1.0 / 29;
        // The gradient is divided by height - 1 so that the last row reaches the bottom colour
        // exactly. Here the row comes to 197, 118, 39. Its d is -1.5, beyond the one-pixel border.
        const std::uint32_t row1 = 0xFF000000u | (std::uint32_t(std::lround(200 - 100 * t)) << 16) |
                                   (std::uint32_t(std::lround(120 - 60 * t)) << 8) |
                                   std::uint32_t(std::lround(40 - 20 * t));
        EXPECT_EQ(at(img, W, i, m + 1), row1) << alpha;
        // Row above the card: no coverage, only (black) shadow.
        const std::uint32_t above = at(img, W, i, m - 1);
        EXPECT_EQ(above & 0xFFFFFFu, 0u);
        if (alpha == 0) EXPECT_EQ(above, 0u);
        else EXPECT_GT(above >> 24, 0u);
    }
}

TEST(RenderCardRgba, MatchesPlainRuleEverywhere) {
    // The shapes include the edge cases: square corners, a radius of half the side that makes a
    // full circle, and a single pixel, where the gradient has no second row.
    const xf::CardParams cases[] = {
        spec_of(120, 34, 8, 0.45), spec_of(720, 316, 18, 0.18), spec_of(3, 3, 1, 0.0),
        spec_of(40, 20, 0, 0.45), spec_of(50, 50, 25, 0.3), spec_of(1, 1, 0, 0.45),
    };
    // Copied by value so that the border width can be changed for each run.
    for (xf::CardParams s : cases) {
        for (int bw : {0, 1, 3}) {
            s.border_width = bw;
            int W = 0, H = 0;
            const auto img = xf::render_card_rgba(s, W, H);
            ASSERT_EQ(img.size(), size_t(W) * H);
            // Counts every mismatch but prints only the first three, so a broken renderer does not
            // flood the log.
            int bad = 0;
            for (int j = 0; j < H; ++j)
                for (int i = 0; i < W; ++i)
                    if (at(img, W, i, j) != reference_rgba(s, i, j) && bad++ < 3)
                        ADD_FAILURE() << s.width << "x" << s.height << " b" << bw << " at " << i << "," << j
                                      << std::hex << " got " << at(img, W, i, j) << " want "
                                      << reference_rgba(s, i, j);
            EXPECT_EQ(bad, 0);
        }
    }
}

TEST(RenderCardRgba, ShadowBelowCardFadesOut) {
    const xf::CardParams s = spec_of(80, 30, 8, 0.45);
    int W = 0, H = 0;
    const auto img = xf::render_card_rgba(s, W, H);
    const int m = xf::card_margin(s), i = m + 40;
    // Starts above any 8-bit alpha, so the first row always passes the comparison.
    unsigned prev = 256;
    for (int j = m + s.height; j < H; ++j) {
        const std::uint32_t px = at(img, W, i, j);
        EXPECT_EQ(px & 0xFFFFFFu, 0u) << j;  // black
        EXPECT_LE(px >> 24, prev) << j;
        prev = px >> 24;
    }
    // Worked out: this row's centre is 5.5 pixels inside the shifted outline, so u is about 0.84,
    // S about 0.42 and alpha 107.
    EXPECT_GT(at(img, W, i, m + s.height) >> 24, 90u);  // right under the card: dark
    EXPECT_LT(at(img, W, i, H - 1) >> 24, 8u);          // the margin's last row: nearly gone
    // The shadow is offset downward: less of it above the card than below.
    EXPECT_LT(at(img, W, i, m - 3) >> 24, at(img, W, i, m + s.height + 2) >> 24);
}

TEST(RenderCard, OpaqueOverBackground) {
    const xf::CardParams s = spec_of(60, 30, 8, 0.45);
    int W = 0, H = 0;
    const auto img = xf::render_card(s, W, H);
    const auto rgba = xf::render_card_rgba(s, W, H);
    ASSERT_EQ(img.size(), rgba.size());
    // The opaque renderer leaves the top byte zero, unlike the RGBA one, so the comparison below
    // masks the alpha off.
    for (size_t k = 0; k < img.size(); ++k) EXPECT_EQ(img[k] >> 24, 0u);
    // Fully covered pixels show the card colour, whatever the shadow.
    const int m = xf::card_margin(s);
    EXPECT_EQ(at(img, W, m + 30, m + 15), at(rgba, W, m + 30, m + 15) & 0xFFFFFFu);
    // The far corner of the margin is the bare background.
    EXPECT_EQ(at(img, W, 0, 0), (13u << 16) | (17u << 8) | 23u);
    // Under the card, the background darkened by the shadow.
    const double S = (at(rgba, W, m + 30, m + 32) >> 24) / 255.0;
    const std::uint32_t under = at(img, W, m + 30, m + 32);
    EXPECT_NEAR(double((under >> 16) & 255), 13 - 13 * S, 1.0);
    EXPECT_NEAR(double(under & 255), 23 - 23 * S, 1.0);
    EXPECT_LT(under & 255, 23u);
}

TEST(CardKeyHash, MixesFieldsInOrder) {
    const xf::CardParams s = spec_of(120, 34, 8, 0.45);
    std::uint64_t h = 0x14650fb0739d0383ULL;
    // Multiplying after each xor makes the result depend on order, so the calls below must follow
    // the hash's own field order.
    auto mix = [&](std::uint64_t v) { h = (h ^ v) * 0x100000001b3ULL; };
    // Width, height, radius, border width, shadow offset and blur. Going through int64_t
    // sign-extends negative values before they become unsigned.
    for (int v : {120, 34, 8, 1, 6, 16}) mix(std::uint64_t(std::int64_t(v)));
    mix(std::hash<double>{}(0.45));
    mix((200 << 16) | (120 << 8) | 40);
    mix((100 << 16) | (60 << 8) | 20);
    // The border colour {0, 0, 255} packed like the others, between the bottom colour and the
    // background.
    mix(255);
    mix((13 << 16) | (17 << 8) | 23);
    EXPECT_EQ(xf::CardKeyHash{}(s), std::size_t(h));

    xf::CardParams neg = s;
    neg.shadow_dy = -6;  // sign-extended
    EXPECT_NE(xf::CardKeyHash{}(neg), xf::CardKeyHash{}(s));
    // The two zeros compare equal, so their hashes must match too, or a hashed container could
    // miss an existing entry.
    xf::CardParams z1 = s, z2 = s;
    z1.shadow_alpha = 0.0;
    z2.shadow_alpha = -0.0;
    EXPECT_TRUE(z1 == z2);
    EXPECT_EQ(xf::CardKeyHash{}(z1), xf::CardKeyHash{}(z2));
    xf::CardParams other = s;
    other.background.b = 24;
    EXPECT_FALSE(other == s);
}

// The renderers' words for a few cards, committed: every build on every CPU
// must produce exactly these. A machine whose floating point or math library
// answers differently fails here, with the pixel named, rather than in a
// screenshot comparison between the two builds.
std::uint64_t fnv1a(const std::vector<std::uint32_t>& words) {
    // Bytes are taken by shifting, lowest first, rather than from memory, so the digest is the
    // same on little-endian and big-endian machines.
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (std::uint32_t w : words)
        for (int k = 0; k < 4; ++k) h = (h ^ ((w >> (8 * k)) & 255u)) * 0x100000001b3ULL;
    return h;
}

TEST(CardPixels, EveryBuildRendersTheCommittedWords) {
    // Positions are in the whole image, margin included. The samples name a wrong pixel, while the
    // digest catches a change in any other word.
    struct Sample { int i, j; std::uint32_t want; };
    struct Case {
        const char* what;
        int w, h, radius;
        double shadow;
        bool opaque;
        std::uint64_t digest;
        std::vector<Sample> samples;
    };
    // A sample can be checked by hand: in the first case (114, 40) is card row 16 after the margin
    // of 24, so t = 16 / 31 and the colour is 148, 89, 30, or 0x94591e. Any intended change to the
    // rendering needs new samples and digests together.
    const Case cases[] = {
        {"field, light shadow", 180, 32, 8, 0.225, false, 0x457d12d381216eb1ULL,
         {{23, 23, 0x00000000u},
          {24, 24, 0x00000000u},
          {25, 24, 0x01000000u},
          {26, 25, 0x03000000u},
          {32, 24, 0xff643c94u},
          {114, 25, 0xffc57627u},
          {22, 40, 0x15000000u},
          {114, 58, 0x2e000000u},
          {114, 65, 0x0b000000u},
          {203, 55, 0x1f000000u},
          {204, 56, 0x18000000u},
          {114, 40, 0xff94591eu}}},
        {"button, full shadow", 40, 24, 8, 0.45, false, 0xdfc2d48dff95ff59ULL,
         {{23, 23, 0x00000000u},
          {24, 24, 0x00000000u},
          {25, 24, 0x01000000u},
          {26, 25, 0x07000000u},
          {32, 24, 0xff643c94u},
          {44, 25, 0xffc47527u},
          {22, 36, 0x28000000u},
          {44, 50, 0x5d000000u},
          {44, 57, 0x16000000u},
          {63, 47, 0x3d000000u},
          {64, 48, 0x30000000u},
          {44, 36, 0xff94591eu}}},
        {"opaque over background", 30, 20, 6, 0.3, true, 0xdb35c76fd2742addULL,
         {{23, 23, 0x000d1117u},
          {24, 24, 0x000d1117u},
          {25, 24, 0x000d1117u},
          {26, 25, 0x00311f9cu},
          {30, 24, 0x00643c94u},
          {39, 25, 0x00c37527u},
          {22, 34, 0x000c0f15u},
          {39, 46, 0x000a0d11u},
          {39, 53, 0x000c1016u},
          {53, 43, 0x000b0e13u},
          {54, 44, 0x000b0f14u},
          {39, 34, 0x0093581du}}},
        {"no shadow, tiny", 5, 4, 3, 0.0, false, 0x495b01a35338605eULL,
         {{1, 1, 0x00000000u},
          {2, 2, 0x00000000u},
          {3, 2, 0x95110aedu},
          {4, 3, 0xffa76421u},
          {5, 2, 0x95110aedu},
          {4, 3, 0xffa76421u},
          {0, 4, 0x00000000u},
          {6, 5, 0x00000000u},
          {7, 6, 0x00000000u},
          {4, 4, 0xff85501bu}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const xf::CardParams s = spec_of(c.w, c.h, c.radius, c.shadow);
        int W = 0, H = 0;
        const std::vector<std::uint32_t> img = c.opaque ? xf::render_card(s, W, H) : xf::render_card_rgba(s, W, H);
        // Stops before the samples are read, since their positions hold only for this size and
        // margin.
        ASSERT_EQ(W, c.w + 2 * xf::card_margin(s));
        ASSERT_EQ(H, c.h + 2 * xf::card_margin(s));
        for (const Sample& p : c.samples) {
            EXPECT_EQ(at(img, W, p.i, p.j), p.want) << "word at " << p.i << "," << p.j;
        }
        EXPECT_EQ(fnv1a(img), c.digest) << "digest of all " << img.size() << " words";
    }
}

}  // namespace

// The composite plan may skip reading back only what cannot depend on the
// background: transparent words outside the visible box, opaque words in
// the core. The fills must reproduce the core word for word.
TEST(PlanCardComposite, CoreIsOpaqueAndFillsTileIt) {
    struct Case { int w, h, radius; double shadow; };
    const Case cases[] = {
        {120, 34, 8, 0.9},   // button
        {720, 316, 18, 0.45},// report view
        {60, 30, 0, 0.0},    // square corners, no shadow
        {3, 3, 1, 0.0},      // smallest card
        {200, 4, 2, 0.9},    // short: no straight middle band
        {5, 90, 2, 0.9},     // narrow
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
        // Rendering fills in the pixels and both sizes, which must all be set before the plan is
        // made from them.
        xf::CachedCard card;
        card.pixels = xf::render_card_rgba(spec_of(c.w, c.h, c.radius, c.shadow), card.width, card.height);
        xf::plan_card_composite(card);
        const int W = card.width, H = card.height;

        // The box starts inside out so that the first visible pixel sets all four sides. The far
        // sides are exclusive, hence the + 1 below.
        int vx0 = W, vy0 = H, vx1 = 0, vy1 = 0;
        for (int j = 0; j < H; ++j)
            for (int i = 0; i < W; ++i)
                if (at(card.pixels, W, i, j) >> 24) {
                    vx0 = std::min(vx0, i);
                    vy0 = std::min(vy0, j);
                    vx1 = std::max(vx1, i + 1);
                    vy1 = std::max(vy1, j + 1);
                }
        EXPECT_EQ(card.vis_x0, vx0);
        EXPECT_EQ(card.vis_y0, vy0);
        EXPECT_EQ(card.vis_x1, vx1);
        EXPECT_EQ(card.vis_y1, vy1);

        // An empty core would let the loops below pass without checking anything.
        ASSERT_LT(card.core_x0, card.core_x1);
        ASSERT_LT(card.core_y0, card.core_y1);
        EXPECT_GE(card.core_x0, card.vis_x0);
        EXPECT_LE(card.core_x1, card.vis_x1);
        EXPECT_GE(card.core_y0, card.vis_y0);
        EXPECT_LE(card.core_y1, card.vis_y1);
        // The whole straight card row through the middle is opaque.
        EXPECT_LE(card.core_x1 - card.core_x0, c.w);
        // Between the corner arcs a middle row is fully covered: at least 120 - 2 * 8 = 104 pixels
        // for the button. With radius 0 both bounds meet at the full card width.
        EXPECT_GE(card.core_x1 - card.core_x0, c.w - 2 * c.radius);

        // Counts how many fills touch each pixel, so that gaps and overlaps both show up as
        // something other than 1.
        std::vector<int> covered(static_cast<size_t>(W) * H, 0);
        for (const xf::CardFill& f : card.core_fills)
            for (int j = f.y; j < f.y + f.h; ++j)
                for (int i = f.x; i < f.x + f.w; ++i) {
                    ASSERT_TRUE(i >= card.core_x0 && i < card.core_x1 && j >= card.core_y0 && j < card.core_y1)
                        << "fill outside the core at " << i << "," << j;
                    ++covered[static_cast<size_t>(j) * W + i];
                    // A fill replaces the rendered words, so its single colour must equal each
                    // pixel it covers.
                    EXPECT_EQ(at(card.pixels, W, i, j) & 0xFFFFFFu, f.rgb) << i << "," << j;
                }
        for (int j = card.core_y0; j < card.core_y1; ++j)
            for (int i = card.core_x0; i < card.core_x1; ++i) {
                EXPECT_EQ(at(card.pixels, W, i, j) >> 24, 255u) << i << "," << j;
                // A plan may have a core but no fills. Then only the core's opacity is checked,
                // not its tiling.
                if (!card.core_fills.empty())
                    EXPECT_EQ(covered[static_cast<size_t>(j) * W + i], 1) << i << "," << j;
            }
    }
}

TEST(PlanCardComposite, FullyTransparentCardHasNoBoxes) {
    xf::CachedCard card;
    card.width = 4;
    card.height = 3;
    // Twelve words match the 4 by 3 size set above. Equal start and end coordinates are how an
    // empty box is recognised below.
    card.pixels.assign(12, 0x00FFFFFFu);  // colour without alpha is invisible
    xf::plan_card_composite(card);
    EXPECT_EQ(card.vis_x1, card.vis_x0);
    EXPECT_EQ(card.core_x1, card.core_x0);
    EXPECT_TRUE(card.core_fills.empty());
}
