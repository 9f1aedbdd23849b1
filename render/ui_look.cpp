/*
 * Builds buttons, cards, focus rings and named icons out of plain rounded rectangles, appended to
 * the caller's DrawList. Each shape is laid over the ones pushed before it, so the order of the
 * pushes is part of the look: shadow, dark base, light edge, face, ring. Rects are given by their
 * lower left corner with y up, and a caller's unit scales lips, edges, shadows and corner limits.
 * Icons come from constant tables of pieces in a square of -1..1, which Icon looks up by name and
 * scales into the rect. Nothing is kept between calls but those tables.
 */
#include "render/ui_look.h"

#include <algorithm>
#include <cmath>

namespace render::ui_look {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kQuarter = kPi / 4;

// Clamped at 1 so that a k above 1 cannot push a channel out of range; alpha is left alone.
Rgba Scaled(Rgba c, float k) {
    return {std::min(c.r * k, 1.0f), std::min(c.g * k, 1.0f), std::min(c.b * k, 1.0f), c.a};
}
// Moves each channel the given share of the way to white: 0.2 with amount 0.35 becomes 0.2 + 0.8 *
// 0.35 = 0.48. For an amount in 0..1 the result stays in range without a clamp.
Rgba Lighter(Rgba c, float amount) {
    return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}
Rgba Faded(Rgba c, float a) {
    c.a *= a;
    return c;
}

UiItem Shape(float x, float y, float w, float h, Rgba c, float radius) {
    UiItem u = UiItem::Rectangle(x, y, w, h, c);
    u.radius = radius;
    return u;
}

// A soft shadow under a raised shape, a little below it.
void Shadow(float x, float y, float w, float h, float radius, float unit, float strength, DrawList& list) {
    // The body's alpha comes in as strength, so a see-through button or card casts an equally
    // fainter shadow.
    UiItem s = Shape(x, y - 6 * unit, w, h, {0.02f, 0.03f, 0.08f, 0.38f * strength}, radius);
    s.soft = 14 * unit;
    list.ui.push_back(s);
}

// One piece of an icon, in the icon's own square: -1..1 each way, y up.
struct Piece {
    // x and y are the piece's centre, w and h its full size: a piece of 2 by 2 at 0, 0 fills the
    // whole square.
    float x, y, w, h;
    float radius;  // share of the unit square, as w and h
    Rgba colour;   // alpha 0: the tint
    // Angle is in radians. The defaults leave a piece upright, unsquashed and filled, and a clip
    // of 9 lies far outside the square, so it cuts nothing.
    float angle = 0, squash = 1, stroke = 0, clip = 9;
};

// A marker rather than a colour: Icon tests for alpha 0 and puts the caller's tint in its place.
constexpr Rgba kTint{0, 0, 0, 0};
constexpr Rgba kWhite{1, 1, 1, 1};
constexpr Rgba kShine{1, 1, 1, 0.55f};

constexpr Rgba kGoldDark{0.80f, 0.50f, 0.04f, 1}, kGold{1.0f, 0.80f, 0.16f, 1},
    kGoldLight{1.0f, 0.93f, 0.55f, 1};
constexpr Rgba kGemDark{0.06f, 0.45f, 0.80f, 1}, kGemFace{0.25f, 0.78f, 1.0f, 1},
    kGemLight{0.70f, 0.95f, 1.0f, 1};
constexpr Rgba kGreenDark{0.08f, 0.48f, 0.18f, 1}, kGreen{0.22f, 0.78f, 0.35f, 1};
constexpr Rgba kPinkDark{0.78f, 0.16f, 0.42f, 1}, kPink{1.0f, 0.45f, 0.66f, 1};
constexpr Rgba kWood{0.55f, 0.32f, 0.14f, 1}, kWoodLight{0.72f, 0.45f, 0.20f, 1};
constexpr Rgba kRed{0.90f, 0.18f, 0.16f, 1}, kSteel{0.86f, 0.88f, 0.92f, 1};
constexpr Rgba kPurpleDark{0.42f, 0.16f, 0.70f, 1}, kPurple{0.62f, 0.34f, 0.95f, 1};
constexpr Rgba kOrange{1.0f, 0.52f, 0.10f, 1}, kOrangeDark{0.80f, 0.32f, 0.05f, 1};
constexpr Rgba kGrey{0.35f, 0.37f, 0.42f, 1};

// A coin: a dark rim, the face, an inner ring and a shine; its mark is added on top.
#define COIN(dark, face)                                                    \
    Piece{0, 0, 2, 2, 1, dark}, Piece{0, 0.05f, 1.72f, 1.72f, 0.86f, face}, \
        Piece{0, 0.05f, 1.34f, 1.34f, 0.67f, dark, 0, 1, 0.1f}, Piece {     \
        -0.42f, 0.46f, 0.32f, 0.32f, 0.16f, kShine                          \
    }

// The face sits 0.05 above the rim's centre, so the rim shows 0.19 thick at the foot and 0.09 at
// the top, which makes the coin look raised.
constexpr Piece kCoin[] = {COIN(kGoldDark, kGold), {0, 0.05f, 0.3f, 0.82f, 0.15f, kGoldLight}};
// The clip of 0.25 falls inside the ring's radius of 0.45 and opens it into an arc; the small
// turned square near one end is the arrowhead.
constexpr Piece kPlayAgain[] = {COIN(kGreenDark, kGreen),
                                {0, 0.05f, 0.9f, 0.9f, 0.45f, kWhite, 0.6f, 1, 0.2f, 0.25f},
                                {0.28f, 0.4f, 0.36f, 0.36f, 0.05f, kWhite, kQuarter}};
// The heart is two circles for the lobes and a square standing on its corner for the point.
constexpr Piece kLove[] = {COIN(kPinkDark, kPink),
                           {-0.2f, 0.16f, 0.5f, 0.5f, 0.25f, kWhite},
                           {0.2f, 0.16f, 0.5f, 0.5f, 0.25f, kWhite},
                           {0, -0.1f, 0.52f, 0.52f, 0.06f, kWhite, kQuarter}};
// A square of 1.36 on its corner is about 1.92 across, so it still fits the 2-wide icon square.
constexpr Piece kGem[] = {{0, 0, 1.36f, 1.36f, 0.12f, kGemDark, kQuarter, 1.02f},
                          {0, 0.02f, 1.06f, 1.06f, 0.08f, kGemFace, kQuarter, 1.02f},
                          {0, 0.3f, 0.6f, 0.6f, 0.06f, kGemLight, kQuarter, 0.7f},
                          {-0.28f, 0.12f, 0.18f, 0.18f, 0.02f, kShine, kQuarter}};
constexpr Piece kLootBox[] = {{0, -0.28f, 1.7f, 1.2f, 0.14f, kWood},
                              {0, 0.46f, 1.9f, 0.5f, 0.12f, kWoodLight},
                              {0, 0.02f, 0.3f, 1.84f, 0.04f, kGold},
                              {0, 0.16f, 0.46f, 0.46f, 0.1f, kGoldDark},
                              {0, 0.16f, 0.16f, 0.2f, 0.06f, kGoldLight}};
// Clip 0 keeps the lower half of the ring. The legs start at the ring's centre height, -0.15, and
// are as wide as its stroke, 0.52, with outer edges at 0.8 like the ring's, so the joins do not
// show.
constexpr Piece kMagnet[] = {{0, -0.15f, 1.6f, 1.6f, 0.8f, kRed, 0, 1, 0.52f, 0},
                             {-0.54f, 0.25f, 0.52f, 0.8f, 0.02f, kRed},
                             {0.54f, 0.25f, 0.52f, 0.8f, 0.02f, kRed},
                             {-0.54f, 0.78f, 0.52f, 0.3f, 0.04f, kSteel},
                             {0.54f, 0.78f, 0.52f, 0.3f, 0.04f, kSteel}};
constexpr Piece kGlider[] = {{0, 0.3f, 1.3f, 1.3f, 0.1f, kGoldDark, kQuarter, 0.5f},
                             {0, 0.34f, 1.1f, 1.1f, 0.08f, kGold, kQuarter, 0.42f},
                             {0, -0.3f, 0.14f, 0.9f, 0.07f, kGrey},
                             {0, -0.76f, 1.0f, 0.16f, 0.08f, kGrey}};
constexpr Piece kMultiplier[] = {{0, 0, 2, 2, 1, kPurpleDark},
                                 {0, 0.05f, 1.72f, 1.72f, 0.86f, kPurple},
                                 {0, 0.05f, 0.24f, 1.1f, 0.12f, kWhite, kQuarter},
                                 {0, 0.05f, 0.24f, 1.1f, 0.12f, kWhite, -kQuarter}};
constexpr Piece kHeadStart[] = {{0, 0, 1.9f, 1.9f, 0.4f, kOrangeDark},
                                {0, 0.05f, 1.7f, 1.7f, 0.34f, kOrange},
                                {-0.22f, 0.2f, 0.22f, 0.7f, 0.11f, kWhite, -kQuarter},
                                {0.22f, 0.2f, 0.22f, 0.7f, 0.11f, kWhite, kQuarter},
                                {-0.22f, -0.32f, 0.22f, 0.7f, 0.11f, kWhite, -kQuarter},
                                {0.22f, -0.32f, 0.22f, 0.7f, 0.11f, kWhite, kQuarter}};
// Both dark squares come before both gold ones; otherwise the turned dark square would cover part
// of the gold.
constexpr Piece kScoreBooster[] = {{0, 0, 1.45f, 1.45f, 0.12f, kGoldDark},
                                   {0, 0, 1.45f, 1.45f, 0.12f, kGoldDark, kQuarter},
                                   {0, 0, 1.2f, 1.2f, 0.1f, kGold},
                                   {0, 0, 1.2f, 1.2f, 0.1f, kGold, kQuarter},
                                   {0, 0, 0.6f, 0.6f, 0.3f, kGoldLight}};
// This icon and those after it use kTint throughout, so the caller picks their whole colour.
constexpr Piece kPause[] = {{-0.36f, 0, 0.42f, 1.5f, 0.12f, kTint}, {0.36f, 0, 0.42f, 1.5f, 0.12f, kTint}};
constexpr Piece kMissions[] = {
    {-0.62f, 0.58f, 0.34f, 0.34f, 0.17f, kTint},  {0.22f, 0.58f, 1.1f, 0.28f, 0.14f, kTint},
    {-0.62f, 0, 0.34f, 0.34f, 0.17f, kTint},      {0.22f, 0, 1.1f, 0.28f, 0.14f, kTint},
    {-0.62f, -0.58f, 0.34f, 0.34f, 0.17f, kTint}, {0.22f, -0.58f, 1.1f, 0.28f, 0.14f, kTint}};
constexpr Piece kShop[] = {{0.12f, 0.14f, 1.4f, 0.86f, 0.14f, kTint},
                           {-0.72f, 0.58f, 0.5f, 0.18f, 0.09f, kTint, -0.3f},
                           {-0.3f, -0.62f, 0.38f, 0.38f, 0.19f, kTint},
                           {0.52f, -0.62f, 0.38f, 0.38f, 0.19f, kTint}};
constexpr Piece kCharacters[] = {{0, 0.48f, 0.84f, 0.84f, 0.42f, kTint},
                                 {0, -0.52f, 1.5f, 1.0f, 0.5f, kTint}};
constexpr Piece kClose[] = {{0, 0, 0.34f, 1.8f, 0.17f, kTint, kQuarter},
                            {0, 0, 0.34f, 1.8f, 0.17f, kTint, -kQuarter}};
// The arcs are rings round one centre, given a quarter turn so that the clip leaves their
// right-hand sides.
constexpr Piece kSoundOn[] = {{-0.66f, 0, 0.4f, 0.62f, 0.08f, kTint},
                              {-0.36f, 0, 0.5f, 1.2f, 0.1f, kTint},
                              {0.0f, 0, 0.9f, 0.9f, 0.45f, kTint, kPi / 2, 1, 0.16f, -0.05f},
                              {0.0f, 0, 1.6f, 1.6f, 0.8f, kTint, kPi / 2, 1, 0.16f, -0.05f}};
constexpr Piece kSoundOff[] = {{-0.66f, 0, 0.4f, 0.62f, 0.08f, kTint},
                               {-0.36f, 0, 0.5f, 1.2f, 0.1f, kTint},
                               {0.45f, 0, 0.2f, 0.9f, 0.1f, kTint, kQuarter},
                               {0.45f, 0, 0.2f, 0.9f, 0.1f, kTint, -kQuarter}};
#undef COIN

// The gear: a thick ring and eight teeth round it.
struct Gear {
    Piece pieces[9];
    Gear() : pieces{} {
        pieces[0] = {0, 0, 1.4f, 1.4f, 0.7f, kTint, 0, 1, 0.42f};
        for (int i = 0; i < 8; ++i) {
            const float a = i * kQuarter;
            // Tooth i stands at angle a counter-clockwise from the top and is turned by the same
            // a, so it points outward: i = 2 lands at -0.78, 0. It spans 0.57 to 0.99 from the
            // centre, overlapping the ring, which ends at 0.7, and staying within the square.
            pieces[1 + i] = {-std::sin(a) * 0.78f, std::cos(a) * 0.78f, 0.36f, 0.42f, 0.06f, kTint, a};
        }
    }
};

// Owns nothing: the pieces must outlive it, as the static tables do.
struct Named {
    std::string_view name;
    const Piece* pieces;
    int count;
};

// N is deduced from the array, so the count follows when pieces are added to a table.
template <int N>
constexpr Named Entry(std::string_view name, const Piece (&p)[N]) {
    return {name, p, N};
}

const Named* Find(std::string_view name) {
    // Must be set up before kIcons, which keeps a pointer to its pieces.
    static const Gear gear;
    static const Named kIcons[] = {
        Entry("icon_coin", kCoin),
        Entry("icon_gem", kGem),
        Entry("icon_playagain", kPlayAgain),
        Entry("icon_love", kLove),
        Entry("icon_lootbox", kLootBox),
        Entry("icon_magnet", kMagnet),
        Entry("icon_glider", kGlider),
        Entry("icon_multiplier", kMultiplier),
        Entry("icon_headstart", kHeadStart),
        Entry("icon_scorebooster", kScoreBooster),
        Entry("icon_pause", kPause),
        Entry("icon_settings", gear.pieces),
        Entry("icon_missions", kMissions),
        Entry("icon_shop", kShop),
        Entry("icon_characters", kCharacters),
        Entry("icon_close", kClose),
        Entry("icon_sound_on", kSoundOn),
        Entry("icon_sound_off", kSoundOff),
    };
    for (const Named& n : kIcons)
        if (n.name == name) return &n;
    return nullptr;
}

}  // namespace

