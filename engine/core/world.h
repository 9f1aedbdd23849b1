#pragma once
// Private to engine/.
// The world of objects: owns every scene object, runs the frame loop and serves time, scenes,
// the log, randomness, input and preferences. The systems whose components live above the object
// model (physics, sound, the UI) are the engine's (engine/runtime/engine.h): it installs them
// here, and the world hands them out and calls them at their places in the frame.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/environment.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/spares.h"
#include "engine/core/transform.h"
#include "engine/core/transform_watcher.h"
#include "engine/system/clock.h"

namespace eng {

class PrefStore;
class PhysicsWorld;
class InputState;
class AudioSystem;
class UiSystem;
class UrlOpener;
class DeviceServices;

using Prefab = std::function<GameObject&()>;

struct Scene {
    std::string name;
    int buildIndex = -1;
};

class World {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
    // A press this soon after the release that loaded the scene is a double click's second click.
    static constexpr double kDoubleClickSeconds = 0.25;

    ~World();
    World(const World&) = delete;
    // The running world (the one the static facades talk to).
    static World& Current();
    static bool HasCurrent();

    // --- the frame loop ---------------------------------------------------------------
    // Runs one frame whose real length was dt seconds.
    void Frame(double dt);
    std::function<void()> onRender;                      // called between LateUpdate and end of frame
    std::vector<std::function<void()>> frameStartHooks;  // before input is processed (ads, dispatch)
    // While suspended (a full-screen ad), frames count but no component is called and game
    // time stands still. The same holds while the input has no focus.
    std::function<bool()> isSuspended;

