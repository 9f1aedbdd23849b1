/*
 * Measures text and lays it out as quads that sample a distance field atlas. A face comes either
 * from a TrueType file, whose metrics are read at once and whose atlas is drawn by Bake on first
 * need, or from a baked file that already carries both. Characters are decoded from UTF-8 to a
 * slot, and the slot indexes the glyph, kerning and code point tables, so these must change
 * together. glyphs_ supplies the advances in font units, baked_ the places in the atlas. Measuring
 * still works without a font, by a fixed width per character, while Layout then adds nothing.
 */
#include "render/text.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wpedantic"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include "stb_truetype.h"
#pragma GCC diagnostic pop

namespace render {

namespace {

// ASCII and Latin-1: enough for every label the game shows; anything else draws as '?'.
constexpr int kAsciiFirst = 32, kAsciiLast = 126, kLatinFirst = 160, kLatinLast = 255;
constexpr int kAtlasWidth = 512;
// Side in pixels of the fully covered square at the atlas' first corner, which SolidU and SolidV
// point into.
constexpr int kSolidBlock = 4;
// The first bytes of a baked font file (a TrueType file starts with 00 01 00 00, "true" or "OTTO").
constexpr unsigned char kBakedMagic[] = {'T', 'L', 'F', 'A', 'T', 'L', 'A', 'S', '3', '\n'};

// Decodes the UTF-8 code point at s[i] and moves i past it; a malformed sequence becomes '?' so a
// bad string still shows something. Works in place: measuring and laying out allocate nothing.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The leading bits tell how many bytes follow; -1 marks a stray continuation byte or an
    // invalid first byte. For C3 A9 extra is 1, C3 & 1F gives 3, and 3 << 6 joined with 29 hex
    // gives code point E9.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    uint32_t cp = extra <= 0 ? c : c & (0x3F >> extra);
    // A sequence cut off by the end of the string fails here, before its missing bytes are read.
    bool ok = extra >= 0 && i + extra < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
        unsigned char d = static_cast<unsigned char>(s[i + k]);
        ok = (d >> 6) == 2;
        cp = (cp << 6) | (d & 0x3F);
    }
    // A bad sequence moves on by one byte, so i still grows and the bytes after it are decoded
    // afresh.
    i += ok ? extra + 1 : 1;
    return ok ? cp : '?';
}

// Calls emit with each line of text (views into it): lines end at '\n', and break at spaces to
// fit maxWidth when it is > 0, as many words as fit; a word wider than that keeps a line of its
// own. width measures a piece of text.
template <class Width, class Emit>
void SplitLines(std::string_view text, float maxWidth, const Width& width, const Emit& emit) {
    // Emits at least once, even for empty text, and a trailing newline yields a last empty line.
    // Layout counts on this when it subtracts one from its line count.
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string_view para =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (maxWidth <= 0 || width(para) <= maxWidth) {
            emit(para);
        } else {
            // A line so far always runs up to the end of the last word taken, so "line, a space and
            // the next word" is the stretch of the paragraph from the line's start to that word's end.
            std::string_view line;
            size_t i = 0;
            while (i <= para.size()) {
                size_t sp = para.find(' ', i);
                size_t wordEnd = sp == std::string_view::npos ? para.size() : sp;
                std::string_view word = para.substr(i, wordEnd - i);
                std::string_view candidate =
                    line.empty() ? word
                                 : para.substr(static_cast<size_t>(line.data() - para.data()),
                                               wordEnd - static_cast<size_t>(line.data() - para.data()));
                // With 10 units a character and a limit of 70, "one two three" grows to "one two"
                // at 70, then 130 is too wide: that line is emitted and "three" starts the next,
                // without the space between them. The empty test keeps an overlong first word from
                // emitting an empty line ahead of it.
                if (!line.empty() && width(candidate) > maxWidth) {
                    emit(line);
                    line = word;
                } else {
                    line = candidate;
                }
                if (sp == std::string_view::npos) break;
                i = sp + 1;
            }
            emit(line);
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
}

}  // namespace