void Button(float x, float y, float w, float h, Rgba colour, float unit, const ButtonState& state,
            DrawList& list) {
    // Corners grow with the height up to a limit: at unit 1, a height of 50 gives 16 and a height
    // of 200 gives 34, not 64.
    const float radius = std::min(h * 0.32f, 34 * unit);
    Rgba body = colour;
    // Hover and press add up: a channel of 0.5 goes to 0.56 and then to 0.448. A disabled button
    // shows neither.
    if (state.hovered && !state.disabled) body = Lighter(body, 0.12f);
    if (state.pressed && !state.disabled) body = Scaled(body, 0.8f);
    if (state.disabled) {
        // Flat: no shadow, no lip.
        list.ui.push_back(Shape(x, y, w, h, body, radius));
        // Leaving here also skips the selected ring, so a disabled button never shows one.
        return;
    }
    if (!state.pressed) Shadow(x, y, w, h, radius, unit, body.a, list);
    // A darker lip along the foot, a light edge along the top, the face between.
    const float lip = (state.pressed ? 3 : 7) * unit, edge = 4 * unit;
    // Each layer leaves a strip of the one below in view. At unit 1 and height 100, unpressed, the
    // dark base covers 0 to 100, the light layer 7 to 100 and the face 7 to 96.
    list.ui.push_back(Shape(x, y, w, h, Scaled(body, 0.68f), radius));
    list.ui.push_back(Shape(x, y + lip, w, h - lip, Lighter(body, 0.35f), radius));
    list.ui.push_back(Shape(x, y + lip, w, h - lip - edge, body, radius));
    if (state.selected) {
        const float g = 3 * unit;
        // The radius grows by the same g as the rect, which keeps the ring's corners parallel to
        // the button's.
        UiItem ring = Shape(x - g, y - g, w + 2 * g, h + 2 * g, kAccent, radius + g);
        ring.stroke = 7 * unit;
        list.ui.push_back(ring);
    }
}