    // --- time -------------------------------------------------------------------------
    // Inside a fixed step: the step's length, 0.02 s of game time.
    float deltaTime() const { return inFixed_ ? kFixedDeltaTime : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    double time() const { return time_; }
    // The game's real time (real-time waits, the ads network, button feedback): the clock's, or
    // with SetRealTimeFromFrames the frames' lengths summed, so a run played again with the same
    // frame lengths sees the same real time. Frame pacing always reads clock().
    double RealTime() { return realTimeFromFrames_ ? elapsed_ : clock_->Now(); }
    void SetRealTimeFromFrames(bool on) { realTimeFromFrames_ = on; }
    // The real length of the frame now running (or the last one), as Frame was given it.
    double frameLength() const { return frameLength_; }
    // The frame that sees input given now: this one inside a frame, the next one between frames.
    std::int64_t inputFrame() const { return inFrame_ ? frameCount_ : frameCount_ + 1; }
    // What the frame loop's time is made of, to start a replayed run where its recording began.
    struct FrameClock {
        double elapsed = 0;           // the frames' real lengths, summed
        double time = 0;              // game time
        double fixedAccumulator = 0;  // game time not yet taken by a fixed step
    };
    FrameClock frameClock() const { return {elapsed_, time_, fixedAccumulator_}; }
    void SetFrameClock(const FrameClock& c) {
        elapsed_ = c.elapsed;
        time_ = c.time;
        fixedAccumulator_ = c.fixedAccumulator;
    }
    std::int64_t frameCount() const { return frameCount_; }
    Clock& clock() { return *clock_; }
    int targetFrameRate = -1;
    int vSyncCount = 1;

    // --- objects ----------------------------------------------------------------------
    GameObject& CreateObject(const std::string& name);
    GameObject& Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation);
    GameObject& Instantiate(const Prefab& prefab);
    void Destroy(GameObject& obj, float delay = 0);
    void Destroy(Component& c);
    void DestroyImmediate(GameObject& obj);
    void DontDestroyOnLoad(GameObject& obj);
    const std::vector<GameObject*>& objects() const { return order_; }
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    GameObject* FindByName(const std::string& name) const;
    template <class T>
    T* FindObjectOfType() const {
        for (GameObject* g : order_)
            if (g->activeInHierarchy() && !g->destroyPending())
                if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    // Objects made inside a build get their Awake/OnEnable when the outermost build ends.
    void BeginBuild() { ++building_; }
    void EndBuild();

    // --- scenes -----------------------------------------------------------------------
    void RegisterScene(const std::string& name, std::function<void()> build);
    bool HasScene(const std::string& name) const;
    std::vector<std::string> SceneNames() const;
    void LoadScene(const std::string& name);  // at the end of the frame
    void LoadScene(int buildIndex);
    void LoadSceneNow(const std::string& name);
    // A scene asked for this frame, loaded when the frame ends.
    bool sceneLoadPending() const { return hasPendingScene_; }
    const Scene& activeScene() const { return active_; }
    std::function<void(const Scene&)> onSceneLoaded;
    // Before a scene is built, once the old one is gone: the store as the new scene will find it.
    std::function<void(const std::string& name)> onSceneLoading;

    // --- services ---------------------------------------------------------------------
    Log& log() { return log_; }
    RandomSource& random() { return random_; }
    InputState& input() { return *input_; }
    PhysicsWorld& physics() { return *systems_.physics; }
    AudioSystem& audio() { return *systems_.audio; }
    UiSystem& ui() { return *systems_.ui; }
    PrefStore& prefs();
    void SetPrefs(PrefStore* store) { prefs_ = store; }
    // Shader globals and the sky material: floats the renderer reads every frame.
    std::map<std::string, float>& shaderGlobals() { return shaderGlobals_; }
    std::map<std::string, float>& skyMaterial() { return skyMaterial_; }
    // The scene's light, sky and fog; back to the default daylight whenever a scene loads.
    Environment& environment() { return environment_; }
    // Told of every transform that moves or goes (the physics' shapes follow them); may be null.
    TransformWatcher* transformWatcher() const { return systems_.transforms; }
    // Opening a link is the platform's opener (not owned); without one the link is only
    // recorded in the log, as headless runs do.
    void SetUrlOpener(UrlOpener* opener) { urlOpener_ = opener; }
    UrlOpener* urlOpener() const { return urlOpener_; }
    // Full screen and carrying progress by hand are the platform's (not owned); null where the
    // platform offers neither.
    void SetDeviceServices(DeviceServices* services) { deviceServices_ = services; }
    DeviceServices* deviceServices() const { return deviceServices_; }
    // A short vibration of the device, in milliseconds: the platform's, where it has one (the
    // browser's navigator.vibrate); elsewhere nothing. Counted either way, for tests.
    std::function<void(int milliseconds)> vibrate;
    void Vibrate(int milliseconds) {
        ++vibrations_;
        if (vibrate) vibrate(milliseconds);
    }
    int vibrations() const { return vibrations_; }

    // --- used by Behaviour ------------------------------------------------------------
    CoroutineHandle StartCoroutine(Behaviour& owner, Coroutine c);
    void StopCoroutine(CoroutineHandle h);
    void StopCoroutinesOf(const Behaviour& owner);
    bool IsCoroutineRunning(CoroutineHandle h) const;
    std::uint64_t coroutinesStarted() const { return nextSequence_ - 1; }
    void BehaviourEnabledChanged(Behaviour& b);
    void ComponentAttached(GameObject& g, Component& c);
    void ActiveChanged(GameObject& g);

protected:
    // Becomes the current world until destroyed. Only an engine makes one: it installs the
    // systems the world hands out.
    explicit World(std::unique_ptr<Clock> clock = nullptr);

    // The systems above the object model, owned by the engine and called by the world.
    struct Systems {
        PhysicsWorld* physics = nullptr;
        AudioSystem* audio = nullptr;
        UiSystem* ui = nullptr;
        TransformWatcher* transforms = nullptr;         // every transform moved or removed
        std::function<void(float dt)> fixedStep;        // after each fixed step's FixedUpdate
        std::function<void(InputState&)> processInput;  // the frame's input, before its updates
        std::function<void(bool)> silence;              // quiet while the game is suspended
    };
    void Install(Systems systems) { systems_ = std::move(systems); }
    // Destroys every object, with this world current, so components can unregister from the
    // systems while they are still there; once (the destructor does it too).
    void TearDown();

private:
    struct Sequence {
        std::uint64_t id;
        Behaviour* owner;
        Ref<Behaviour> ownerRef;
        Coroutine::Handle h;
        bool running = false;
        bool stopped = false;
    };
    struct DelayedDestroy {
        Ref<GameObject> obj;
        double at;
    };

    // The behaviours one callback goes to, started, enabled and active, in registration order.
    // It changes only when one of them changes, so a frame walks what is active and nothing else;
    // a change while the list is being called keeps the walk on the behaviour it was at.
    struct CallList {
        std::vector<Behaviour*> items;
        std::size_t cursor = 0;  // the one being called, while calling
        bool calling = false;
        void Insert(Behaviour* b);
        void Erase(Behaviour* b);
    };

    void RunPendingStarts();
    void RunFixedSteps();
    template <class Fn>
    void CallEach(CallList& list, Fn fn);
    // Puts the behaviour on, or takes it off, the call lists it wants, after a change of its flags.
    void Recheck(Behaviour& b);
    void RecheckAll(GameObject& g);
    void ResumeSequences(bool endOfFrame);
    void Resume(Sequence& s);
    bool WaitOver(const WaitState& w, bool endOfFrame);
    void ReapSequences();
    void ProcessDestroys();
    void CollectGarbage();
    void DestroyNow(GameObject& obj);
    void Activate(GameObject& g);    // Awake/OnEnable for the components of an object now active
    void Deactivate(GameObject& g);  // OnDisable and sequence stops for an object now inactive
    void Register(Behaviour& b);
    void Unregister(Behaviour& b);
    void RefreshHierarchy(GameObject& g, bool parentActive);
    void DoLoadScene(const std::string& name);

    std::unique_ptr<Clock> clock_;
    std::unique_ptr<InputState> input_;
    std::unique_ptr<PrefStore> ownPrefs_;
    PrefStore* prefs_ = nullptr;
    Systems systems_;
    bool tornDown_ = false;
    Log log_;
    RandomSource random_;
    std::map<std::string, float> shaderGlobals_, skyMaterial_;
    Environment environment_;
    UrlOpener* urlOpener_ = nullptr;
    DeviceServices* deviceServices_ = nullptr;
    int vibrations_ = 0;

    std::vector<std::unique_ptr<GameObject>> owned_;
    std::vector<GameObject*> order_;  // creation order
    std::uint64_t nextCreation_ = 1;
    int building_ = 0;
    std::vector<GameObject*> builtObjects_;
    std::vector<Behaviour*> pendingStart_, startBatch_;
    std::vector<std::pair<GameObject*, bool>> hierarchyWalk_;
    Spares<std::pair<Ref<GameObject>, bool>> changedLists_;
    Spares<GameObject*> objectLists_;  // the builds' and destroys' working lists
    Spares<Ref<GameObject>> refLists_;
    CallList updaters_, lateUpdaters_, fixedUpdaters_;
    std::uint64_t nextCallOrder_ = 1;
    bool listsDirty_ = false;               // pendingStart_ holds behaviours unregistered since
    std::size_t deadObjects_ = 0;           // destroyed objects not yet freed
    std::uint64_t firstDead_ = UINT64_MAX;  // the oldest of them, by creation index
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayed_;

    std::vector<std::unique_ptr<Sequence>> sequences_, spareSequences_;
    std::uint64_t nextSequence_ = 1;
    int resumeDepth_ = 0;

    struct SceneEntry {
        std::string name;
        std::function<void()> build;
    };
    std::vector<SceneEntry> scenes_;
    Scene active_;
    std::string pendingScene_;
    bool hasPendingScene_ = false;

    double time_ = 0;
    float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
    double fixedAccumulator_ = 0;
    bool inFixed_ = false;
    std::int64_t frameCount_ = 0;
    double elapsed_ = 0;  // the frames' real lengths, summed
    double frameLength_ = 0;
    bool inFrame_ = false;
    bool realTimeFromFrames_ = false;
};

// Static facades in the style the game's code is written in.
struct Time {
    static float deltaTime() { return World::Current().deltaTime(); }
    static float unscaledDeltaTime() { return World::Current().unscaledDeltaTime(); }
    static float timeScale() { return World::Current().timeScale(); }
    static void SetTimeScale(float s) { World::Current().SetTimeScale(s); }
    static float time() { return static_cast<float>(World::Current().time()); }
    static float realtimeSinceStartup() { return static_cast<float>(World::Current().RealTime()); }
    static std::int64_t frameCount() { return World::Current().frameCount(); }
    static constexpr float fixedDeltaTime = World::kFixedDeltaTime;
};

struct SceneManager {
    static void LoadScene(const std::string& name) { World::Current().LoadScene(name); }
    static void LoadScene(int buildIndex) { World::Current().LoadScene(buildIndex); }
    static const Scene& GetActiveScene() { return World::Current().activeScene(); }
};

struct Application {
    static void SetTargetFrameRate(int fps) { World::Current().targetFrameRate = fps; }
    // Refuses, with an error line, anything but an absolute http(s) link that needs no quoting.
    static void OpenURL(const std::string& url);
};

struct QualitySettings {
    static void SetVSyncCount(int n) { World::Current().vSyncCount = n; }
};

struct Shader {
    static void SetGlobalFloat(const std::string& name, float v) {
        World::Current().shaderGlobals()[name] = v;
    }
    static float GetGlobalFloat(const std::string& name);
};

// The sky material the scene uses.
struct RenderSettings {
    static void SetSkyboxFloat(const std::string& name, float v) { World::Current().skyMaterial()[name] = v; }
    static float GetSkyboxFloat(const std::string& name);
};

// Free functions with the engine's object vocabulary.
inline GameObject& Instantiate(const Prefab& p, Vector3 pos, Quaternion rot) {
    return World::Current().Instantiate(p, pos, rot);
}
inline void Destroy(GameObject& g, float delay = 0) {
    World::Current().Destroy(g, delay);
}
inline void Destroy(Component& c) {
    World::Current().Destroy(c);
}
inline void DestroyImmediate(GameObject& g) {
    World::Current().DestroyImmediate(g);
}
inline void DontDestroyOnLoad(GameObject& g) {
    World::Current().DontDestroyOnLoad(g);
}
template <class T>
T* FindObjectOfType() {
    return World::Current().FindObjectOfType<T>();
}

}  // namespace eng