Text::Text() = default;
Text::~Text() = default;

bool Text::LoadFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "font file " + path + ": cannot be opened";
        return false;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return LoadMemory(std::move(bytes), path, error);
}

// Takes either kind of file and lets the magic decide. A font that cannot be parsed returns before
// a member is changed, so a face loaded earlier stays usable.
bool Text::LoadMemory(std::vector<unsigned char> ttf, const std::string& name, std::string* error) {
    if (ttf.size() >= sizeof(kBakedMagic) &&
        std::equal(kBakedMagic, kBakedMagic + sizeof(kBakedMagic), ttf.begin()))
        return LoadBaked(ttf, name, error);
    auto info = std::make_unique<stbtt_fontinfo>();
    // The offset lookup reads the file's header, so anything below 12 bytes is turned away first.
    int offset = ttf.size() >= 12 ? stbtt_GetFontOffsetForIndex(ttf.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(info.get(), ttf.data(), offset)) {
        if (error)
            *error = "font file " + name + ": not a TrueType font (" + std::to_string(ttf.size()) + " bytes)";
        return false;
    }
    data_ = std::move(ttf);
    // stbtt keeps a pointer to the data; moving a vector keeps its buffer, but re-init to be plain.
    stbtt_InitFont(info.get(), data_.data(), offset);
    font_ = std::move(info);

    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(font_.get(), &asc, &desc, &gap);
    ascent_ = static_cast<float>(asc);
    descent_ = static_cast<float>(desc);
    lineGap_ = static_cast<float>(gap);
    // This scale makes ascent minus descent one pixel, so font units * scale * font size are
    // canvas pixels. With ascent 1600 and descent -400 it is 1 / 2000, and an advance of 1000 at
    // size 40 takes 20 pixels.
    unitsPerPixelHeight_ = stbtt_ScaleForPixelHeight(font_.get(), 1.0f);

    codepoints_.clear();
    for (int c = kAsciiFirst; c <= kAsciiLast; ++c) codepoints_.push_back(static_cast<uint32_t>(c));
    for (int c = kLatinFirst; c <= kLatinLast; ++c) codepoints_.push_back(static_cast<uint32_t>(c));
    MapSlots();
    const int slots = SlotCount();
    glyphs_.assign(slots, Glyph{});
    for (int s = 0; s < slots; ++s) {
        Glyph& g = glyphs_[s];
        g.index = stbtt_FindGlyphIndex(font_.get(), static_cast<int>(codepoints_[s]));
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(font_.get(), g.index, &adv, &lsb);
        g.advance = static_cast<float>(adv);
    }
    // A full table, with a row for the left glyph and a column for the right: 95 + 96 = 191 slots
    // make 36481 entries. It is filled up front so that measuring need not go back to the font.
    kern_.assign(slots * slots, 0);
    if (stbtt_GetKerningTableLength(font_.get()) > 0 || font_->gpos) {
        for (int a = 0; a < slots; ++a)
            for (int b = 0; b < slots; ++b)
                kern_[a * slots + b] = static_cast<int16_t>(
                    stbtt_GetGlyphKernAdvance(font_.get(), glyphs_[a].index, glyphs_[b].index));
    }
    // Whatever was baked belongs to the previous face; clearing the flag makes the next Bake draw
    // anew.
    baked_.clear();
    atlas_.clear();
    bakedOk_ = false;
    loaded_ = true;
    return true;
}

void Text::MapSlots() {
    slotOf_.assign(kSlotMapSize, -1);
    for (size_t s = 0; s < codepoints_.size(); ++s)
        if (codepoints_[s] < kSlotMapSize) slotOf_[codepoints_[s]] = static_cast<int16_t>(s);
    // Characters without a slot show as '?'; a face that lacks even that falls back to slot 0.
    fallback_ = std::max<int>(slotOf_['?'], 0);
}