void FocusRing(float x, float y, float w, float h, float unit, bool pill, DrawList& list) {
    // Without pill this is Button's own corner formula; change both together or the ring no longer
    // follows the button's corners.
    const float radius = pill ? std::min(w, h) * 0.5f : std::min(h * 0.32f, 34 * unit);
    // The lower limits keep the ring visible on small screens: at unit 0.3 the edge is 1.5 instead
    // of 0.9 and the band 3 instead of 1.8.
    const float edge = std::max(3 * unit, 1.5f), band = std::max(6 * unit, 3.0f);
    const float gap = std::max(6 * unit, 3.0f);  // clear of the button's own selected ring
    auto ring = [&](float out, float width, Rgba c) {
        UiItem u = Shape(x - out, y - out, w + 2 * out, h + 2 * out, c, radius + out);
        u.stroke = width;
        list.ui.push_back(u);
    };
    // At unit 1 the edge ring reaches 18 out and is 12 wide; the band over it reaches 15 and is 6
    // wide, leaving 3 of edge colour on either side.
    ring(gap + band + 2 * edge, band + 2 * edge, kFocusEdge);
    ring(gap + band + edge, band, kFocus);
}

void Card(float x, float y, float w, float h, Rgba colour, float unit, bool pill, DrawList& list) {
    const float radius = pill ? std::min(w, h) * 0.5f : std::min(h * 0.3f, 30 * unit);
    Shadow(x, y, w, h, radius, unit, colour.a, list);
    list.ui.push_back(Shape(x, y, w, h, Lighter(colour, 0.18f), radius));
    // Shortened at the top only, so the lighter layer beneath shows as a thin highlight there.
    list.ui.push_back(Shape(x, y, w, h - 3 * unit, colour, radius));
}

