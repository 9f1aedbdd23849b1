// The characters and the runner template built around them.
#include "content/runner/characters.h"

#include "content/art/art_kit.h"
#include "content/art/character_models.h"
#include "content/art/pickup_models.h"
#include "content/runner/character_animation.h"
#include "content/runner/runner_tuning.h"

#include "content/scenes/run_scene.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/animator.h"
#include "engine/scene/shape.h"
#include "game/pickups/coin_detector.h"
#include "game/pickups/glider_bubble_enabler.h"
#include "game/pickups/glider_disable_manager.h"
#include "game/pickups/glider_enabler.h"
#include "game/runner/player_controller_v2.h"

namespace content {

namespace {

using eng::Color;
using eng::ShapeKind;
using eng::ShapeLook;
using eng::Vector3;

// ---- Everything the runner template sets ----------------------------------------------------------

// The character mover: about 2 tall, origin at the feet.
constexpr float kControllerHeight = 2.0f;
constexpr float kControllerRadius = 0.4f;
constexpr Vector3 kControllerCenter{0, 1, 0};

// Lane runner settings the scene gives (the rest are the component's own defaults).
using runner_tuning::kLaneSpacing;
constexpr float kSlideDuration = runner_tuning::kSlideDuration;
constexpr std::uint32_t kGroundMask = eng::LayerMask::Of(kGroundLayer);
constexpr Vector3 kGroundCheckPosition{0, 0, 0};  // at the feet

// Coin pickup volume (tag "Player Bubble") and the magnet's volume under "Coin detector".
constexpr Vector3 kBubbleCenter{0, 1, 0};
constexpr float kBubbleRadius = 0.9f;
constexpr Vector3 kMagnetCenter{0, 1, 0};
constexpr float kMagnetRadius = 7.0f;  // reaches coins in both neighbouring lanes

// The glider model, switched on during flight.
constexpr Vector3 kGliderPosition{0, 2.25f, 0.1f};
constexpr float kGliderBarY = -0.85f;  // the bar, from the glider: at the raised hands
constexpr float kGliderBarPivot = -0.4f;
constexpr Color kGliderBarColor{0.25f, 0.25f, 0.28f, 1};
// A bubble round the flying runner, shown a second into the flight.
constexpr Vector3 kGliderBubbleCenter{0, -1.25f, 0};  // from the glider, at the runner's middle
constexpr float kGliderBubbleSize = 2.8f;
// Faint: the runner always shows through it, its rim light makes the shimmer.
constexpr Color kGliderBubbleColor{1, 1, 1, 0.16f};
// A small volume on the glider at the runner's feet, clear of the ground the runner stands on:
// it hides the glider should the runner ever land with it out.
constexpr Vector3 kGliderFeetCenter{0, 0.35f - kGliderPosition.y, 0};
constexpr float kGliderFeetRadius = 0.2f;

// What sits on a head: the quickest way to tell two runners apart from behind.
enum class Hat { Cap, Headband, Beanie, SpikyHair, Mask, TopHat, Antenna };

// The looks. Proportions scale a 1.85-unit figure standing on its origin.
struct FigureLook {
    const char* name;
    Color body, head, legs, arms;
    float height;    // overall scale of the figure's height
    float width;     // scale of the shoulders and hips
    float headSize;  // head diameter
    ShapeLook bodyLook;
    Hat hat;
    Color hatColor;
    int price;  // coins in the shop; 0 = free from the start
};

const FigureLook kLooks[] = {
    // The free starter: red hoodie, blue jeans.
    {"Runner",
     {0.85f, 0.15f, 0.12f, 1},
     {0.96f, 0.78f, 0.62f, 1},
     {0.18f, 0.28f, 0.62f, 1},
     {0.85f, 0.15f, 0.12f, 1},
     1.0f,
     1.0f,
     0.40f,
     ShapeLook::Plain,
     Hat::Cap,
     {0.95f, 0.95f, 0.95f, 1},
     0},
    // Tall and thin, track green and yellow.
    {"Sprinter",
     {0.15f, 0.70f, 0.30f, 1},
     {0.55f, 0.38f, 0.26f, 1},
     {0.95f, 0.85f, 0.15f, 1},
     {0.55f, 0.38f, 0.26f, 1},
     1.12f,
     0.82f,
     0.36f,
     ShapeLook::Striped,
     Hat::Headband,
     {1.0f, 1.0f, 1.0f, 1},
     1000},
    // Short and broad, purple and black.
    {"Bruiser",
     {0.48f, 0.22f, 0.70f, 1},
     {0.90f, 0.70f, 0.55f, 1},
     {0.12f, 0.12f, 0.14f, 1},
     {0.48f, 0.22f, 0.70f, 1},
     0.88f,
     1.35f,
     0.44f,
     ShapeLook::Plain,
     Hat::Beanie,
     {0.95f, 0.75f, 0.10f, 1},
     2000},
    // Small with a big head, orange and teal.
    {"Kid",
     {1.0f, 0.55f, 0.10f, 1},
     {1.0f, 0.86f, 0.72f, 1},
     {0.10f, 0.60f, 0.62f, 1},
     {1.0f, 0.55f, 0.10f, 1},
     0.78f,
     0.95f,
     0.56f,
     ShapeLook::Plain,
     Hat::SpikyHair,
     {0.35f, 0.20f, 0.08f, 1},
     3000},
    // Chrome robot with glowing trim.
    {"Robot",
     {0.72f, 0.75f, 0.80f, 1},
     {0.30f, 0.85f, 1.0f, 1},
     {0.45f, 0.47f, 0.52f, 1},
     {0.72f, 0.75f, 0.80f, 1},
     1.0f,
     1.1f,
     0.42f,
     ShapeLook::Glow,
     Hat::Antenna,
     {1.0f, 0.25f, 0.25f, 1},
     6000},
    // All in black with a red mask, lean.
    {"Ninja",
     {0.10f, 0.10f, 0.12f, 1},
     {0.90f, 0.72f, 0.58f, 1},
     {0.10f, 0.10f, 0.12f, 1},
     {0.10f, 0.10f, 0.12f, 1},
     1.04f,
     0.9f,
     0.40f,
     ShapeLook::Plain,
     Hat::Mask,
     {0.85f, 0.10f, 0.12f, 1},
     10000},
    // A gentleman in a striped suit and a top hat.
    {"Dapper",
     {0.22f, 0.24f, 0.40f, 1},
     {0.98f, 0.82f, 0.70f, 1},
     {0.20f, 0.20f, 0.24f, 1},
     {0.22f, 0.24f, 0.40f, 1},
     1.06f,
     1.0f,
     0.40f,
     ShapeLook::Striped,
     Hat::TopHat,
     {0.08f, 0.08f, 0.08f, 1},
     15000},
};
constexpr int kLookCount = static_cast<int>(sizeof(kLooks) / sizeof(kLooks[0]));

// Base figure (scale 1), in units above the feet.
constexpr float kHipY = 0.88f, kLegLength = 0.88f, kLegWidth = 0.2f, kHipHalfSpan = 0.13f;
constexpr float kBodyHeight = 0.62f, kBodyWidth = 0.52f, kBodyDepth = 0.3f;
constexpr float kArmLength = 0.62f, kArmWidth = 0.15f;
constexpr float kNeck = 0.04f;

// What each character wears besides its colours: the outfit's details, shoes and an accent
// colour, in the looks' order.
struct Dress {
    art::Outfit outfit;
    Color shoes, accent;
};
const Dress kDress[] = {
    {art::Outfit::Hoodie, {0.96f, 0.96f, 0.96f, 1}, {0.95f, 0.95f, 0.95f, 1}},
    {art::Outfit::Track, {0.95f, 0.35f, 0.2f, 1}, {0.95f, 0.85f, 0.15f, 1}},
    {art::Outfit::Tank, {0.16f, 0.16f, 0.18f, 1}, {0.95f, 0.75f, 0.10f, 1}},
    {art::Outfit::Backpack, {0.2f, 0.5f, 0.9f, 1}, {0.1f, 0.6f, 0.62f, 1}},
    {art::Outfit::Robot, {0.45f, 0.47f, 0.52f, 1}, {0.3f, 0.85f, 1.0f, 1}},
    {art::Outfit::Ninja, {0.12f, 0.12f, 0.14f, 1}, {0.85f, 0.10f, 0.12f, 1}},
    {art::Outfit::Suit, {0.1f, 0.1f, 0.1f, 1}, {0.9f, 0.9f, 0.9f, 1}},
};
static_assert(sizeof(kDress) / sizeof(kDress[0]) == sizeof(kLooks) / sizeof(kLooks[0]));

const FigureLook& LookAt(int index) {
    return kLooks[std::clamp(index, 0, kLookCount - 1)];
}

eng::GameObject& Part(eng::GameObject& parent, const char* name, Vector3 joint, ShapeKind kind, Vector3 size,
                      Vector3 offset, Color color, ShapeLook look = ShapeLook::Plain) {
    auto& g = eng::GameObject::Create(name);
    g.transform().SetParent(&parent.transform(), false);
    g.transform().SetLocalPosition(joint);
    auto& s = g.AddComponent<eng::Shape>();
    s.kind = kind;
    s.size = size;
    s.offset = offset;
    s.color = color;
    s.look = look;
    return g;
}

// The hat sits on the head's crown; sizes follow the head.
void AddHat(eng::GameObject& root, const FigureLook& l, float headY) {
    const float d = l.headSize, top = headY + d / 2;
    switch (l.hat) {
        case Hat::Cap:
            Part(root, "Hat", {0, top - d * 0.12f, 0}, ShapeKind::Cylinder, {d * 1.02f, d * 0.28f, d * 1.02f},
                 {}, l.hatColor);
            Part(root, "Brim", {0, top - d * 0.22f, d * 0.45f}, ShapeKind::Box,
                 {d * 0.8f, d * 0.06f, d * 0.5f}, {}, l.hatColor);
            break;
        case Hat::Headband:
            Part(root, "Hat", {0, headY + d * 0.18f, 0}, ShapeKind::Cylinder,
                 {d * 1.06f, d * 0.16f, d * 1.06f}, {}, l.hatColor);
            break;
        case Hat::Beanie:
            Part(root, "Hat", {0, top - d * 0.18f, 0}, ShapeKind::Sphere, {d * 1.08f, d * 0.75f, d * 1.08f},
                 {}, l.hatColor, ShapeLook::Striped);
            break;
        case Hat::SpikyHair:
            for (int i = -1; i <= 1; ++i)
                Part(root, "Hair", {i * d * 0.25f, top - d * 0.02f, 0}, ShapeKind::Box,
                     {d * 0.22f, d * 0.34f, d * 0.7f}, {}, l.hatColor);
            break;
        case Hat::Mask:
            Part(root, "Hat", {0, headY + d * 0.3f, 0}, ShapeKind::Cylinder,
                 {d * 1.04f, d * 0.14f, d * 1.04f}, {}, l.hatColor);
            Part(root, "Tail", {0, headY + d * 0.3f, -d * 0.6f}, ShapeKind::Box,
                 {d * 0.12f, d * 0.1f, d * 0.5f}, {}, l.hatColor);
            break;
        case Hat::TopHat:
            Part(root, "Brim", {0, top - d * 0.08f, 0}, ShapeKind::Cylinder, {d * 1.3f, d * 0.05f, d * 1.3f},
                 {}, l.hatColor);
            Part(root, "Hat", {0, top + d * 0.32f, 0}, ShapeKind::Cylinder, {d * 0.8f, d * 0.8f, d * 0.8f},
                 {}, l.hatColor);
            break;
        case Hat::Antenna:
            Part(root, "Hat", {0, top + d * 0.25f, 0}, ShapeKind::Cylinder, {d * 0.06f, d * 0.5f, d * 0.06f},
                 {}, kGliderBarColor);
            Part(root, "Bulb", {0, top + d * 0.55f, 0}, ShapeKind::Sphere, {d * 0.22f, d * 0.22f, d * 0.22f},
                 {}, l.hatColor, ShapeLook::Glow);
            break;
    }
}

// Gives each posable part its model, made for this character.
void DressFigure(eng::GameObject& root, const FigureLook& l, const Dress& dress) {
    art::FigureStyle f;
    f.name = l.name;
    f.body = l.body, f.skin = l.head, f.legs = l.legs, f.sleeves = l.arms;
    f.shoes = dress.shoes, f.accent = dress.accent, f.outfit = dress.outfit;
    f.legLength = kLegLength * l.height, f.legWidth = kLegWidth * l.width;
    f.bodyHeight = kBodyHeight * l.height, f.bodyWidth = kBodyWidth * l.width,
    f.bodyDepth = kBodyDepth * l.width;
    f.armLength = kArmLength * l.height, f.armWidth = kArmWidth * l.width;
    f.headSize = l.headSize;
    const std::pair<const char*, art::FigurePart> parts[] = {
        {"Body", art::FigurePart::Body}, {"Head", art::FigurePart::Head}, {"LegL", art::FigurePart::LegL},
        {"LegR", art::FigurePart::LegR}, {"ArmL", art::FigurePart::ArmL}, {"ArmR", art::FigurePart::ArmR}};
    for (eng::Transform* c : root.transform().children())
        for (const auto& [name, part] : parts) {
            if (c->gameObject().name != name) continue;
            auto* shape = c->gameObject().GetComponent<eng::Shape>();
            // The body keeps its colour on the shape, for the menus that read it.
            const Color tint = part == art::FigurePart::Body ? l.body : Color::white();
            art::UseModel(*shape, art::FigurePartMesh(f, part, tint));
            shape->color = tint;
            shape->look = ShapeLook::Plain;
        }
}

void AddFigure(eng::GameObject& root, const FigureLook& l) {
    float h = l.height, w = l.width;
    float hipY = kHipY * h, legLen = kLegLength * h;
    float bodyH = kBodyHeight * h, bodyW = kBodyWidth * w;
    float shoulderY = hipY + bodyH - 0.04f * h;
    float armLen = kArmLength * h;
    float headY = hipY + bodyH + kNeck + l.headSize / 2;

    // Legs and arms hang from their joints so a pose is a rotation of the part.
    Part(root, "LegL", {-kHipHalfSpan * w, hipY, 0}, ShapeKind::Capsule,
         {kLegWidth * w, legLen, kLegWidth * w}, {0, -legLen / 2, 0}, l.legs);
    Part(root, "LegR", {kHipHalfSpan * w, hipY, 0}, ShapeKind::Capsule,
         {kLegWidth * w, legLen, kLegWidth * w}, {0, -legLen / 2, 0}, l.legs);
    Part(root, "Body", {0, hipY + bodyH / 2, 0}, ShapeKind::Box, {bodyW, bodyH, kBodyDepth * w}, {}, l.body,
         l.bodyLook);
    float armX = bodyW / 2 + kArmWidth * w / 2 + 0.01f;
    Part(root, "ArmL", {-armX, shoulderY, 0}, ShapeKind::Capsule, {kArmWidth * w, armLen, kArmWidth * w},
         {0, -armLen / 2, 0}, l.arms);
    Part(root, "ArmR", {armX, shoulderY, 0}, ShapeKind::Capsule, {kArmWidth * w, armLen, kArmWidth * w},
         {0, -armLen / 2, 0}, l.arms);
    Part(root, "Head", {0, headY, 0}, ShapeKind::Sphere, {l.headSize, l.headSize, l.headSize}, {}, l.head,
         l.bodyLook == ShapeLook::Glow ? ShapeLook::Glow : ShapeLook::Plain);
    AddHat(root, l, headY);
}

eng::GameObject& Child(eng::GameObject& parent, const char* name, Vector3 position) {
    auto& g = eng::GameObject::Create(name);
    g.transform().SetParent(&parent.transform(), false);
    g.transform().SetLocalPosition(position);
    return g;
}

eng::GameObject& BuildGlider(eng::GameObject& root) {
    auto& glider = Child(root, "Glider", kGliderPosition);
    // The wing above, the bar at the runner's raised hands.
    auto& wing = glider.AddComponent<eng::Shape>();
    art::UseModel(wing, art::GliderWingMesh());
    wing.offset = {0, kGliderBarY, 0};
    auto& bar = Child(glider, "Bar", {0, kGliderBarPivot, 0});
    art::UseModel(bar.AddComponent<eng::Shape>(), art::GliderBarMesh());
    bar.GetComponent<eng::Shape>()->offset = {0, kGliderBarY - kGliderBarPivot, 0};
    auto& bubble = Child(glider, "Glider bubble", kGliderBubbleCenter);
    auto& ball = bubble.AddComponent<eng::Shape>();
    art::UseModel(ball, art::GliderBubbleMesh());
    ball.size = Vector3::one() * kGliderBubbleSize;
    ball.color = kGliderBubbleColor;
    bubble.SetActive(false);
    glider.AddComponent<game::GliderBubbleEnabler>().gliderBubble = &bubble;
    auto& feet = glider.AddComponent<eng::SphereCollider>();
    feet.isTrigger = true;
    feet.center = kGliderFeetCenter;
    feet.radius = kGliderFeetRadius;
    glider.AddComponent<game::GliderDisableManager>().gliderObj = &glider;
    glider.SetActive(false);
    return glider;
}

}  // namespace

int CharacterCount() {
    return kLookCount;
}

eng::Color CharacterColour(int index) {
    return LookAt(index).body;
}

int CharacterPrice(int index) {
    return LookAt(index).price;
}

const std::string& CharacterName(int index) {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const FigureLook& l : kLooks) n.emplace_back(l.name);
        return n;
    }();
    return names[static_cast<std::size_t>(std::clamp(index, 0, kLookCount - 1))];
}

