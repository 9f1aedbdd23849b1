/*
 * Checks how text is measured, wrapped, aligned, cached and stored, working from real font files
 * rather than fixed pixel values. Most tests share one loaded face: a label goes through Layout to
 * become glyph quads, and the tests compare the quads' edges with the label's rect or with a
 * second layout. The cache test uses fresh layouts as its reference and counts how often the cache
 * had to lay out again. The baked tests load a face, write it to bytes and read those back,
 * expecting exact equality with the source. The last tests feed in damaged or absent files and
 * check both the error text and the state left behind.
 */
#include "render/text.h"
#include "render/text_layout_cache.h"
#include "support/run_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

using render::HAlign;
using render::Text;
using render::UiItem;
using render::VAlign;

namespace {

class TextTest : public ::testing::Test {
protected:
    // gtest runs this once before the first test of the suite, so the font file is read a single
    // time. The tests share the result and must leave it unchanged, or their outcome would depend
    // on the order they run in.
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(font.LoadFile(Text::kDefaultFontPath, &error)) << error;
    }
    static Text font;

    struct Box {
        // Starts inside out, so the first quad replaces all four edges. With no quads, x0 stays
        // above x1, which a caller can test for.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    };
    static Box Bounds(const UiItem& item) {
        std::vector<render::GlyphQuad> quads;
        font.Layout(item, quads);
        Box b;
        for (const auto& q : quads) {
            b.x0 = std::min(b.x0, q.x0), b.y0 = std::min(b.y0, q.y0);
            b.x1 = std::max(b.x1, q.x1), b.y1 = std::max(b.y1, q.y1);
        }
        return b;
    }
};
// A static data member that is not inline needs this one definition outside the class to link.
Text TextTest::font;

TEST_F(TextTest, WidthFollowsTheFontMetrics) {
    EXPECT_EQ(font.Width("", 30), 0);
    float w = font.Width("Score 120", 30);
    // The text has nine characters, so the limits of 90 and 270 mean an average advance between a
    // third of the font size and the whole of it.
    EXPECT_GT(w, 30 * 3);
    EXPECT_LT(w, 30 * 9);
    EXPECT_NEAR(font.Width("Score 120", 60), 2 * w, 1e-3f);   // linear in the size
    EXPECT_GT(font.Width("WWW", 30), font.Width("iii", 30));  // proportional, not fixed
    // The widest line counts, not the sum.
    EXPECT_FLOAT_EQ(font.Width("ab\nabcdef\nabc", 30), font.Width("abcdef", 30));
    // Characters outside the atlas measure as the '?' that stands in for them.
    EXPECT_FLOAT_EQ(font.Width("\xE2\x82\xAC", 30), font.Width("?", 30));  // U+20AC
    EXPECT_FLOAT_EQ(font.Width("\xC3\xA9", 30), font.Width("\xC3\xA9", 30));
    EXPECT_NE(font.Width("\xC3\xA9", 30), font.Width("?", 30));    // Latin-1 é has its own glyph
    EXPECT_FLOAT_EQ(font.Width("\xC3", 30), font.Width("?", 30));  // truncated UTF-8
}

TEST_F(TextTest, SharedFontBacksTextWidth) {
    EXPECT_FLOAT_EQ(render::TextWidth("Best: 42", 24), font.Width("Best: 42", 24));
}

TEST_F(TextTest, WrapsAtSpacesToFitTheWidth) {
    const float size = 20;
    // One unit to spare keeps rounding from pushing the third word over the limit, yet it is far
    // too little to let a fourth word in.
    float limit = font.Width("tap to start", size) + 1;
    auto lines = font.Lines("tap to start the run now", size, limit);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "tap to start");
    for (const auto& l : lines) EXPECT_LE(font.Width(l, size), limit);
    // A word wider than the rect keeps a line of its own instead of vanishing.
    auto narrow = font.Lines("a extraordinarily b", size, font.Width("a", size) * 2);
    // The limit is two "a" wide. The long word cannot join the first "a", and having overrun the
    // limit itself it leaves no room for "b", hence three lines.
    EXPECT_EQ(narrow, (std::vector<std::string>{"a", "extraordinarily", "b"}));
    // Explicit breaks always split; no width limit means no wrapping.
    EXPECT_EQ(font.Lines("one two\nthree", size, 0), (std::vector<std::string>{"one two", "three"}));
}

