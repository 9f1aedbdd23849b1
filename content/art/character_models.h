#pragma once
// Private to content/.
// The characters' parts as models: a torso with its outfit's details, a head with a face, arms
// ending in hands and legs ending in shoes. Each part's model sits at the part's joint (the hip,
// the shoulder, the head's centre, the body's centre), so posing turns it as before.
#include <string>

#include "engine/math/math.h"

namespace content::art {

enum class Outfit { Hoodie, Track, Tank, Backpack, Robot, Ninja, Suit };
enum class FigurePart { Body, Head, LegL, LegR, ArmL, ArmR };

struct FigureStyle {
    std::string name;
    eng::Color body, skin, legs, sleeves, shoes, accent;
    Outfit outfit = Outfit::Hoodie;
    // Sizes of the parts in units.
    float legLength = 0.88f, legWidth = 0.2f;
    float bodyHeight = 0.62f, bodyWidth = 0.52f, bodyDepth = 0.3f;
    float armLength = 0.62f, armWidth = 0.15f;
    float headSize = 0.4f;
};

// The part's model for this character; the body's and the legs' colours are left to the shape
// (the model carries them divided out), so a shape coloured with `tint` shows them right.
int FigurePartMesh(const FigureStyle& style, FigurePart part, eng::Color tint);

}  // namespace content::art