// Drops the slots of unlisted characters for good: a second call can only narrow the face further,
// and widening it again takes a new load.
void Text::Subset(std::string_view characters) {
    if (!loaded_) return;
    const int count = SlotCount();
    std::vector<bool> keep(static_cast<size_t>(count), false);
    // Slot needs something to fall back on, so this one stays even when the caller leaves it out.
    keep[static_cast<size_t>(fallback_)] = true;
    for (size_t i = 0; i < characters.size();) {
        const uint32_t cp = NextCodepoint(characters, i);
        if (cp < kSlotMapSize && slotOf_[cp] >= 0) keep[static_cast<size_t>(slotOf_[cp])] = true;
    }
    std::vector<int> kept;
    for (int s = 0; s < count; ++s)
        if (keep[static_cast<size_t>(s)]) kept.push_back(s);
    const int n = static_cast<int>(kept.size());
    std::vector<uint32_t> codepoints(static_cast<size_t>(n));
    std::vector<Glyph> glyphs(static_cast<size_t>(n));
    std::vector<int16_t> kern(static_cast<size_t>(n) * n, 0);
    for (int a = 0; a < n; ++a) {
        codepoints[static_cast<size_t>(a)] = codepoints_[static_cast<size_t>(kept[a])];
        glyphs[static_cast<size_t>(a)] = glyphs_[static_cast<size_t>(kept[a])];
        // Row and column both move to the new numbers. With slots 0 and 3 kept out of 5, the new
        // entry 1 * 2 + 0 comes from the old 3 * 5 + 0.
        for (int b = 0; b < n && !kern_.empty(); ++b)
            kern[static_cast<size_t>(a) * n + b] = kern_[static_cast<size_t>(kept[a]) * count + kept[b]];
    }
    codepoints_ = std::move(codepoints);
    glyphs_ = std::move(glyphs);
    kern_ = std::move(kern);
    MapSlots();
    // A baked face has no outlines to bake again: its glyphs keep their places in the atlas.
    if (font_) {
        baked_.clear();
        atlas_.clear();
        bakedOk_ = false;
    } else {
        // glyphs_ carries the atlas rectangles here too, since LoadBaked fills both lists alike.
        baked_ = glyphs_;
    }
}

