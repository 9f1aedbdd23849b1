#pragma once
// The UI font: DejaVu Sans read with stb_truetype. Metrics (for layout and a Text's preferred
// width) load on their own and need no GPU; the glyph atlas is baked as a signed distance field
// on first use so one small texture serves every font size. A baked font file (WriteBaked, made
// at build time by tools/fonts for the page) holds the metrics and the finished atlas instead of
// the outlines: a fraction of the download, and nothing to bake at start-up.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "render/draw_list.h"

struct stbtt_fontinfo;

namespace render {

// One glyph rectangle in canvas pixels (y up) and its atlas coordinates (0..1, v down).
struct GlyphQuad {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
};

class Text {
public:
#ifdef TRILANE_FONT_DIR  // the page: the faces baked at build time, embedded in the build
    static constexpr const char* kDefaultFontPath = TRILANE_FONT_DIR "/DejaVuSans.font";
    static constexpr const char* kDisplayFontPath = TRILANE_FONT_DIR "/Quicksand-Bold.font";
#else
    static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // The display face of titles, numbers and button labels: round and bold, read at a glance.
    static constexpr const char* kDisplayFontPath = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
#endif
    // The atlas is baked at this pixel height; other sizes scale the distance field.
    static constexpr float kBakeSize = 40;
    // The field falls by kDistanceScale a pixel from kOnEdge on the outline, to 0 five pixels out;
    // each glyph keeps kPadding pixels of it round its outline. Past those it is below the lowest
    // value the UI's edge ramp reaches (EdgeValue less the largest smoothing, 0.25), so nothing
    // cut away would have drawn.
    static constexpr int kPadding = 3;
    static constexpr int kOnEdge = 180;
    static constexpr int kDistanceScale = 36;

    Text();
    ~Text();
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;

    // A TrueType font or a baked font file. False with a message naming the file and what is wrong.
    bool LoadFile(const std::string& path, std::string* error);
    bool LoadMemory(std::vector<unsigned char> bytes, const std::string& name, std::string* error);
    // Keeps only the glyphs of these characters (UTF-8) and '?', which then stands in for every
    // other: a face baked for the page carries no glyph the game never writes. Bakes afresh.
    void Subset(std::string_view characters);
    // The characters this face draws, in slot order (UTF-8).
    std::string Characters() const;
    bool Loaded() const {
        return loaded_;
    }
    // This face as a baked font file: metrics, kerning and the atlas; LoadMemory reads it back
    // to the same widths, layout and atlas. Empty when nothing is loaded.
    std::vector<unsigned char> WriteBaked() const;

    // Width of the widest line, in the same pixels as fontSize. Allocates nothing.
    float Width(std::string_view text, float fontSize) const;
    float LineHeight(float fontSize) const;
    float Ascent(float fontSize) const;
    float Descent(float fontSize) const;  // negative: below the baseline

    // The lines a text breaks into: at '\n', and at spaces to fit maxWidth when it is > 0.
    std::vector<std::string> Lines(const std::string& text, float fontSize, float maxWidth) const;
    // Lays out a Text UI item inside its rect and appends one quad per visible glyph; allocates
    // nothing but what out grows by.
    void Layout(const UiItem& item, std::vector<GlyphQuad>& out) const;

    // The single-channel atlas; baked on the first call.
    const std::vector<uint8_t>& Atlas() const;
    int AtlasWidth() const;
    int AtlasHeight() const;
    // Atlas coordinates of a block that is fully inside every shape: solid rects sample it.
    float SolidU() const;
    float SolidV() const;
    // Distance-field value change per atlas pixel (0..1 units).
    static constexpr float DistancePerPixel() {
        return kDistanceScale / 255.0f;
    }
    static constexpr float EdgeValue() {
        return kOnEdge / 255.0f;
    }

    // The process-wide font, loaded from kDefaultFontPath (or $TRILANE_FONT) on first use.
    static Text& Shared();
    // The process-wide display face, from kDisplayFontPath (or $TRILANE_DISPLAY_FONT); when it
    // cannot be read, the shared text face stands in for it (with a warning).
    static Text& Display();

private:
    static constexpr uint32_t kSlotMapSize = 256;
    struct Glyph {
        int index = 0;                             // font glyph index
        float advance = 0;                         // font units
        int atlasX = 0, atlasY = 0, w = 0, h = 0;  // atlas pixels; w == 0 for blank glyphs
        float xOff = 0, yOff = 0;                  // bake pixels from the pen, y down
    };
    int Slot(uint32_t codepoint) const;
    float Kern(int a, int b) const;
    int SlotCount() const {
        return static_cast<int>(codepoints_.size());
    }
    void MapSlots();
    void Bake() const;
    bool LoadBaked(const std::vector<unsigned char>& bytes, const std::string& name, std::string* error);

    std::vector<unsigned char> data_;
    std::unique_ptr<stbtt_fontinfo> font_;  // null for a baked font
    bool loaded_ = false;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;  // font units
    float unitsPerPixelHeight_ = 1;                 // stbtt scale for 1 pixel of height
    std::vector<Glyph> glyphs_;                     // one per slot
    std::vector<uint32_t> codepoints_;              // slot -> codepoint
    std::vector<int16_t> slotOf_;                   // codepoint below kSlotMapSize -> slot, or -1
    int fallback_ = 0;                              // the slot of '?'
    std::vector<int16_t> kern_;                     // slot pair -> font units
    mutable std::vector<Glyph> baked_;
    mutable std::vector<uint8_t> atlas_;
    mutable int atlasW_ = 0, atlasH_ = 0;
    mutable bool bakedOk_ = false;
};

// Font metrics for the engine's Text preferred width: the widest line at fontSize, in pixels, in
// the display face (titles, numbers, buttons: what the renderer draws bold texts in) or the text
// face. Falls back to a fixed advance per character when the font cannot be read.
float TextWidth(const std::string& text, float fontSize, bool display = false);

}  // namespace render