TEST_F(TextTest, LayoutHonoursAlignmentInsideTheRect) {
    // The rect runs from x 100 to 400 and from y 200 to 280. The expected values below follow from
    // that: centre 250 across and 240 up, right edge 400, top edge 280.
    UiItem base = UiItem::Label("Go", 100, 200, 300, 80, 40, {1, 1, 1, 1});
    struct Case {
        HAlign h;
        VAlign v;
    };
    for (Case c : {Case{HAlign::Left, VAlign::Top}, Case{HAlign::Center, VAlign::Middle},
                   Case{HAlign::Right, VAlign::Bottom}}) {
        UiItem item = base;
        item.hAlign = c.h;
        item.vAlign = c.v;
        Box b = Bounds(item);
        // Fails here if the layout gave no quads, before the edge checks run on the starting
        // values of the box.
        ASSERT_LT(b.x0, b.x1);
        const float slack = 6;  // side bearings and distance-field padding
        switch (c.h) {
            case HAlign::Left:
                EXPECT_NEAR(b.x0, 100, slack);
                break;
            case HAlign::Center:
                EXPECT_NEAR((b.x0 + b.x1) / 2, 250, slack);
                break;
            case HAlign::Right:
                EXPECT_NEAR(b.x1, 400, slack);
                break;
        }
        switch (c.v) {
            case VAlign::Top:
                EXPECT_NEAR(b.y1, 280, 8);
                break;
            case VAlign::Middle:
                EXPECT_NEAR((b.y0 + b.y1) / 2, 240, 8);
                break;
            case VAlign::Bottom:
                // "Go" has no descender, so its ink ends at the baseline, which the descent sets
                // off from the rect's bottom edge at 200.
                EXPECT_NEAR(b.y0, 200 - font.Descent(40), 8);
                break;
        }
        EXPECT_GT(b.y0, 190);  // stays inside the rect's height (canvas y grows upwards)
        EXPECT_LT(b.y1, 290);
    }
}

TEST_F(TextTest, LinesStackDownwards) {
    UiItem one = UiItem::Label("A", 0, 0, 200, 200, 30, {1, 1, 1, 1});
    UiItem two = UiItem::Label("A\nA", 0, 0, 200, 200, 30, {1, 1, 1, 1});
    std::vector<render::GlyphQuad> q;
    font.Layout(two, q);
    // The line break itself yields no quad, so q[0] is the upper "A" and q[1] the lower one.
    ASSERT_EQ(q.size(), 2u);
    EXPECT_NEAR(q[0].y0 - q[1].y0, font.LineHeight(30), 1e-3f);
    // Adding a second line must not move the first, which holds only while the block is anchored
    // at its top.
    EXPECT_FLOAT_EQ(Bounds(one).y1, q[0].y1);
}

TEST_F(TextTest, AtlasHoldsGlyphsAndASolidBlock) {
    const auto& atlas = font.Atlas();
    ASSERT_EQ(atlas.size(), size_t(font.AtlasWidth()) * font.AtlasHeight());
    // SolidU and SolidV are fractions of the atlas, scaled here to a pixel column and row. The
    // atlas is stored row by row, one byte a pixel: in one 512 wide, column 3 of row 2 would be
    // index 2 * 512 + 3 = 1027.
    int u = static_cast<int>(font.SolidU() * font.AtlasWidth());
    int v = static_cast<int>(font.SolidV() * font.AtlasHeight());
    EXPECT_EQ(atlas[v * font.AtlasWidth() + u], 255);
    size_t inked = std::count_if(atlas.begin(), atlas.end(), [](uint8_t p) { return p > Text::kOnEdge; });
    EXPECT_GT(inked, 2000u);
}