// Gives the characters in slot order as UTF-8, a form that Subset accepts.
std::string Text::Characters() const {
    std::string out;
    for (uint32_t cp : codepoints_) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else {
            // Two bytes reach up to 7FF hex: E9 splits into 3 and 29 hex and becomes C3 A9.
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// A baked font file, little-endian: the magic; ascent, descent, line gap and the scale for one
// pixel of height (float bits); the number of slots, and per slot its code point (int16), the
// advance (float bits) and the atlas rectangle and offsets (int16 each); the kerning pairs that
// are not zero (count, then slot, slot, value as int16); the atlas size and its pixels, each
// stored as its difference from the plane through its neighbours to the left, above and above
// left (a distance field is mostly smooth ramps, which then compress to almost nothing).
namespace {

// An atlas pixel as its neighbours to the left, above and above left foretell it (0 off the edge).
unsigned char Predicted(const uint8_t* atlas, int width, int x, int y) {
    // Looks only left and up, so a reader going row by row from the first pixel has these
    // neighbours restored when it needs them.
    auto at = [&](int px, int py) {
        return px < 0 || py < 0 ? 0 : atlas[static_cast<size_t>(py) * width + px];
    };
    // Left 200 and above 220 with 100 above left foretell 320, held to 255. Writer and reader must
    // share this rule exactly, or an error spreads over the pixels that follow.
    return static_cast<unsigned char>(std::clamp(at(x - 1, y) + at(x, y - 1) - at(x - 1, y - 1), 0, 255));
}

class BakedWriter {
public:
    explicit BakedWriter(std::vector<unsigned char>& out) : out_(out) {}
    void U32(uint32_t v) {
        for (int k = 0; k < 4; ++k) out_.push_back(static_cast<unsigned char>(v >> (8 * k)));
    }
    // Keeps the low 16 bits: -3 goes out as FD FF, and the reader's I16 widens it back to -3.
    // Larger values would be cut.
    void I16(int v) {
        const auto u = static_cast<uint16_t>(v);
        out_.push_back(static_cast<unsigned char>(u & 0xFF));
        out_.push_back(static_cast<unsigned char>(u >> 8));
    }
    void F32(float f) {
        uint32_t v = 0;
        std::memcpy(&v, &f, sizeof v);
        U32(v);
    }

private:
    std::vector<unsigned char>& out_;
};

// Reads in file order from a buffer it does not own, which must outlive it. The first read past
// the end clears ok_ for good; from then on numbers come back as 0 and Bytes gives null, so a
// caller can read a group of fields and test Ok() once.
class BakedReader {
public:
    explicit BakedReader(const std::vector<unsigned char>& in) : in_(in) {}
    bool Ok() const { return ok_; }
    size_t Left() const { return ok_ ? in_.size() - at_ : 0; }
    uint32_t U32() {
        if (!Take(4)) return 0;
        uint32_t v = 0;
        // Take has already moved at_ on, so the bytes just claimed lie behind it.
        for (int k = 0; k < 4; ++k) v |= static_cast<uint32_t>(in_[at_ - 4 + k]) << (8 * k);
        return v;
    }
    int I16() {
        if (!Take(2)) return 0;
        return static_cast<int16_t>(static_cast<uint16_t>(in_[at_ - 2] | (in_[at_ - 1] << 8)));
    }
    float F32() {
        const uint32_t v = U32();
        float f = 0;
        std::memcpy(&f, &v, sizeof f);
        return f;
    }
    const unsigned char* Bytes(size_t n) { return Take(n) ? in_.data() + at_ - n : nullptr; }

private:
    bool Take(size_t n) {
        // at_ never exceeds the size, so the subtraction cannot wrap, and comparing with what is
        // left avoids the overflow that at_ + n could have.
        ok_ = ok_ && in_.size() - at_ >= n;
        if (ok_) at_ += n;
        return ok_;
    }
    const std::vector<unsigned char>& in_;
    size_t at_ = 0;
    bool ok_ = true;
};

}  // namespace

// Bakes first so that baked_ and the atlas exist, then writes the fields in the order LoadBaked
// reads them; a change here needs the same change there. Without a loaded face the result is
// empty.
std::vector<unsigned char> Text::WriteBaked() const {
    std::vector<unsigned char> out;
    if (!loaded_) return out;
    Bake();
    BakedWriter w(out);
    out.insert(out.end(), kBakedMagic, kBakedMagic + sizeof(kBakedMagic));
    w.F32(ascent_);
    w.F32(descent_);
    w.F32(lineGap_);
    w.F32(unitsPerPixelHeight_);
    const int slots = SlotCount();
    w.U32(static_cast<uint32_t>(slots));
    for (int s = 0; s < slots; ++s) {
        const Glyph& g = baked_[s];
        w.I16(static_cast<int>(codepoints_[s]));
        w.F32(g.advance);
        for (float v : {float(g.atlasX), float(g.atlasY), float(g.w), float(g.h), g.xOff, g.yOff})
            w.I16(static_cast<int>(v));
    }
    uint32_t pairs = 0;
    // The count goes ahead of the pairs so the reader can check the length before it loops.
    for (int16_t k : kern_) pairs += k != 0;
    w.U32(pairs);
    for (size_t i = 0; i < kern_.size(); ++i) {
        if (kern_[i] == 0) continue;
        // Undoes left * slots + right: with 191 slots, entry 400 is the pair 2, 18.
        w.I16(static_cast<int>(i / slots));
        w.I16(static_cast<int>(i % slots));
        w.I16(kern_[i]);
    }
    w.U32(static_cast<uint32_t>(atlasW_));
    w.U32(static_cast<uint32_t>(atlasH_));
    // Differences wrap modulo 256: a pixel of 10 foretold as 20 is stored as 246, and 246 + 20
    // comes back to 10.
    for (int y = 0; y < atlasH_; ++y)
        for (int x = 0; x < atlasW_; ++x)
            out.push_back(static_cast<unsigned char>(atlas_[static_cast<size_t>(y) * atlasW_ + x] -
                                                     Predicted(atlas_.data(), atlasW_, x, y)));
    return out;
}

// Decodes into locals and touches the members only after the last check, so a damaged file leaves
// the current face as it was.
bool Text::LoadBaked(const std::vector<unsigned char>& bytes, const std::string& name, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = "font file " + name + ": " + what;
        return false;
    };
    BakedReader r(bytes);
    r.Bytes(sizeof(kBakedMagic));
    const float ascent = r.F32(), descent = r.F32(), gap = r.F32(), scale = r.F32();
    const uint32_t slots = r.U32();
    // A slot takes 2 + 4 + 6 * 2 = 18 bytes. Checking the count against what is left bounds the
    // allocations below and means the glyph loop cannot run short.
    if (!r.Ok() || slots == 0 || slots > kSlotMapSize || slots > r.Left() / 18)
        return fail("cut short in its glyphs or kerning");
    std::vector<Glyph> glyphs(slots);
    std::vector<uint32_t> codepoints(slots);
    std::vector<bool> seen(kSlotMapSize, false);
    for (uint32_t s = 0; s < slots; ++s) {
        Glyph& g = glyphs[s];
        const int cp = r.I16();
        // slotOf_ can name just one slot for a character, so a second one would be out of reach.
        if (cp < 0 || static_cast<uint32_t>(cp) >= kSlotMapSize || seen[static_cast<size_t>(cp)])
            return fail("a glyph's character is out of range or given twice");
        seen[static_cast<size_t>(cp)] = true;
        codepoints[s] = static_cast<uint32_t>(cp);
        g.advance = r.F32();
        g.atlasX = r.I16();
        g.atlasY = r.I16();
        g.w = r.I16();
        g.h = r.I16();
        g.xOff = static_cast<float>(r.I16());
        g.yOff = static_cast<float>(r.I16());
    }
    const uint32_t pairs = r.U32();
    // A pair takes 6 bytes. Dividing what is left, rather than multiplying the count, keeps a huge
    // count from overflowing.
    if (!r.Ok() || pairs > r.Left() / 6) return fail("cut short in its glyphs or kerning");
    std::vector<int16_t> kern(static_cast<size_t>(slots) * slots, 0);
    for (uint32_t p = 0; p < pairs; ++p) {
        const int a = r.I16(), b = r.I16(), v = r.I16();
        if (a < 0 || a >= static_cast<int>(slots) || b < 0 || b >= static_cast<int>(slots))
            return fail("a kerning pair names no glyph");
        kern[static_cast<size_t>(a) * slots + b] = static_cast<int16_t>(v);
    }
    const uint32_t aw = r.U32(), ah = r.U32();
    // The sides are limited before they are multiplied, and the pixels must fill the rest of the
    // file exactly, so extra bytes at the end are refused as well.
    if (!r.Ok() || aw == 0 || ah == 0 || aw > 4096 || ah > 4096 || r.Left() != size_t(aw) * ah)
        return fail("the atlas is not " + std::to_string(aw) + " x " + std::to_string(ah) + " pixels");
    // Layout turns these rectangles into texture coordinates without a check of its own.
    for (const Glyph& g : glyphs)
        if (g.w < 0 || g.h < 0 || g.atlasX < 0 || g.atlasY < 0 || g.atlasX + g.w > static_cast<int>(aw) ||
            g.atlasY + g.h > static_cast<int>(ah))
            return fail("a glyph lies outside the atlas");
    const unsigned char* px = r.Bytes(size_t(aw) * ah);
    std::vector<uint8_t> atlas(size_t(aw) * ah);
    for (size_t y = 0; y < ah; ++y)
        for (size_t x = 0; x < aw; ++x)
            atlas[y * aw + x] =
                static_cast<uint8_t>(px[y * aw + x] + Predicted(atlas.data(), static_cast<int>(aw),
                                                                static_cast<int>(x), static_cast<int>(y)));
    // Without font_, Bake returns at once and Subset keeps the atlas. It goes before data_, which
    // it points into.
    font_.reset();
    data_.clear();
    ascent_ = ascent;
    descent_ = descent;
    lineGap_ = gap;
    unitsPerPixelHeight_ = scale;
    codepoints_ = std::move(codepoints);
    MapSlots();
    glyphs_ = glyphs;
    baked_ = std::move(glyphs);
    kern_ = std::move(kern);
    atlas_ = std::move(atlas);
    atlasW_ = static_cast<int>(aw);
    atlasH_ = static_cast<int>(ah);
    bakedOk_ = true;
    loaded_ = true;
    return true;
}

// For a loaded face this gives an index that the glyph tables hold, whatever the character. A tab
// takes the glyph and width of a space.
int Text::Slot(uint32_t cp) const {
    if (cp == '\t') cp = ' ';
    const int s = cp < kSlotMapSize ? slotOf_[cp] : -1;
    return s >= 0 ? s : fallback_;
}

float Text::Kern(int a, int b) const {
    return kern_.empty() ? 0.0f : kern_[a * SlotCount() + b];
}

// The distance from one baseline to the next. With ascent 1600, descent -400 and gap 200 at size
// 40 it is 2200 / 2000 * 40 = 44; the descent is negative, hence subtracted.
float Text::LineHeight(float fontSize) const {
    if (!loaded_) return fontSize * 1.15f;
    return (ascent_ - descent_ + lineGap_) * unitsPerPixelHeight_ * fontSize;
}

float Text::Ascent(float fontSize) const {
    return loaded_ ? ascent_ * unitsPerPixelHeight_ * fontSize : fontSize * 0.8f;
}

float Text::Descent(float fontSize) const {
    return loaded_ ? descent_ * unitsPerPixelHeight_ * fontSize : fontSize * -0.2f;
}

// Gives the widest line, with lines ended by '\n' alone; wrapping is left to Lines and Layout.
// Without a font a character counts as half the font size, so five of them at size 20 measure 50.
float Text::Width(std::string_view text, float fontSize) const {
    float widest = 0, units = 0;
    int prev = -1;
    size_t count = 0;
    auto endLine = [&] {
        float w = loaded_ ? units * unitsPerPixelHeight_ * fontSize : count * fontSize * 0.5f;
        widest = std::max(widest, w);
        units = 0;
        count = 0;
        // Keeps kerning from reaching across a line break.
        prev = -1;
    };
    for (size_t i = 0; i < text.size();) {
        const uint32_t cp = NextCodepoint(text, i);
        if (cp == '\n') {
            endLine();
            continue;
        }
        ++count;
        if (!loaded_) continue;
        int s = Slot(cp);
        if (prev >= 0) units += Kern(prev, s);
        units += glyphs_[s].advance;
        prev = s;
    }
    endLine();
    return widest;
}

std::vector<std::string> Text::Lines(const std::string& text, float fontSize, float maxWidth) const {
    std::vector<std::string> lines;
    SplitLines(
        text, maxWidth, [&](std::string_view piece) { return Width(piece, fontSize); },
        [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

// Appends to out and leaves what is there. Glyph places come from baked_ in bake pixels and are
// scaled by k, while advances and kerning are in font units and scaled by pxPerUnit; both end up
// in canvas pixels.
void Text::Layout(const UiItem& item, std::vector<GlyphQuad>& out) const {
    if (!loaded_ || item.text.empty() || item.fontSize <= 0) return;
    Bake();
    if (!bakedOk_) return;
    const float size = item.fontSize;
    const float pxPerUnit = unitsPerPixelHeight_ * size;
    const float k = size / kBakeSize;  // bake pixels to canvas pixels
    // Two passes over the lines, counting them and then placing them, so no list of lines is made.
    const float maxWidth = item.wrap ? item.width : 0;
    auto width = [&](std::string_view piece) { return Width(piece, size); };
    size_t lineCount = 0;
    SplitLines(item.text, maxWidth, width, [&](std::string_view) { ++lineCount; });
    const float lineH = LineHeight(size);
    // The gap below the last line is left out. Three lines with a line height of 44 and ascent
    // minus descent of 40 make 2 * 44 + 40 = 128, so centred in a box from 0 to 200 the block's
    // top is at 100 + 64 = 164.
    const float blockH = (lineCount - 1) * lineH + (ascent_ - descent_) * pxPerUnit;
    float blockTop = item.y + item.height;
    if (item.vAlign == VAlign::Middle) blockTop = item.y + item.height * 0.5f + blockH * 0.5f;
    if (item.vAlign == VAlign::Bottom) blockTop = item.y + blockH;
    const float iw = 1.0f / atlasW_, ih = 1.0f / atlasH_;

    size_t li = 0;
    // Must split just as the counting pass did, so it gets the same text, limit and measure.
    SplitLines(item.text, maxWidth, width, [&](std::string_view line) {
        // Canvas y grows upwards, so the ascent and the lines before this one are subtracted from
        // the top.
        float baseline = blockTop - ascent_ * pxPerUnit - li * lineH;
        ++li;
        float w = Width(line, size);
        float pen = item.x;
        if (item.hAlign == HAlign::Center) pen = item.x + (item.width - w) * 0.5f;
        if (item.hAlign == HAlign::Right) pen = item.x + item.width - w;
        int prev = -1;
        for (size_t i = 0; i < line.size();) {
            int s = Slot(NextCodepoint(line, i));
            if (prev >= 0) pen += Kern(prev, s) * pxPerUnit;
            const Glyph& g = baked_[s];
            if (g.w > 0) {
                GlyphQuad q;
                q.x0 = pen + g.xOff * k;
                q.x1 = q.x0 + g.w * k;
                // yOff counts downwards from the baseline and is negative for a glyph that rises
                // above it: -30 at k = 0.5 puts the top 15 above. The bitmap's first row is its
                // top, so v0 goes with y1 and v1 with y0.
                q.y1 = baseline - g.yOff * k;
                q.y0 = q.y1 - g.h * k;
                q.u0 = g.atlasX * iw;
                q.v0 = g.atlasY * ih;
                q.u1 = (g.atlasX + g.w) * iw;
                q.v1 = (g.atlasY + g.h) * ih;
                out.push_back(q);
            }
            // Runs for blank glyphs too, which is how a space moves the pen.
            pen += glyphs_[s].advance * pxPerUnit;
            prev = s;
        }
    });
}

// Called from const methods at first need, and does nothing once bakedOk_ is set or when there are
// no outlines. It makes the distance fields and gives them places, then sizes the atlas by the
// height reached and copies them in.
void Text::Bake() const {
    if (bakedOk_ || !font_) return;
    baked_ = glyphs_;
    const float scale = stbtt_ScaleForPixelHeight(font_.get(), kBakeSize);
    struct Bitmap {
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
    };
    const int slots = SlotCount();
    std::vector<Bitmap> bitmaps(slots);
    // Shelf packing: glyphs in slot order, rows as tall as their tallest glyph.
    int x = kSolidBlock + 1, y = 0, rowH = kSolidBlock + 1;
    for (int s = 0; s < slots; ++s) {
        Glyph& g = baked_[s];
        int w = 0, h = 0, xo = 0, yo = 0;
        unsigned char* px = stbtt_GetGlyphSDF(font_.get(), scale, g.index, kPadding, kOnEdge,
                                              static_cast<float>(kDistanceScale), &w, &h, &xo, &yo);
        // Blank glyphs such as the space give no bitmap; a width of 0 tells Layout to skip the
        // quad.
        if (!px || w <= 0 || h <= 0) {
            if (px) stbtt_FreeSDF(px, nullptr);
            g.w = g.h = 0;
            continue;
        }
        // A glyph 30 wide at x = 500 would end at 530, beyond 512, so it opens a new row. The
        // pixel left free between glyphs helps keep linear filtering from picking up a neighbour.
        if (x + w > kAtlasWidth) {
            x = 0;
            y += rowH + 1;
            rowH = 0;
        }
        g.atlasX = x;
        g.atlasY = y;
        g.w = w;
        g.h = h;
        g.xOff = static_cast<float>(xo);
        g.yOff = static_cast<float>(yo);
        bitmaps[s] = {px, w, h};
        x += w + 1;
        rowH = std::max(rowH, h);
    }
    // With 300 rows needed the height doubles from 64 to 512.
    int needed = y + rowH + 1;
    atlasW_ = kAtlasWidth;
    atlasH_ = 64;
    while (atlasH_ < needed) atlasH_ *= 2;  // powers of two sample safely on every WebGL 1
    atlas_.assign(static_cast<size_t>(atlasW_) * atlasH_, 0);
    for (int yy = 0; yy < kSolidBlock; ++yy)
        for (int xx = 0; xx < kSolidBlock; ++xx) atlas_[yy * atlasW_ + xx] = 255;
    // Copying had to wait for the final atlas size. The bitmaps were allocated by stb_truetype, so
    // its own call frees them.
    for (int s = 0; s < slots; ++s) {
        const Bitmap& b = bitmaps[s];
        if (!b.pixels) continue;
        const Glyph& g = baked_[s];
        for (int row = 0; row < b.h; ++row)
            std::copy(b.pixels + row * b.w, b.pixels + (row + 1) * b.w,
                      atlas_.begin() + (g.atlasY + row) * atlasW_ + g.atlasX);
        stbtt_FreeSDF(b.pixels, nullptr);
    }
    bakedOk_ = true;
}

// Bakes if needed and hands out the live buffer: a later load or Subset may change what the
// reference shows, and a texture made from it is then out of date.
const std::vector<uint8_t>& Text::Atlas() const {
    Bake();
    return atlas_;
}

int Text::AtlasWidth() const {
    Bake();
    return atlasW_;
}

int Text::AtlasHeight() const {
    Bake();
    return atlasH_;
}

// Points at the middle of the solid block, 2 / 512 across, where the texels around are full, so
// filtering still gives full coverage. Unlike AtlasWidth it does not bake, so ask for the atlas
// first; the max() avoids a division by zero.
float Text::SolidU() const {
    return (kSolidBlock * 0.5f) / std::max(atlasW_, 1);
}
float Text::SolidV() const {
    return (kSolidBlock * 0.5f) / std::max(atlasH_, 1);
}

// Built on the first call and kept for the life of the program. An empty environment variable
// counts as unset. The object is returned even when its font fails to load.
Text& Text::Shared() {
    static Text* shared = [] {
        auto* t = new Text();
        const char* env = std::getenv("TRILANE_FONT");
        std::string path = env && *env ? env : kDefaultFontPath;
        std::string error;
        if (!t->LoadFile(path, &error))
            std::fprintf(stderr, "trilane: %s; text is measured with a fixed width per character\n",
                         error.c_str());
        return t;
    }();
    return *shared;
}

// When the display font cannot be loaded this is the very object Shared() returns, so a Subset on
// one then narrows the other.
Text& Text::Display() {
    static Text* display = [] {
        auto* t = new Text();
        const char* env = std::getenv("TRILANE_DISPLAY_FONT");
        std::string path = env && *env ? env : kDisplayFontPath;
        std::string error;
        if (t->LoadFile(path, &error)) return t;
        std::fprintf(stderr, "trilane: %s; titles and numbers use the text face\n", error.c_str());
        delete t;
        return &Shared();
    }();
    return *display;
}

// Measures with either face without the caller holding a Text; the first use of a face loads its
// font file.
float TextWidth(const std::string& text, float fontSize, bool display) {
    return (display ? Text::Display() : Text::Shared()).Width(text, fontSize);
}

}  // namespace render
