/*
 * Builds the track's obstacles, vehicles and buildings, each as one mesh put together from simple
 * solids. The functions at the end turn their arguments into a key and register it with a closure
 * that calls the matching builder. The helpers for stripes, wheels and letters add to the builder
 * they are handed instead of making their own. Heights count from y = 0, the front is at -z and a
 * building's street side at -x. Many details are boxes reaching slightly past the surface beneath,
 * and those small steps decide which one is seen.
 */
#include "content/art/world_models.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "content/art/art_kit.h"
#include "engine/mesh/mesh.h"

namespace content::art {

namespace {

using eng::Color;
using eng::MeshBuilder;
using eng::Vector2;
using eng::Vector3;

constexpr Color kWarnRed{0.92f, 0.16f, 0.12f, 1};
constexpr Color kWarnWhite{0.97f, 0.97f, 0.95f, 1};
constexpr Color kWarnYellow{1.0f, 0.8f, 0.1f, 1};
constexpr Color kWarnBlack{0.12f, 0.12f, 0.13f, 1};
constexpr Color kSteelGrey{0.5f, 0.52f, 0.56f, 1};
constexpr Color kConcrete{0.72f, 0.71f, 0.68f, 1};
constexpr Color kGlass{0.18f, 0.28f, 0.4f, 1};
constexpr Color kGlassLit{1.0f, 0.86f, 0.55f, 1};
constexpr Color kTyre{0.1f, 0.1f, 0.11f, 1};
constexpr Color kHeadlight{1.0f, 0.97f, 0.8f, 1};
constexpr Color kTailLight{1.0f, 0.2f, 0.15f, 1};

// A board of diagonal warning stripes: `count` alternating slanted panels across `width`.
void StripedBoard(MeshBuilder& b, float width, float height, float depth, Color a, Color c, Vector3 at) {
    // At least three panels: a width of 2 gives 5 of 0.4 each. The height has to stay under four
    // steps, or the first panel's clipped bottom edge would end left of where it begins.
    const int count = std::max(3, static_cast<int>(width / 0.35f));
    const float step = width / count, slant = height * 0.5f;
    for (int i = 0; i < count; ++i) {
        // With width 2 and height 0.4 the slant is 0.2, so the first panel runs from -1 to -0.7 at
        // the bottom and from -0.9 to -0.5 at the top.
        const float x0 = -width / 2 + i * step;
        // Each panel a parallelogram, clipped at the board's ends.
        const float lo0 = std::max(x0 - slant / 2, -width / 2),
                    lo1 = std::min(x0 + step - slant / 2, width / 2);
        const float hi0 = std::max(x0 + slant / 2, -width / 2),
                    hi1 = std::min(x0 + step + slant / 2, width / 2);
        std::vector<Vector2> panel{
            {lo0, -height / 2}, {lo1, -height / 2}, {hi1, height / 2}, {hi0, height / 2}};
        // A panel with both edges clipped away has no area and is dropped; one with a single
        // collapsed edge is still a triangle.
        if (lo1 - lo0 < 1e-3f && hi1 - hi0 < 1e-3f) continue;
        b.Extrude(panel, depth, Matte(i % 2 ? c : a), At(at));
    }
    // End caps fill the corners the slant leaves.
    for (float side : {-1.0f, 1.0f})
        b.Extrude({{0, -height / 2}, {slant / 2 * side, -height / 2}, {0, height / 2}}, depth,
                  Matte(side < 0 ? a : (count % 2 ? a : c)),
                  At(at + Vector3{side * width / 2, 0, 0}, {}, {-1, 1, 1}));
}

eng::Mesh JumpBarrier(float width, float height) {
    MeshBuilder b;
    // Striped boards on two A-frame legs, a lamp blinking on top: low and wide, jump it.
    const float board = height * 0.42f;
    StripedBoard(b, width, board, 0.1f, kWarnRed, kWarnWhite, {0, height - board / 2 - 0.04f, 0});
    StripedBoard(b, width * 0.9f, board * 0.6f, 0.08f, kWarnRed, kWarnWhite, {0, height * 0.3f, 0});
    for (float x : {-width * 0.4f, width * 0.4f}) {
        // Both legs turn about the same mid-height point, so they cross there. Leaning 14 degrees
        // cuts their rise to 0.97 of their length; the factor 1.02 makes up for most of that.
        for (float lean : {-14.0f, 14.0f})
            b.RoundedBox({0.08f, height * 1.02f, 0.08f}, 0.02f, Matte(kSteelGrey),
                         At({x, height / 2, 0}, {lean, 0, 0}));
        b.RoundedBox({0.12f, 0.05f, 0.5f}, 0.02f, Matte(kWarnBlack), At({x, 0.025f, 0}));
    }
    b.Cylinder(0.1f, 0.08f, 8, Matte(kWarnBlack), At({-width * 0.4f, height + 0.02f, 0}));
    b.Sphere(0.14f, 10, Lit({1.0f, 0.6f, 0.1f, 1}), At({-width * 0.4f, height + 0.1f, 0}));
    return b.Take();
}

eng::Mesh RollBar(float width, float bottom, float top) {
    MeshBuilder b;
    // A thick yellow and black bar high up, a lit sign with arrows pointing down to the gap.
    const float h = top - bottom, bar = h * 0.45f;
    // The bar takes the lowest 45% of the span and the sign the next 50%: from bottom 1 to top 2
    // that is 1 to 1.45 and 1.45 to 1.95. Nothing may reach below `bottom`, or the gap to roll
    // through would shrink.
    StripedBoard(b, width, bar, 0.25f, kWarnYellow, kWarnBlack, {0, bottom + bar / 2, 0});
    b.RoundedBox({width * 0.5f, h * 0.5f, 0.12f}, 0.05f, Matte({0.15f, 0.2f, 0.35f, 1}),
                 At({0, bottom + bar + h * 0.25f, 0}));
    for (float x : {-width * 0.12f, width * 0.12f})
        b.Extrude({{-0.14f, 0.08f}, {0.14f, 0.08f}, {0, -0.12f}}, 0.04f, Lit({0.4f, 1.0f, 0.5f, 1}),
                  At({x, bottom + bar + h * 0.25f, -0.07f}));
    for (float x : {-width / 2 + 0.05f, width / 2 - 0.05f})
        b.RoundedBox({0.06f, top - bottom + 0.2f, 0.06f}, 0.02f, Shiny(kSteelGrey),
                     At({x, bottom + h / 2 + 0.1f, 0.05f}));
    return b.Take();
}

eng::Mesh Wall(float width, float height, float length) {
    MeshBuilder b;
    // A tall concrete block with a red and white band and a lit red cross: no way through.
    b.RoundedBox({width, height, length}, 0.12f, Matte(kConcrete), At({0, height / 2, 0}));
    StripedBoard(b, width * 0.96f, 0.45f, 0.06f, kWarnRed, kWarnWhite,
                 {0, height * 0.55f, -length / 2 - 0.02f});
    for (float turn : {45.0f, -45.0f})
        b.RoundedBox({0.14f, 0.7f, 0.05f}, 0.03f, Lit({1.0f, 0.2f, 0.15f, 1}),
                     At({0, height * 0.82f, -length / 2 - 0.03f}, {0, 0, turn}));
    // The footing is a little wider and longer than the block, since faces lying in the same plane
    // would flicker.
    b.RoundedBox({width * 1.04f, 0.16f, length * 1.02f}, 0.05f, Matte(Darker(kConcrete, 0.8f)),
                 At({0, 0.08f, 0}));
    return b.Take();
}

void Wheels(MeshBuilder& b, float width, float length, float radius, int axles) {
    for (int i = 0; i < axles; ++i) {
        const float z = -length / 2 + radius * 1.6f + (length - radius * 3.2f) * i / std::max(axles - 1, 1);
        for (float x : {-width / 2 + 0.08f, width / 2 - 0.08f}) {
            b.Cylinder(radius * 2, 0.22f, 14, Matte(kTyre), At({x, radius, z}, {0, 0, 90}));
            b.Cylinder(radius * 1.1f, 0.24f, 10, Shiny(kSteelGrey), At({x, radius, z}, {0, 0, 90}));
        }
    }
}

eng::Mesh Vehicle(VehicleKind kind, float width, float height, float length, Color livery) {
    MeshBuilder b;
    const float front = -length / 2;
    // There is no default, so a kind without a case comes back as a mesh with no parts and no
    // error.
    switch (kind) {
        case VehicleKind::Car: {
            const float r = 0.3f;
            // The body is stacked on the wheel radius, not fitted to `height`: the roof ends at
            // 0.3 + 0.75 * height, which is 1.425 for a height of 1.5.
            b.RoundedBox({width * 0.92f, height * 0.45f, length * 0.98f}, 0.15f, Shiny(livery, 0.5f),
                         At({0, r + height * 0.2f, 0}));
            // The cabin with its windows all round.
            b.RoundedBox({width * 0.8f, height * 0.4f, length * 0.55f}, 0.18f, Shiny(livery, 0.5f),
                         At({0, r + height * 0.55f, length * 0.05f}));
            b.RoundedBox({width * 0.82f, height * 0.26f, length * 0.5f}, 0.1f, Shiny(kGlass, 1),
                         At({0, r + height * 0.57f, length * 0.05f}));
            Wheels(b, width * 0.92f, length, r, 2);
            for (float x : {-width * 0.32f, width * 0.32f}) {
                b.RoundedBox({0.3f, 0.14f, 0.05f}, 0.03f, Lit(kHeadlight),
                             At({x, r + height * 0.25f, front}));
                b.RoundedBox({0.25f, 0.12f, 0.05f}, 0.03f, Lit(kTailLight),
                             At({x, r + height * 0.25f, -front}));
            }
            b.RoundedBox({width * 0.5f, 0.12f, 0.06f}, 0.03f, Matte(kWarnBlack),
                         At({0, r + 0.05f, front - 0.02f}));
            break;
        }
        case VehicleKind::Bus:
        case VehicleKind::Train:
        case VehicleKind::Wagon: {
            const bool train = kind == VehicleKind::Train, wagon = kind == VehicleKind::Wagon;
            // `floor` is the body's underside. Rail stock has it at 0.55 with wheels 0.7 tall, so
            // the wheel tops disappear into the body; a bus has it at axle height.
            const float r = train || wagon ? 0.35f : 0.42f, floor = train || wagon ? 0.55f : r;
            const float bodyH = height - floor;
            b.RoundedBox({width, bodyH, length}, train ? 0.35f : 0.2f, Shiny(livery, 0.4f),
                         At({0, floor + bodyH / 2, 0}));
            // A light band along the sides, the windows in it, lit from inside.
            if (!wagon) {
                // The side layers widen in steps: this band 1.01 of the body's width, the doors
                // 1.025, the windows 1.03. A window overlapping a door therefore still shows in
                // front of it.
                b.RoundedBox({width * 1.01f, bodyH * 0.34f, length * 0.96f}, 0.05f, Matte(kWarnWhite),
                             At({0, floor + bodyH * 0.62f, 0}));
                // One window per 1.4 units, at least two: a length of 10 gives 7, spaced 1.2
                // apart. The index alone picks the lit ones, here 1 and 4, so each build looks the
                // same.
                const int windows = std::max(2, static_cast<int>(length / 1.4f));
                for (int i = 0; i < windows; ++i) {
                    const float z = -length * 0.42f + length * 0.84f * (i + 0.5f) / windows;
                    b.RoundedBox({width * 1.03f, bodyH * 0.26f, length * 0.84f / windows * 0.78f}, 0.05f,
                                 {i % 3 == 1 ? kGlassLit : kGlass, 1, i % 3 == 1 ? 0.6f : 0.0f, 0},
                                 At({0, floor + bodyH * 0.62f, z}));
                }
                // Doors: darker panels with a window, on both sides.
                for (float z : {-length * 0.18f, length * 0.22f})
                    b.RoundedBox({width * 1.025f, bodyH * 0.8f, 0.9f}, 0.05f, Matte(Darker(livery, 0.65f)),
                                 At({0, floor + bodyH * 0.42f, z}));
            } else {
                // A goods wagon: ribs down its sides.
                for (int i = 0; i < static_cast<int>(length / 0.8f); ++i)
                    b.RoundedBox({width * 1.03f, bodyH * 0.9f, 0.1f}, 0.03f, Matte(Darker(livery, 0.7f)),
                                 At({0, floor + bodyH * 0.5f, -length / 2 + 0.4f + i * 0.8f}));
            }
            // The front: a windscreen, two head lamps, a bumper with warning stripes on a train.
            b.RoundedBox({width * 0.8f, bodyH * 0.3f, 0.06f}, 0.05f, Shiny(kGlass, 1),
                         At({0, floor + bodyH * 0.66f, front - 0.01f}));
            // The wagon passes through here too, so it also carries the windscreen and the lamps.
            for (float x : {-width * 0.32f, width * 0.32f})
                b.Sphere(0.26f, 10, Lit(kHeadlight), At({x, floor + bodyH * 0.22f, front}, {}, {1, 1, 0.4f}));
            if (train) {
                StripedBoard(b, width * 0.9f, 0.3f, 0.08f, kWarnYellow, kWarnBlack,
                             {0, floor + 0.2f, front - 0.03f});
                b.RoundedBox({width * 0.9f, 0.25f, length * 0.96f}, 0.05f, Matte(Darker(livery, 0.55f)),
                             At({0, floor - 0.15f, 0}));
            } else {
                b.RoundedBox({width * 0.6f, 0.2f, 0.05f}, 0.05f, Lit({1.0f, 0.6f, 0.1f, 1}),
                             At({0, height - 0.25f, front - 0.01f}));
            }
            // Rail stock gets an axle per 3 units of length, at least two, so 12 units give 4; a
            // bus has two at any length.
            Wheels(b, width * 0.95f, length, r,
                   train || wagon ? std::max(2, static_cast<int>(length / 3.0f)) : 2);
            break;
        }
    }
    return b.Take();
}

// A shop's name on its sign, in block capitals three cells wide and five tall, each row's cells
// merged into one bar. Read from the street (-x), it runs towards -z from `start`; `mirrored`
// writes it the other way round, for a building the tile mirrors, so it reads right there too.
void Lettering(MeshBuilder& b, const char* word, Vector3 start, float cell, bool mirrored,
               const eng::Surface& s) {
    struct Glyph {
        char c;
        const char* rows[5];
    };
    // Covers just the letters the shop names in Building use. A new name may need new glyphs,
    // because a character without one is left blank.
    static constexpr Glyph kGlyphs[] = {
        {'A', {".#.", "#.#", "###", "#.#", "#.#"}}, {'B', {"##.", "#.#", "##.", "#.#", "##."}},
        {'C', {".##", "#..", "#..", "#..", ".##"}}, {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
        {'E', {"###", "#..", "##.", "#..", "###"}}, {'F', {"###", "#..", "##.", "#..", "#.."}},
        {'H', {"#.#", "#.#", "###", "#.#", "#.#"}}, {'I', {"###", ".#.", ".#.", ".#.", "###"}},
        {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}}, {'L', {"#..", "#..", "#..", "#..", "###"}},
        {'O', {"###", "#.#", "#.#", "#.#", "###"}}, {'P', {"##.", "#.#", "##.", "#..", "#.."}},
        {'R', {"##.", "#.#", "##.", "#.#", "#.#"}}, {'S', {".##", "#..", ".#.", "..#", "##."}},
        {'T', {"###", ".#.", ".#.", ".#.", ".#."}}, {'U', {"#.#", "#.#", "#.#", "#.#", "###"}},
        {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}}, {'Z', {"###", "..#", ".#.", "#..", "###"}},
    };
    const float dir = mirrored ? 1.0f : -1.0f;
    float column = 0;  // in cells, along the word
    // A letter takes three cells and a gap of one. The step sits in the loop header, so the
    // `continue` for an unknown character still leaves its space.
    for (const char* c = word; *c; ++c, column += 4) {
        const Glyph* g = nullptr;
        for (const Glyph& k : kGlyphs)
            if (k.c == *c) g = &k;
        if (!g) continue;
        for (int row = 0; row < 5; ++row)
            for (int x = 0; x < 3;) {
                if (g->rows[row][x] != '#') {
                    ++x;
                    continue;
                }
                // Neighbouring filled cells become one box: "##." makes a single bar two cells
                // long, centred one cell into the letter.
                int run = 1;
                while (x + run < 3 && g->rows[row][x + run] == '#') ++run;
                const float mid = column + x + run * 0.5f;
                // `start` is the foot of the word: row 0 is centred 4.5 cells above it, row 4 half
                // a cell.
                b.RoundedBox({0.03f, cell, cell * run}, 0, s,
                             At(start + Vector3{0, (4.5f - row) * cell, dir * mid * cell}));
                x += run;
            }
    }
}

// Windows go on the -x face and the -z end only; the other two sides stay plain. `mirrored`
// affects nothing but the lettering: the building itself is not flipped here.
eng::Mesh Building(float width, float height, float length, Color wall, int style, bool mirrored) {
    MeshBuilder b;
    const float streetX = -width / 2, endZ = -length / 2;
    b.RoundedBox({width, height, length}, 0.08f, Matte(wall), At({0, height / 2, 0}));
    const Color trim = Darker(wall, 0.75f), frame{0.95f, 0.94f, 0.9f, 1};
    // A plinth, a cornice and a parapet on the roof.
    b.RoundedBox({width + 0.12f, 0.5f, length + 0.12f}, 0.05f, Matte(trim), At({0, 0.25f, 0}));
    b.RoundedBox({width + 0.3f, 0.3f, length + 0.3f}, 0.08f, Matte(trim), At({0, height - 0.15f, 0}));
    if (style % 3 == 2) {
        b.RoundedBox({width * 0.3f, 1.0f, length * 0.3f}, 0.1f, Matte(Darker(wall, 0.85f)),
                     At({width * 0.1f, height + 0.5f, 0}));
        b.Cylinder(1.0f, 1.2f, 10, Matte({0.45f, 0.35f, 0.28f, 1}),
                   At({-width * 0.2f, height + 0.6f, length * 0.2f}));
    }
    // Floors of windows on the street face and the end: framed, some lit from inside.
    const float floorH = 1.6f;
    // Seeds a small repeatable sequence that chooses the glowing windows. Style 0 starts at 3 and
    // runs 21, 81, 79, 5, 95, 92; 92 is the first multiple of 4, so the sixth window glows. The
    // lambda changes `lit` by reference, so reordering the window calls moves the lights.
    int lit = style * 7 + 3;
    auto window = [&](Vector3 at, bool onEnd, float w, float h) {
        lit = (lit * 37 + 11) % 101;
        const bool glowing = lit % 4 == 0;
        const Vector3 frameSize =
            onEnd ? Vector3{w + 0.16f, h + 0.16f, 0.08f} : Vector3{0.08f, h + 0.16f, w + 0.16f};
        // The glass is 0.02 thicker than the frame and so lies in front of it, leaving the frame
        // visible as a 0.08 border.
        const Vector3 glassSize = onEnd ? Vector3{w, h, 0.1f} : Vector3{0.1f, h, w};
        b.RoundedBox(frameSize, 0, Matte(frame), At(at));
        b.RoundedBox(glassSize, 0, {glowing ? kGlassLit : kGlass, 0.8f, glowing ? 0.7f : 0.0f, 0}, At(at));
    };
    // Rows stop while there is still room under the cornice: a height of 6 gives rows at 2.4 and
    // 4, and a height of 3.5 gives none.
    for (float y = 2.4f; y + 1.0f < height - 0.3f; y += floorH) {
        const int alongStreet = std::max(2, static_cast<int>(length / 2.1f));
        for (int i = 0; i < alongStreet; ++i)
            window({streetX - 0.02f, y, -length / 2 + length * (i + 0.5f) / alongStreet}, false, 0.8f, 0.95f);
        const int alongEnd = std::max(2, static_cast<int>(width / 2.3f));
        for (int i = 0; i < alongEnd; ++i)
            window({-width / 2 + width * (i + 0.5f) / alongEnd, y, endZ - 0.02f}, true, 0.8f, 0.95f);
    }
    // The ground floor: a shop window and a door on the street, an awning over them.
    b.RoundedBox({0.1f, 1.3f, length * 0.45f}, 0, {kGlass, 0.8f, 0.3f, 0},
                 At({streetX - 0.03f, 1.15f, -length * 0.15f}));
    b.RoundedBox({0.1f, 1.5f, length * 0.48f}, 0, Matte(frame),
                 At({streetX - 0.01f, 1.15f, -length * 0.15f}));
    b.RoundedBox({0.12f, 1.7f, 0.9f}, 0, Matte({0.4f, 0.25f, 0.15f, 1}),
                 At({streetX - 0.03f, 0.85f, length * 0.28f}));
    const Color awning = style % 2 ? Color{0.15f, 0.55f, 0.45f, 1} : Color{0.85f, 0.25f, 0.2f, 1};
    const int stripes = 6;
    for (int i = 0; i < stripes; ++i) {
        const float z = -length * 0.42f + length * 0.6f * (i + 0.5f) / stripes;
        b.RoundedBox({0.9f, 0.06f, length * 0.6f / stripes}, 0, Matte(i % 2 ? kWarnWhite : awning),
                     At({streetX - 0.42f, 2.05f, z}, {0, 0, -25}));
    }
    // A sign board above the shop, lit, with the shop's name on it.
    const float signZ = -length * 0.15f;
    b.RoundedBox({0.12f, 0.45f, length * 0.4f}, 0.04f,
                 Lit(style % 2 ? Color{1, 0.85f, 0.3f, 1} : Color{0.6f, 0.9f, 1, 1}),
                 At({streetX - 0.06f, 2.6f, signZ}));
    static constexpr const char* kShops[] = {"CAFE",  "BOOKS",  "PIZZA", "DELI", "SHOP",
                                             "FRUIT", "BAKERY", "TOYS",  "SUSHI"};
    // The cast keeps the index in range for a negative style, where % on an int could give a
    // negative result. Style 11 picks entry 2, "PIZZA".
    const char* name = kShops[static_cast<unsigned>(style) % std::size(kShops)];
    // The gap after the last letter is not counted: "CAFE" is 15 cells, or 0.93 units. "BAKERY"
    // needs 1.43, so the sign board holds it only from a building length of about 3.6.
    const float cell = 0.062f, wordCells = 4.0f * static_cast<float>(std::strlen(name)) - 1;
    // Starting half a word to one side centres the text on the sign whichever way it runs;
    // dropping 2.5 cells centres its five rows.
    Lettering(b, name,
              {streetX - 0.13f, 2.6f - 2.5f * cell, signZ + (mirrored ? -1 : 1) * wordCells * cell / 2}, cell,
              mirrored, Matte({0.16f, 0.12f, 0.2f, 1}));
    return b.Take();
}

}  // namespace