TEST_F(TextTest, LabelsAreLaidOutAgainOnlyWhenTheyChange) {
    render::TextLayoutCache cache;
    UiItem score = UiItem::Label("Score 120", 10, 900, 300, 60, 40, {1, 1, 1, 1});
    UiItem title = UiItem::Label("Trilane", 0, 0, 540, 100, 64, {1, 1, 1, 1}, HAlign::Center, VAlign::Middle);
    auto fresh = [](const UiItem& item) {
        std::vector<render::GlyphQuad> quads;
        font.Layout(item, quads);
        return quads;
    };
    // Exact float comparison is right here, as equal input goes through the same layout code. The
    // sizes are compared first because std::equal reads as many quads from b as a holds.
    auto same = [](const std::vector<render::GlyphQuad>& a, const std::vector<render::GlyphQuad>& b) {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](const auto& p, const auto& q) {
                   return p.x0 == q.x0 && p.y0 == q.y0 && p.x1 == q.x1 && p.y1 == q.y1 && p.u0 == q.u0 &&
                          p.v0 == q.v0 && p.u1 == q.u1 && p.v1 == q.v1;
               });
    };
    // Each label keeps its own slot, 0 or 1. Three frames make six lookups, of which only the two
    // in the first frame may lay out.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_TRUE(same(cache.Glyphs(0, score, font), fresh(score)));
        EXPECT_TRUE(same(cache.Glyphs(1, title, font), fresh(title)));
    }
    EXPECT_EQ(cache.layouts(), 2) << "a steady screen lays out nothing after its first frame";

    struct Change {
        const char* what;
        void (*apply)(UiItem&);
    };
    // The changes pile up on the same label instead of starting afresh, so each lookup differs
    // from the one before it in a single field. After the third, the label reads "Score 121" at y
    // 899 in size 30.
    const Change changes[] = {
        {"text", [](UiItem& u) { u.text = "Score 121"; }},
        {"place", [](UiItem& u) { u.y -= 1; }},
        {"size", [](UiItem& u) { u.fontSize = 30; }},
        {"rect", [](UiItem& u) { u.width = 100; }},
        {"alignment", [](UiItem& u) { u.hAlign = HAlign::Right; }},
        {"wrapping", [](UiItem& u) { u.wrap = true; }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        long before = cache.layouts();
        c.apply(score);
        EXPECT_TRUE(same(cache.Glyphs(0, score, font), fresh(score)));
        EXPECT_EQ(cache.layouts(), before + 1);
    }
    // Slot 1 last held the title, so the colour is the only difference the cache can see.
    UiItem recoloured = title;
    recoloured.colour = {1, 0, 0, 0.5f};
    long before = cache.layouts();
    cache.Glyphs(1, recoloured, font);
    EXPECT_EQ(cache.layouts(), before) << "a colour is not a layout";
}

// The page's faces are baked at build time: read back, a baked file measures, lays out and draws
// exactly as the TrueType face it came from, in both faces.
TEST(TextBakedTest, ABakedFaceIsTheFaceItCameFrom) {
    for (const char* path : {Text::kDefaultFontPath, Text::kDisplayFontPath}) {
        SCOPED_TRACE(path);
        Text face, baked;
        std::string error;
        ASSERT_TRUE(face.LoadFile(path, &error)) << error;
        ASSERT_TRUE(baked.LoadMemory(face.WriteBaked(), "baked", &error)) << error;
        EXPECT_EQ(baked.Atlas(), face.Atlas());
        EXPECT_EQ(baked.AtlasHeight(), face.AtlasHeight());
        for (const char* text :
             {"AVATAR Tokyo, 1 234 m", "T\xC3\xA9l\xC3\xA9phone \xC2\xBF?\nWo", "\xE2\x82\xAC"}) {
            EXPECT_EQ(baked.Width(text, 27), face.Width(text, 27)) << text;
            UiItem item =
                UiItem::Label(text, 10, 20, 120, 300, 33, {1, 1, 1, 1}, HAlign::Center, VAlign::Middle);
            // The rect is only 120 wide at font size 33, so line breaking, which depends on the
            // measured widths, is compared too.
            item.wrap = true;
            std::vector<render::GlyphQuad> a, b;
            face.Layout(item, a);
            baked.Layout(item, b);
            ASSERT_EQ(a.size(), b.size());
            for (size_t i = 0; i < a.size(); ++i)
                EXPECT_TRUE(a[i].x0 == b[i].x0 && a[i].y1 == b[i].y1 && a[i].u0 == b[i].u0 &&
                            a[i].v1 == b[i].v1);
        }
        EXPECT_EQ(baked.LineHeight(31), face.LineHeight(31));
        // A face read from baked bytes can be baked again, and must give the same bytes.
        EXPECT_EQ(baked.WriteBaked(), face.WriteBaked());
    }
}