eng::GameObject& BuildCharacterModel(int index, const std::string& objectName) {
    auto& root = eng::GameObject::Create(objectName);
    AddFigure(root, LookAt(index));
    DressFigure(root, LookAt(index), kDress[std::clamp(index, 0, kLookCount - 1)]);
    return root;
}

eng::GameObject& BuildRunnerCharacter(int index) {
    auto& root = BuildCharacterModel(index, CharacterName(index));
    root.tag = "Player";
    root.layer = kRunnerLayer;

    auto& cc = root.AddComponent<eng::CharacterController>();
    cc.height = kControllerHeight;
    cc.radius = kControllerRadius;
    cc.center = kControllerCenter;
    root.AddComponent<eng::Animator>();
    root.AddComponent<CharacterAnimation>();

    auto& groundCheck = Child(root, "groundCheck", kGroundCheckPosition);
    auto& glider = BuildGlider(root);

    auto& bubble = Child(root, "Player Bubble", {});
    bubble.tag = "Player Bubble";
    auto& bubbleVolume = bubble.AddComponent<eng::SphereCollider>();
    bubbleVolume.isTrigger = true;
    bubbleVolume.center = kBubbleCenter;
    bubbleVolume.radius = kBubbleRadius;

    // The magnet switches the first child on.
    auto& detector = Child(root, "Coin detector", {});
    detector.tag = "Coin detector";
    auto& magnet = Child(detector, "Magnet volume", {});
    auto& magnetVolume = magnet.AddComponent<eng::SphereCollider>();
    magnetVolume.isTrigger = true;
    magnetVolume.center = kMagnetCenter;
    magnetVolume.radius = kMagnetRadius;
    // On for the first second of the scene (CoinDetector's start-up step switches it off, while
    // the runner still waits for the first tap and no coin is in reach); from then on only the
    // magnet power-up switches it.
    magnet.AddComponent<game::CoinDetector>();

    auto& runner = root.AddComponent<game::PlayerControllerV2>();
    runner.xValue = kLaneSpacing;
    runner.slideDuration = kSlideDuration;
    runner.groundLayer = kGroundMask;
    runner.groundCheck = &groundCheck.transform();
    runner.gliderObject = &glider;
    auto& gliderLook = root.AddComponent<game::GliderEnabler>();
    gliderLook.playerController = &runner;
    gliderLook.gliderObj = &glider;
    return root;
}

std::vector<eng::Prefab> RunnerPrefabs() {
    std::vector<eng::Prefab> prefabs;
    for (int i = 0; i < kLookCount; ++i)
        prefabs.push_back([i]() -> eng::GameObject& { return BuildRunnerCharacter(i); });
    return prefabs;
}

}  // namespace content