int JumpBarrierMesh(float width, float height) {
    // The lambda copies its arguments, so it does not depend on this call still being active. An
    // argument that shapes the model belongs in the key as well, so that different models keep
    // different keys.
    return eng::MeshLibrary::Register(Key("barrier.jump", {width, height}),
                                      [=] { return JumpBarrier(width, height); });
}

int RollBarMesh(float width, float bottom, float top) {
    return eng::MeshLibrary::Register(Key("barrier.roll", {width, bottom, top}),
                                      [=] { return RollBar(width, bottom, top); });
}

int WallMesh(float width, float height, float length) {
    return eng::MeshLibrary::Register(Key("barrier.wall", {width, height, length}),
                                      [=] { return Wall(width, height, length); });
}

int VehicleMesh(VehicleKind kind, float width, float height, float length, eng::Color livery) {
    // The livery's alpha is not in the key, so liveries that differ in alpha alone share one.
    return eng::MeshLibrary::Register(
        Key("vehicle", {static_cast<float>(kind), width, height, length, livery.r, livery.g, livery.b}),
        [=] { return Vehicle(kind, width, height, length, livery); });
}

int BuildingMesh(float width, float height, float length, eng::Color wall, int style, bool mirrored) {
    // `mirrored` is in the key because the sign's letters are laid out differently for the two
    // sides.
    return eng::MeshLibrary::Register(Key("building", {width, height, length, wall.r, wall.g, wall.b,
                                                       static_cast<float>(style), mirrored ? 1.0f : 0.0f}),
                                      [=] { return Building(width, height, length, wall, style, mirrored); });
}

}  // namespace content::art