// The page's faces keep only the characters the game writes: those measure and lay out as the
// whole face does (kerning included), anything else as '?', baked or not, in a smaller atlas.
TEST(TextBakedTest, ASubsetFaceDrawsItsCharactersAsTheWholeFaceAndTheRestAsQuestionMarks) {
    for (const char* path : {Text::kDefaultFontPath, Text::kDisplayFontPath}) {
        SCOPED_TRACE(path);
        Text whole, subset, baked;
        std::string error;
        ASSERT_TRUE(whole.LoadFile(path, &error)) << error;
        ASSERT_TRUE(subset.LoadFile(path, &error)) << error;
        // This has to come before WriteBaked below, so that the baked copy holds the reduced set.
        subset.Subset("AVTaoky 1234m,\n");
        // The set comes back in code order without duplicates. The line break is dropped, and '?'
        // is added although it was not asked for, since it is what other characters are drawn as.
        EXPECT_EQ(subset.Characters(), " ,1234?ATVakmoy");
        ASSERT_TRUE(baked.LoadMemory(subset.WriteBaked(), "baked", &error)) << error;
        EXPECT_LT(subset.AtlasHeight() * subset.AtlasWidth(), whole.AtlasHeight() * whole.AtlasWidth());
        struct Case {
            const char* text;
            const char* drawnAs;
        };
        // 'R' is not in the set and turns into '?'. In the second case each two-byte é becomes one
        // '?', not two, and the line break still splits the text although it is not a kept
        // character.
        const Case cases[] = {{"AVATAR Tokyo, 1 234 m", "AVATA? Tokyo, 1 234 m"},
                              {"Wo T\xC3\xA9l\xC3\xA9phone\nAV", "?o T?????o??\nAV"}};
        for (const Case& c : cases) {
            for (const Text* face : {&subset, &baked}) {
                EXPECT_EQ(face->Width(c.text, 27), whole.Width(c.drawnAs, 27)) << c.text;
                UiItem item =
                    UiItem::Label(c.text, 10, 20, 400, 300, 33, {1, 1, 1, 1}, HAlign::Left, VAlign::Top);
                UiItem expected = item;
                expected.text = c.drawnAs;
                std::vector<render::GlyphQuad> a, b;
                face->Layout(item, a);
                whole.Layout(expected, b);
                ASSERT_EQ(a.size(), b.size()) << c.text;
                // Only positions are compared: the smaller atlas places its glyphs elsewhere, so
                // texture coordinates may differ from the whole face's.
                for (size_t i = 0; i < a.size(); ++i)
                    EXPECT_TRUE(a[i].x0 == b[i].x0 && a[i].x1 == b[i].x1 && a[i].y0 == b[i].y0 &&
                                a[i].y1 == b[i].y1)
                        << c.text << " glyph " << i;
            }
        }
        EXPECT_EQ(baked.Atlas(), subset.Atlas());
        EXPECT_EQ(baked.WriteBaked(), subset.WriteBaked());
    }
}

TEST(TextBakedTest, ADamagedBakedFileIsRefusedByNameAndKeepsTheFace) {
    Text face;
    std::string error;
    ASSERT_TRUE(face.LoadFile(Text::kDefaultFontPath, &error)) << error;
    const std::vector<unsigned char> good = face.WriteBaked();
    // Measured before the failed loads, to show afterwards that none of them disturbed the face.
    const float width = face.Width("Trilane", 20);
    struct Case {
        // Must appear in the loader's message, so rewording that message means changing this too.
        const char* what;
        std::vector<unsigned char> bytes;
    };
    const std::vector<unsigned char> wrongAtlas(good.begin(), good.end() - 1);
    // The second glyph (after the magic, four metrics, the slot count and the first glyph's 18
    // bytes) claims the first one's character.
    std::vector<unsigned char> twice = good;
    // The first glyph starts at byte 30 and the second at 30 + 18 = 48; the first two bytes of
    // each hold its character.
    twice.at(48) = good.at(30);
    twice.at(49) = good.at(31);
    const Case cases[] = {
        {"cut short", std::vector<unsigned char>(good.begin(), good.begin() + 200)},
        {"the atlas", wrongAtlas},
        {"given twice", twice},
    };
    for (const Case& c : cases) {
        // Without this, a message left by the previous case could satisfy the checks below.
        error.clear();
        EXPECT_FALSE(face.LoadMemory(c.bytes, "fonts/DejaVuSans.font", &error));
        EXPECT_NE(error.find("fonts/DejaVuSans.font"), std::string::npos) << error;
        EXPECT_NE(error.find(c.what), std::string::npos) << error;
        EXPECT_EQ(face.Width("Trilane", 20), width) << "the loaded face stays";
    }
}

TEST(TextLoadTest, BadFontFilesAreReportedByName) {
    // Stays without a font throughout, as both loads fail. The last check then relies on the
    // fallback advance of half the font size: four characters at size 10 measure 4 * 5 = 20.
    Text t;
    std::string error;
    EXPECT_FALSE(t.LoadFile("/nonexistent/font.ttf", &error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos) << error;
    EXPECT_FALSE(t.Loaded());

    testsupport::TempDir scratch;  // a folder of its own: several test runs may share /tmp
    std::string path = scratch.File("damaged_font.ttf");
    {
        // The enclosing block closes the stream, so the words are on disk before LoadFile opens
        // the path.
        std::ofstream out(path, std::ios::binary);
        out << "this is not a font at all, just some words";
    }
    error.clear();
    EXPECT_FALSE(t.LoadFile(path, &error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find("not a TrueType font"), std::string::npos) << error;
    std::remove(path.c_str());
    // An unloaded font still measures, with a fixed advance, so layout never divides by zero.
    EXPECT_FLOAT_EQ(t.Width("abcd", 10), 20);
}

}  // namespace
