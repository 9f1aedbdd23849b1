/*
 * Starts particle effects from an EffectLook, either on a new object with a set lifetime or beside
 * an effect that already exists. Both ways go through Start, which copies the look before it calls
 * Play.
 */
#include "content/juice/effect_spawn.h"

#include <algorithm>

#include "content/scenes/run_scene.h"
#include "engine/core/game_object.h"
#include "engine/runtime/engine.h"

namespace content::juice {

namespace {

eng::ParticleSystem& Start(eng::GameObject& on, const EffectLook& look) {
    auto& fx = on.AddComponent<eng::ParticleSystem>();
    fx.kind = look.kind;
    fx.duration = look.seconds;
    fx.color = look.color;
    fx.size = look.size;
    fx.count = look.count;
    fx.Play();
    return fx;
}

}  // namespace

eng::ParticleSystem& SpawnEffect(const std::string& name, eng::Vector3 where, const EffectLook& look,
                                 float keepFor) {
    auto& object = eng::GameObject::Create(name);
    object.layer = kWorldLayer;  // moves with the world if it shifts meanwhile
    object.transform().SetLocalPosition(where);
    // The lifetime is fixed here, and AddEffect doesn't extend it. A 0.45 s burst with a 0.5 s
    // ring to follow needs keepFor 0.5, or the ring is cut short.
    eng::Destroy(object, std::max(look.seconds, keepFor));
    return Start(object, look);
}

eng::ParticleSystem& AddEffect(eng::ParticleSystem& beside, const EffectLook& look) {
    return Start(beside.gameObject(), look);
}

}  // namespace content::juice