bool IsIcon(std::string_view name) {
    return Find(name) != nullptr;
}

bool Icon(std::string_view name, float x, float y, float w, float h, Rgba tint, DrawList& list) {
    const Named* icon = Find(name);
    if (!icon) return false;
    // The shorter side sets the scale, so an icon is centred rather than stretched: in a rect of
    // 80 by 40, half is 20 and the drawing is 40 square.
    const float half = std::min(w, h) * 0.5f;
    const float cx = x + w * 0.5f, cy = y + h * 0.5f;
    for (int i = 0; i < icon->count; ++i) {
        const Piece& p = icon->pieces[i];
        // A piece with its own colour takes only the tint's alpha, so a coin stays gold but still
        // fades with the rest of the screen.
        Rgba c = p.colour.a > 0 ? Faded(p.colour, tint.a) : tint;
        UiItem u = Shape(cx + p.x * half - p.w * half * 0.5f, cy + p.y * half - p.h * half * 0.5f, p.w * half,
                         p.h * half, c, p.radius * half);
        u.angle = p.angle;
        u.squash = p.squash;
        // Stroke and clip are lengths and scale with the icon, unlike angle and squash. The clip
        // gets no cy added, as it is measured within the piece and not on the canvas.
        u.stroke = p.stroke * half;
        u.clipY = p.clip * half;
        list.ui.push_back(u);
    }
    return true;
}

}  // namespace render::ui_look
