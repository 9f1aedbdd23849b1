/*
 * Builds a JSON picture of the engine at one moment, reading from it and changing nothing itself.
 * Snapshot gathers the engine's clock, scene, preferences, log and sounds, adds the run when there
 * is one, then walks the object tree from its roots. Object describes a single game object and
 * Objects recurses through its children, so the tree comes out as one flat list in which the paths
 * carry the structure. Parts that do not apply, such as a button's or the run's, are left out, so
 * a reader must test for their keys.
 */
#include "platform/headless/state_dump.h"

#include "content/run_snapshot.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/prefs/pref_store.h"
#include "engine/runtime/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "game/run/game_state_manager.h"

namespace headless {

namespace {

JsonValue Position(eng::Vector3 p) {
    return JsonValue::Array{p.x, p.y, p.z};
}

// A value outside the two cases gives "?", so the dump still has a string there.
const char* StateName(game::GameState s) {
    switch (s) {
        case game::GameState::Gameplay:
            return "Gameplay";
        case game::GameState::Paused:
            return "Paused";
    }
    return "?";
}

JsonValue Prefs(const eng::PrefStore& store) {
    // Made as objects up front, so a store with no entries of some kind still gives an empty
    // object for it.
    JsonValue ints = JsonValue::MakeObject(), floats = JsonValue::MakeObject(),
              strings = JsonValue::MakeObject();
    for (auto& [k, v] : store.Ints()) ints[k] = v;
    for (auto& [k, v] : store.Floats()) floats[k] = v;
    for (auto& [k, v] : store.Strings()) strings[k] = v;
    JsonValue out;
    out["ints"] = std::move(ints);
    out["floats"] = std::move(floats);
    out["strings"] = std::move(strings);
    return out;
}

JsonValue Object(const eng::GameObject& g) {
    JsonValue o;
    o["path"] = StateDump::PathOf(g);
    o["tag"] = g.tag;
    o["layer"] = g.layer;
    // Tells whether the object is active with its parents counted. Inactive objects are listed
    // too, so a reader must look at this before taking one as shown.
    o["active"] = g.activeInHierarchy();
    o["position"] = Position(g.transform().position());
    // Where a UI object lies on this screen, so a test driving the game knows where to press.
    if (auto* rt = g.GetComponent<eng::RectTransform>()) {
        eng::Rect r = rt->ScreenRect();
        o["rect"] = JsonValue::Array{r.x, r.y, r.width, r.height};
    }
    // These component parts are independent tests, not alternatives: an object that has both a
    // text and a button gets both keys.
    if (auto* text = g.GetComponent<eng::Text>()) {
        o["text"] = text->text;
        o["fits"] = text->Fits();
    }
    if (auto* button = g.GetComponent<eng::Button>()) {
        JsonValue binds = JsonValue::MakeArray();
        for (auto& name : button->BindingNames()) binds.Push(name);
        o["button"]["interactable"] = button->interactable;
        o["button"]["binds"] = std::move(binds);
        // Only the button with the keys' focus, while it is shown, says so.
        if (eng::Engine::Current().ui().focusedButton() == button) o["button"]["focused"] = true;
    }
    if (auto* slider = g.GetComponent<eng::Slider>()) {
        o["slider"]["min"] = slider->minValue();
        o["slider"]["max"] = slider->maxValue();
        o["slider"]["value"] = slider->value();
    }
    return o;
}

// Depth first from each root, roots in creation order: a parent comes right before its children.
void Objects(const eng::GameObject& g, JsonValue& out) {
    // A dead object ends the walk here, so its children are left out with it.
    if (!g.IsAlive()) return;
    out.Push(Object(g));
    for (const eng::Transform* c : g.transform().children()) Objects(c->gameObject(), out);
}

}  // namespace

std::string StateDump::PathOf(const eng::GameObject& g) {
    return eng::UiSystem::PathOf(g);
}

JsonValue StateDump::Snapshot(eng::Engine& engine, const std::vector<SceneLoad>& scenesLoaded) {
    JsonValue d;
    d["frame"] = engine.frameCount();
    d["time"] = engine.time();
    d["scene"] = engine.activeScene().name;
    d["gameState"] = StateName(game::GameStateManager::Instance().CurrentGameState);
    d["prefs"] = Prefs(engine.prefs());

    JsonValue log = JsonValue::MakeArray();
    for (const eng::LogEntry& e : engine.log().entries()) {
        JsonValue line;
        line["frame"] = e.frame;
        // Any level other than error and warning is written as "info".
        line["level"] = e.level == eng::LogLevel::Error     ? "error"
                        : e.level == eng::LogLevel::Warning ? "warning"
                                                            : "info";
        line["text"] = e.text;
        log.Push(std::move(line));
    }
    d["log"] = std::move(log);

    JsonValue sounds = JsonValue::MakeArray();
    for (const eng::StartedSound& s : engine.audio().started()) {
        JsonValue sound;
        sound["frame"] = s.frame;
        sound["name"] = s.name;
        sounds.Push(std::move(sound));
    }
    d["sounds"] = std::move(sounds);

    JsonValue scenes = JsonValue::MakeArray();
    // The scene loads come from the caller's list and are written in the order given.
    for (const SceneLoad& s : scenesLoaded) {
        JsonValue scene;
        scene["frame"] = s.frame;
        scene["name"] = s.name;
        scenes.Push(std::move(scene));
    }
    d["scenes"] = std::move(scenes);

    // Empty when there is no run to describe, and then the dump has no "run" key at all.
    if (auto run = content::SnapshotRun()) {
        JsonValue r;
        r["score"] = run->score;
        r["multiplier"] = run->multiplier;
        r["stopWatchActive"] = run->stopWatchActive;
        r["coins"] = run->coins;
        // Unlike limbs and ghost, the key is written even without a player, holding an empty
        // value, so the reader can always look it up.
        r["player"] = run->player ? Position(*run->player) : JsonValue();
        r["side"] = run->side;
        r["cameraShake"] = run->cameraShake;
        r["seed"] = run->seed;
        r["daily"] = run->daily;
        if (run->limbs) {
            const content::RunnerLimbs& l = *run->limbs;
            JsonValue limbs;
            limbs["pose"] = l.pose;
            limbs["legL"] = l.legL;
            limbs["legR"] = l.legR;
            limbs["armL"] = l.armL;
            limbs["armR"] = l.armR;
            limbs["spread"] = l.spread;
            limbs["lean"] = l.lean;
            limbs["tilt"] = l.tilt;
            limbs["drop"] = l.drop;
            r["limbs"] = std::move(limbs);
        }
        if (run->ghost) {
            JsonValue ghost;
            ghost["position"] = Position(run->ghost->position);
            ghost["pose"] = run->ghost->pose;
            ghost["lead"] = run->ghost->lead;
            r["ghost"] = std::move(ghost);
        }
        d["run"] = std::move(r);
    }

    JsonValue objects = JsonValue::MakeArray();
    // The engine's list holds children as well as roots, and Objects already goes down to the
    // children, so only parentless objects may start a walk. Without that test
    // Canvas/Offer/Continue would be written three times: from Canvas, from Offer and from itself.
    for (const eng::GameObject* g : engine.objects())
        if (g->IsAlive() && !g->transform().parent()) Objects(*g, objects);
    d["objects"] = std::move(objects);
    return d;
}

}  // namespace headless
