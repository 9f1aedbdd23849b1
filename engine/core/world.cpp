/*
 * Runs the object model: it owns the game objects, takes their behaviours through waking,
 * starting, updating and destruction, loads scenes and resumes coroutines. Frame drives it in a
 * fixed order, with destruction and scene loading at the end. Callbacks may create, disable or
 * destroy objects, so lists are swapped out or walked by index, and Ref handles are tested again
 * after a callback. Destroyed objects are first marked dead and freed later by CollectGarbage, so
 * plain pointers to them stay readable until then.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/wiring.h"
#include "engine/input/input_state.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/pref_store.h"
#include "engine/system/url_opener.h"

namespace eng {

namespace {
World* g_current = nullptr;
// Objects destroyed during a frame are freed at its end, so a behaviour may destroy its own object.
std::vector<std::unique_ptr<GameObject>> g_graveyard;
}  // namespace

World::World(std::unique_ptr<Clock> clock)
    : clock_(clock ? std::move(clock) : std::make_unique<SteadyClock>()),
      input_(std::make_unique<InputState>()) {
    g_current = this;
    // The static facades below the object model read the running world's input and store.
    Input::SetSource([]() -> InputState& { return World::Current().input(); });
    PlayerPrefs::SetSource([]() -> PrefStore& { return World::Current().prefs(); });
}

World::~World() {
    TearDown();
}

PrefStore& World::prefs() {
    if (prefs_) return *prefs_;
    if (!ownPrefs_) ownPrefs_ = std::make_unique<PrefStore>("");  // memory only
    return *ownPrefs_;
}

void World::TearDown() {
    if (tornDown_) return;
    tornDown_ = true;
    // Tear the world down with it still current, so components can unregister.
    World* previous = g_current;
    g_current = this;
    // Collected first, because the callbacks run by DestroyNow may add to order_. Roots go newest
    // first, and each is tested again since an earlier one's OnDestroy may have destroyed it.
    std::vector<GameObject*> roots;
    for (GameObject* g : order_)
        if (g->IsAlive() && !g->transform().parent()) roots.push_back(g);
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if ((*it)->IsAlive()) DestroyNow(**it);
    for (auto& s : sequences_)
        if (s->h) s->h.destroy();
    sequences_.clear();
    g_graveyard.clear();
    owned_.clear();
    order_.clear();
    g_current = previous == this ? nullptr : previous;
}

World& World::Current() {
    if (!g_current) {
        std::fprintf(stderr, "trilane: no engine is running\n");
        std::abort();
    }
    return *g_current;
}

bool World::HasCurrent() {
    return g_current != nullptr;
}

// ---------------------------------------------------------------------------------------------
// Objects

GameObject& World::CreateObject(const std::string& name) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(name));
    GameObject& g = *obj;
    // Indexes only grow and both lists below are appended together, so order_ and owned_ stay
    // sorted by index, which the binary searches in CollectGarbage rely on.
    g.creationIndex_ = nextCreation_++;
    // Inside a build the object is held back: its behaviours are registered but get no Awake until
    // EndBuild, when the whole tree stands.
    if (building_ > 0) {
        g.awakePending_ = true;
        builtObjects_.push_back(&g);
    }
    order_.push_back(&g);
    owned_.push_back(std::move(obj));
    return g;
}

GameObject& World::Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation) {
    BeginBuild();
    GameObject& g = prefab();
    // Placed while the build is still open, so Awake and OnEnable already see the final position
    // and rotation.
    g.transform().SetPosition(position);
    g.transform().SetRotation(rotation);
    EndBuild();
    return g;
}

GameObject& World::Instantiate(const Prefab& prefab) {
    BeginBuild();
    GameObject& g = prefab();
    EndBuild();
    return g;
}

void World::EndBuild() {
    // Builds nest: a prefab that instantiates another takes building_ from 2 to 1 here and
    // returns; only the outermost end, at 0, wakes the objects of both.
    if (--building_ > 0) return;
    std::vector<GameObject*> built = objectLists_.Take();
    // Swapped out before any callback, since an Awake may instantiate and so fill builtObjects_
    // again. The held-back flags are all cleared before the first Activate, so an Awake that
    // switches another of these objects on or off gets the normal callbacks.
    built.swap(builtObjects_);
    std::vector<Ref<GameObject>> refs = refLists_.Take();
    refs.assign(built.begin(), built.end());
    for (GameObject* g : built) g->awakePending_ = false;
    for (auto& r : refs)
        if (GameObject* g = r.get(); g && g->activeInHierarchy()) Activate(*g);
    objectLists_.Give(std::move(built));
    refLists_.Give(std::move(refs));
}

void World::ComponentAttached(GameObject& g, Component& c) {
    auto* b = c.AsBehaviour();
    if (!b) return;
    Register(*b);
    // On an active object outside a build the newcomer wakes at once; otherwise EndBuild or a
    // later activation does it through Activate. Awake may destroy or disable the behaviour, hence
    // the tests before OnEnable.
    if (!g.awakePending_ && g.activeInHierarchy()) {
        Ref<Behaviour> ref(b);
        b->awoken_ = true;
        b->Awake();
        if (ref && b->enabled_ && g.activeInHierarchy() && !b->onEnableCalled_) {
            b->onEnableCalled_ = true;
            b->OnEnable();
            if (ref && !b->started_) pendingStart_.push_back(b);
        }
    }
}

void World::Register(Behaviour& b) {
    b.registered_ = true;
    // The execution order in the high bits, registration below: one key the lists sort by.
    constexpr int kOrderBias = 1 << 15;
    const auto order =
        static_cast<std::uint64_t>(std::clamp(b.executionOrder + kOrderBias, 0, 2 * kOrderBias - 1));
    // Example: order -100 gives 32668 and order 0 gives 32768, so the first sorts ahead whatever
    // their registration numbers, as long as the counter fits in 40 bits. Orders outside -32768 to
    // 32767 are clamped to those ends, which keeps the biased value within 16 bits.
    b.callOrder_ = (order << 40) | nextCallOrder_++;
    Recheck(b);
}

void World::Unregister(Behaviour& b) {
    b.registered_ = false;
    Recheck(b);
    listsDirty_ = true;
    // Blanked, not erased: RunPendingStarts skips nulls, and CollectGarbage removes them when
    // listsDirty_ is set.
    std::replace(pendingStart_.begin(), pendingStart_.end(), &b, static_cast<Behaviour*>(nullptr));
}

void World::Recheck(Behaviour& b) {
    // The one test for a place in the call lists; Recheck has to run after a change to any of
    // these four. callable_ remembers the last answer, so calling again without a change does
    // nothing.
    bool want = b.registered_ && b.started_ && b.enabled_ && b.gameObject().activeInHierarchy_;
    if (want == b.callable_) return;
    b.callable_ = want;
    auto apply = [&](CallList& list, bool wanted) {
        if (!wanted) return;
        if (want)
            list.Insert(&b);
        else
            list.Erase(&b);
    };
    apply(updaters_, b.wantsUpdate_);
    apply(lateUpdaters_, b.wantsLateUpdate_);
    apply(fixedUpdaters_, b.wantsFixedUpdate_);
}

void World::RecheckAll(GameObject& g) {
    for (auto& c : g.components_)
        if (auto* b = c->AsBehaviour()) Recheck(*b);
}

void World::CallList::Insert(Behaviour* b) {
    auto it = std::lower_bound(items.begin(), items.end(), b->callOrder_,
                               [](const Behaviour* a, std::uint64_t order) { return a->callOrder_ < order; });
    std::size_t at = static_cast<std::size_t>(it - items.begin());
    items.insert(it, b);
    // Say a pass is at index 3 and the newcomer lands at 1: the running behaviour is now at 4, so
    // the cursor follows, or it would be called twice. A newcomer sorting after the running one is
    // still reached in this pass; one before it waits for the next.
    if (calling && at <= cursor) ++cursor;
}

void World::CallList::Erase(Behaviour* b) {
    auto it = std::lower_bound(items.begin(), items.end(), b->callOrder_,
                               [](const Behaviour* a, std::uint64_t order) { return a->callOrder_ < order; });
    if (it == items.end() || *it != b) return;
    std::size_t at = static_cast<std::size_t>(it - items.begin());
    items.erase(it);
    // The walk goes on with the one after it; at == cursor wraps to "before 0" and back.
    if (calling && at <= cursor) --cursor;
}

void World::Activate(GameObject& g) {
    Ref<GameObject> self(&g);
    // Components may be added by Awake; walk by index.
    for (std::size_t i = 0; i < g.components_.size(); ++i) {
        auto* b = g.components_[i]->AsBehaviour();
        if (!b) continue;
        Ref<Behaviour> ref(b);
        if (!b->awoken_) {
            b->awoken_ = true;
            b->Awake();
        }
        // Awake may have destroyed or deactivated the object, as may OnEnable below; its other
        // components are then left alone, to be woken if it is activated again.
        if (!self || !g.activeInHierarchy()) return;
        if (ref && b->enabled_ && !b->onEnableCalled_) {
            b->onEnableCalled_ = true;
            b->OnEnable();
            if (ref && !b->started_) pendingStart_.push_back(b);
        }
        if (!self || !g.activeInHierarchy()) return;
    }
}

void World::Deactivate(GameObject& g) {
    for (std::size_t i = 0; i < g.components_.size(); ++i) {
        auto* b = g.components_[i]->AsBehaviour();
        if (!b) continue;
        // Coroutines end when the object goes inactive; disabling only the behaviour, in
        // BehaviourEnabledChanged, leaves them running.
        StopCoroutinesOf(*b);
        if (b->onEnableCalled_) {
            b->onEnableCalled_ = false;
            b->OnDisable();
        }
    }
}

void World::ActiveChanged(GameObject& g) {
    Transform* parent = g.transform().parent();
    bool parentActive = !parent || parent->gameObject().activeInHierarchy();
    RefreshHierarchy(g, parentActive);
}

void World::RefreshHierarchy(GameObject& root, bool parentActive) {
    // Settle the flags of the whole subtree first, then call back in hierarchy order. The walk
    // calls nothing, so it can use the one scratch stack; the callbacks may refresh again.
    std::vector<std::pair<Ref<GameObject>, bool>> changed = changedLists_.Take();
    std::vector<std::pair<GameObject*, bool>>& stack = hierarchyWalk_;
    stack.clear();
    stack.push_back({&root, parentActive});
    while (!stack.empty()) {
        auto [g, pa] = stack.back();
        stack.pop_back();
        bool now = g->activeSelf_ && pa;
        // A child's state depends only on this flag and its own, so where the flag stays the same
        // the subtree below can be skipped.
        if (now == g->activeInHierarchy_) continue;
        g->activeInHierarchy_ = now;
        RecheckAll(*g);
        if (!g->awakePending_) changed.push_back({Ref<GameObject>(g), now});
        auto& kids = g->transform().children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back({&(*it)->gameObject(), now});
    }
    for (auto& [ref, now] : changed) {
        GameObject* g = ref.get();
        // An earlier callback may have destroyed the object or switched it again; the nested
        // refresh has then made its own callbacks.
        if (!g || g->activeInHierarchy_ != now) continue;
        if (now)
            Activate(*g);
        else
            Deactivate(*g);
    }
    changedLists_.Give(std::move(changed));
}

void World::BehaviourEnabledChanged(Behaviour& b) {
    Recheck(b);
    GameObject& g = b.gameObject();
    // Nothing to call yet: Activate reads enabled_ when the object's turn comes. onEnableCalled_
    // keeps OnEnable and OnDisable alternating.
    if (g.awakePending_ || !g.activeInHierarchy() || !b.awoken_) return;
    if (b.enabled_ && !b.onEnableCalled_) {
        b.onEnableCalled_ = true;
        Ref<Behaviour> ref(&b);
        b.OnEnable();
        if (ref && !b.started_) pendingStart_.push_back(&b);
    } else if (!b.enabled_ && b.onEnableCalled_) {
        b.onEnableCalled_ = false;
        b.OnDisable();
    }
}

void World::Destroy(GameObject& obj, float delay) {
    if (!obj.IsAlive()) return;
    if (delay > 0) {
        // Counted in game time, so it stands still while time_ does. With a delay of 2 at time_
        // 10, ProcessDestroys takes it up in the first frame where time_ reaches 12; the Ref lets
        // an object destroyed earlier drop out.
        delayed_.push_back({Ref<GameObject>(&obj), time_ + delay});
        return;
    }
    if (obj.destroyPending_) return;
    obj.destroyPending_ = true;
    destroyQueue_.push_back(&obj);
}

void World::Destroy(Component& c) {
    if (std::find(componentDestroyQueue_.begin(), componentDestroyQueue_.end(), &c) ==
        componentDestroyQueue_.end())
        componentDestroyQueue_.push_back(&c);
}

void World::DestroyImmediate(GameObject& obj) {
    if (obj.IsAlive()) DestroyNow(obj);
}

void World::DestroyNow(GameObject& root) {
    std::vector<GameObject*> subtree = objectLists_.Take();
    std::vector<GameObject*> stack = objectLists_.Take();
    stack.push_back(&root);
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        subtree.push_back(g);
        for (Transform* c : g->transform().children()) stack.push_back(&c->gameObject());
    }
    // Done in passes over the whole subtree: its OnDisable calls come before the first OnDestroy,
    // and the objects stay linked and alive through both unless a callback destroys one itself.
    // The lists are borrowed ones, so a callback may call DestroyNow again.
    for (GameObject* g : subtree) {
        if (g->activeInHierarchy_ && !g->awakePending_) Deactivate(*g);
        for (auto& c : g->components_)
            if (auto* b = c->AsBehaviour()) StopCoroutinesOf(*b);
    }
    for (GameObject* g : subtree)
        for (auto& c : g->components_)
            if (auto* b = c->AsBehaviour(); b && b->awoken_ && b->IsAlive()) {
                // Cleared first, so a nested DestroyNow on the same object cannot call OnDestroy
                // again.
                b->awoken_ = false;
                b->OnDestroy();
            }
    // Only the root is unlinked: its parent may live on and must not keep a pointer to memory soon
    // freed. Links inside the subtree die together.
    if (Transform* p = root.transform().parent()) {
        auto& siblings = p->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &root.transform()), siblings.end());
        root.transform().parent_ = nullptr;
    }
    for (GameObject* g : subtree) {
        for (auto& c : g->components_) {
            // A component queued to go on its own goes with its object instead: once freed, its
            // memory may be given to a newcomer the queue would then take for it.
            if (!componentDestroyQueue_.empty()) std::erase(componentDestroyQueue_, c.get());
            if (auto* b = c->AsBehaviour()) Unregister(*b);
            c->OnDetached();
            c->MarkDead();
        }
        if (systems_.transforms) systems_.transforms->TransformGone(g->transform());
        g->MarkDead();
        g->dead_ = true;
        ++deadObjects_;
        firstDead_ = std::min(firstDead_, g->creationIndex_);
    }
    objectLists_.Give(std::move(subtree));
    objectLists_.Give(std::move(stack));
}

void World::DontDestroyOnLoad(GameObject& obj) {
    obj.transform().root()->gameObject().keepOnLoad_ = true;
}

GameObject* World::FindWithTag(const std::string& tag) const {
    for (GameObject* g : order_)
        if (!g->dead_ && g->activeInHierarchy_ && g->tag == tag) return g;
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (GameObject* g : order_)
        if (!g->dead_ && g->activeInHierarchy_ && g->tag == tag) out.push_back(g);
    return out;
}

GameObject* World::FindByName(const std::string& name) const {
    for (GameObject* g : order_)
        if (!g->dead_ && g->activeInHierarchy_ && g->name == name) return g;
    return nullptr;
}

void World::ProcessDestroys() {
    // Due timers only join destroyQueue_, which the last loop empties in this same call. Each
    // later loop repeats until its queue is empty, as OnDisable and OnDestroy may queue more; a
    // component queued during the last loop waits for the next call.
    for (std::size_t i = 0; i < delayed_.size();) {
        if (!delayed_[i].obj) {
            delayed_.erase(delayed_.begin() + static_cast<long>(i));
        } else if (delayed_[i].at <= time_) {
            GameObject& g = *delayed_[i].obj;
            delayed_.erase(delayed_.begin() + static_cast<long>(i));
            Destroy(g);
        } else {
            ++i;
        }
    }
    while (!componentDestroyQueue_.empty()) {
        std::vector<Component*> q;
        q.swap(componentDestroyQueue_);
        for (Component* c : q) {
            // The component may have gone with its object already.
            GameObject* owner = nullptr;
            // Until a living object is found to own it, c is only compared by address, not
            // dereferenced.
            for (GameObject* g : order_)
                if (!g->dead_)
                    for (auto& p : g->components_)
                        if (p.get() == c) owner = g;
            if (!owner) continue;
            if (auto* b = c->AsBehaviour()) {
                StopCoroutinesOf(*b);
                if (b->onEnableCalled_) {
                    b->onEnableCalled_ = false;
                    b->OnDisable();
                }
                if (b->awoken_) b->OnDestroy();
                Unregister(*b);
            }
            c->OnDetached();
            auto& comps = owner->components_;
            for (auto it = comps.begin(); it != comps.end(); ++it)
                if (it->get() == c) {
                    comps.erase(it);
                    break;
                }
        }
    }
    while (!destroyQueue_.empty()) {
        std::vector<GameObject*> q = objectLists_.Take();
        q.swap(destroyQueue_);
        std::vector<Ref<GameObject>> refs = refLists_.Take();
        refs.assign(q.begin(), q.end());
        for (auto& r : refs)
            if (GameObject* g = r.get()) DestroyNow(*g);
        objectLists_.Give(std::move(q));
        refLists_.Give(std::move(refs));
    }
}

// Frees objects destroyed so far; called where no callback of theirs can be running.
void World::CollectGarbage() {
    if (deadObjects_ > 0) {
        // Both lists are in creation order: nothing before the oldest dead object moves.
        const std::uint64_t first = firstDead_;
        deadObjects_ = 0;
        firstDead_ = UINT64_MAX;
        // With index 7 the oldest dead among 0 to 9, the search lands on 7 and the removal leaves
        // entries 0 to 6 alone.
        auto from =
            std::lower_bound(order_.begin(), order_.end(), first,
                             [](const GameObject* g, std::uint64_t i) { return g->creationIndex_ < i; });
        order_.erase(std::remove_if(from, order_.end(), [](GameObject* g) { return g->dead_; }),
                     order_.end());
        auto ownedFrom = std::lower_bound(
            owned_.begin(), owned_.end(), first,
            [](const std::unique_ptr<GameObject>& g, std::uint64_t i) { return g->creationIndex_ < i; });
        // The dead leave owned_ before they are freed, so no destructor runs in the middle of this
        // walk; the moved-from slots are null and are then erased.
        for (auto it = ownedFrom; it != owned_.end(); ++it)
            if ((*it)->dead_) g_graveyard.push_back(std::move(*it));
        owned_.erase(std::remove(ownedFrom, owned_.end(), nullptr), owned_.end());
    }
    if (listsDirty_) {
        pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), nullptr),
                            pendingStart_.end());
        listsDirty_ = false;
    }
    g_graveyard.clear();
}

// ---------------------------------------------------------------------------------------------
// Scenes

void World::RegisterScene(const std::string& name, std::function<void()> build) {
    for (auto& s : scenes_)
        if (s.name == name) {
            // Replaced in place, so the scene keeps its build index, which is its position in this
            // list.
            s.build = std::move(build);
            return;
        }
    scenes_.push_back({name, std::move(build)});
}

bool World::HasScene(const std::string& name) const {
    return std::any_of(scenes_.begin(), scenes_.end(), [&](const SceneEntry& s) { return s.name == name; });
}

std::vector<std::string> World::SceneNames() const {
    std::vector<std::string> out;
    for (auto& s : scenes_) out.push_back(s.name);
    return out;
}

void World::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        log_.Write(
            LogLevel::Error,
            "Scene '" + name + "' couldn't be loaded because it has not been added to the build settings",
            frameCount_);
        return;
    }
    // Only noted: Frame loads it after its update passes and destroys are over. Of several calls
    // in a frame, the last known name wins.
    pendingScene_ = name;
    hasPendingScene_ = true;
}

void World::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes_.size())) {
        log_.Write(LogLevel::Error,
                   "Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded",
                   frameCount_);
        return;
    }
    LoadScene(scenes_[buildIndex].name);
}

void World::LoadSceneNow(const std::string& name) {
    if (!HasScene(name)) {
        LoadScene(name);  // reports it
        return;
    }
    // Loaded from outside a frame (program start, a script, a test): no click of the old scene
    // can reach this one.
    input_->IgnorePressesUntil(-1);
    DoLoadScene(name);
}

void World::DoLoadScene(const std::string& name) {
    std::vector<GameObject*> roots;
    for (GameObject* g : order_)
        if (!g->dead_ && !g->transform().parent() && !g->keepOnLoad_) roots.push_back(g);
    std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
    for (auto& r : refs)
        if (GameObject* g = r.get()) DestroyNow(*g);
    destroyQueue_.clear();
    CollectGarbage();
    int index = 0;
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) index = static_cast<int>(i);
    if (onSceneLoading) onSceneLoading(name);
    active_ = {name, index};
    environment_ = {};
    // The whole scene is one build: its new objects get no Awake until build() has returned, so
    // they can find each other whatever the building order. Their Start calls come later still, in
    // RunPendingStarts, after onSceneLoaded.
    BeginBuild();
    scenes_[index].build();
    EndBuild();
    if (onSceneLoaded) onSceneLoaded(active_);
}

// ---------------------------------------------------------------------------------------------
// The frame

template <class Fn>
void World::CallEach(CallList& list, Fn fn) {
    // The cursor lives in the list, not here, so Insert and Erase can shift it while fn runs; the
    // size is read anew at each step for the same reason.
    list.calling = true;
    for (list.cursor = 0; list.cursor < list.items.size(); ++list.cursor) fn(list.items[list.cursor]);
    list.calling = false;
}

void World::RunPendingStarts() {
    // A Start may create objects whose behaviours need a Start too; they land in the emptied
    // pendingStart_ and get the next round. After 16 rounds the rest wait for the next call, so a
    // chain that keeps spawning does not hold up the frame for good.
    for (int round = 0; round < 16 && !pendingStart_.empty(); ++round) {
        startBatch_.swap(pendingStart_);
        for (std::size_t i = 0; i < startBatch_.size(); ++i) {
            Behaviour* b = startBatch_[i];
            if (!b || b->started_ || !b->IsAlive()) continue;
            if (!b->isActiveAndEnabled()) continue;  // OnEnable queues it again
            // Set before Start so a duplicate entry is skipped, and rechecked so the behaviour
            // joins the update passes even within this frame.
            b->started_ = true;
            Recheck(*b);
            b->Start();
            if (b->IsAlive()) {
                Wiring wiring(*b);
                b->CheckWiring(wiring);
            }
        }
        startBatch_.clear();
    }
}

void World::RunFixedSteps() {
    fixedAccumulator_ += deltaTime_;
    const double step = kFixedDeltaTime;
    // With a step of 0.02, say, and 0.05 saved up, two steps run and 0.01 carries over. The margin
    // of 1e-9 lets a sum that rounding left a hair short of a step still count.
    while (fixedAccumulator_ >= step - 1e-9) {
        fixedAccumulator_ -= step;
        inFixed_ = true;
        CallEach(fixedUpdaters_, [](Behaviour* b) { b->FixedUpdate(); });
        if (systems_.fixedStep) systems_.fixedStep(kFixedDeltaTime);
        inFixed_ = false;
    }
}

void World::Frame(double dt) {
    clock_->FrameBegins(dt);
    ++frameCount_;
    elapsed_ += dt;
    frameLength_ = dt;
    inFrame_ = true;
    input_->SetTime(elapsed_);
    // A failed save reaches the log (and the player's notice) on the frame after it happened.
    if (prefs_) prefs_->Poll();
    for (auto& hook : frameStartHooks) hook();
    // Only the game's step is capped, so a long stall does not arrive as one huge step; elapsed_
    // and frameLength_ keep the full dt.
    unscaledDeltaTime_ = static_cast<float>(std::min(dt, static_cast<double>(kMaximumDeltaTime)));
    // Without the focus (a window left, a hidden page) no game time passes, as behind an ad: the
    // offers and countdowns wait for the player. The frame the focus goes still runs, time
    // standing still, so the run can pause itself.
    const bool away = !input_->hasFocus();
    const bool suspended = isSuspended && isSuspended();
    // The game keeps quiet while it is suspended (an ad speaks for itself).
    if (systems_.silence) systems_.silence(suspended);
    if (suspended || (away && !input_->focusLost())) {
        // Drawing goes on, but updates, coroutines, destroys and a pending scene load all wait,
        // real-time waits included.
        deltaTime_ = 0;
        if (onRender) onRender();
        input_->NextFrame();
        inFrame_ = false;
        return;
    }
    deltaTime_ = away ? 0 : unscaledDeltaTime_ * timeScale_;
    time_ += deltaTime_;

    if (systems_.processInput) systems_.processInput(*input_);
    // Pending starts run three times a frame, so that behaviours added by input handling, by the
    // fixed steps or by Update get their Start before the next pass that could call them.
    RunPendingStarts();
    RunFixedSteps();
    RunPendingStarts();
    CallEach(updaters_, [](Behaviour* b) { b->Update(); });
    ResumeSequences(false);
    RunPendingStarts();
    CallEach(lateUpdaters_, [](Behaviour* b) { b->LateUpdate(); });
    if (onRender) onRender();
    ResumeSequences(true);
    ProcessDestroys();
    ReapSequences();
    CollectGarbage();
    if (hasPendingScene_) {
        // Cleared before the load, so a scene asked for by an Awake of the new one is kept for the
        // next frame.
        hasPendingScene_ = false;
        DoLoadScene(pendingScene_);
        // A release that loads a scene is often a double click's first click: its second
        // click must not act on the new scene (start the run before the player has seen it).
        if (input_->pointerReleased()) input_->IgnorePressesUntil(elapsed_ + kDoubleClickSeconds);
    }
    input_->NextFrame();
    inFrame_ = false;
}

// ---------------------------------------------------------------------------------------------
// Timed sequences

CoroutineHandle World::StartCoroutine(Behaviour& owner, Coroutine c) {
    if (!owner.IsAlive() || !owner.gameObject().activeInHierarchy()) {
        log_.Write(LogLevel::Error,
                   "Coroutine couldn't be started because the game object '" + owner.gameObject().name +
                       "' is inactive!",
                   frameCount_);
        return {};
    }
    std::unique_ptr<Sequence> s;
    if (spareSequences_.empty()) {
        s = std::make_unique<Sequence>();
    } else {
        // A finished sequence is reused, reset to defaults so no old owner or stopped flag carries
        // over, and gets a new id below, so handles to its former run match nothing.
        s = std::move(spareSequences_.back());
        spareSequences_.pop_back();
        *s = Sequence{};
    }
    s->id = nextSequence_++;
    s->owner = &owner;
    s->ownerRef = Ref<Behaviour>(&owner);
    s->h = c.Release();
    if (!s->h) return {};
    Sequence& ref = *s;
    sequences_.push_back(std::move(s));
    CoroutineHandle handle{ref.id};
    // Runs the body at once, up to its first wait. The reference stays good although the body may
    // start others: the list holds pointers, and reaping is off while resumeDepth_ is above 0.
    Resume(ref);
    return handle;
}

void World::Resume(Sequence& s) {
    s.running = true;
    ++resumeDepth_;
    s.h.resume();
    --resumeDepth_;
    s.running = false;
    if (s.h.done()) s.stopped = true;
}

void World::StopCoroutine(CoroutineHandle h) {
    // A coroutine may stop itself: it is only marked, runs on to its next wait, and is destroyed
    // by a later reap.
    for (auto& s : sequences_)
        if (s->id == h.id) s->stopped = true;
    ReapSequences();
}

void World::StopCoroutinesOf(const Behaviour& owner) {
    bool any = false;
    for (auto& s : sequences_)
        if (s->owner == &owner && !s->stopped) any = s->stopped = true;
    if (any) ReapSequences();
}

bool World::IsCoroutineRunning(CoroutineHandle h) const {
    for (auto& s : sequences_)
        if (s->id == h.id) return !s->stopped;
    return false;
}

void World::ReapSequences() {
    if (resumeDepth_ > 0) return;  // a sequence is on the stack; reap when it has yielded
    for (auto& s : sequences_)
        if (s->stopped && !s->running && s->h) {
            auto h = s->h;
            s->h = {};
            h.destroy();
        }
    // The finished ones are kept for the next sequences to start.
    std::size_t w = 0;
    // Survivors close up in their starting order: from A, finished B, C, the third moves to slot
    // 1, B goes to the spares and the list is cut to 2.
    for (std::size_t r = 0; r < sequences_.size(); ++r) {
        if (sequences_[r]->h) {
            if (w != r) sequences_[w] = std::move(sequences_[r]);
            ++w;
        } else
            spareSequences_.push_back(std::move(sequences_[r]));
    }
    sequences_.resize(w);
}

bool World::WaitOver(const WaitState& w, bool endOfFrame) {
    if (w.kind == WaitKind::EndOfFrame) return endOfFrame;
    if (endOfFrame) return false;
    // A wait whose fromFrame is 10 is not over before frame 11, even with no time left to wait.
    if (frameCount_ <= w.fromFrame) return false;
    switch (w.kind) {
        case WaitKind::Seconds:
            return time_ >= w.until - 1e-9;
        case WaitKind::Realtime:
            return clock_->Now() >= w.until;
        case WaitKind::Until:
            return w.predicate && w.predicate();
        case WaitKind::Sequence:
            return !IsCoroutineRunning(CoroutineHandle{w.sequence});
        default:
            return true;
    }
}

void World::ResumeSequences(bool endOfFrame) {
    // Sequences started during this pass have already run to their first wait, so only the first n
    // are visited. Indexing, because the list may grow under the loop.
    std::size_t n = sequences_.size();
    for (std::size_t i = 0; i < n && i < sequences_.size(); ++i) {
        Sequence& s = *sequences_[i];
        if (s.stopped || s.running || !s.h) continue;
        if (!s.ownerRef) {
            s.stopped = true;
            continue;
        }
        if (WaitOver(s.h.promise().wait, endOfFrame)) Resume(s);
    }
    ReapSequences();
}

// ---------------------------------------------------------------------------------------------

void Application::OpenURL(const std::string& url) {
    World& e = World::Current();
    std::string why;
    if (!IsOpenableUrl(url, &why)) {
        // The link as it came, with anything unprintable shown as '?', so the line stays one line.
        std::string shown;
        // Unsigned, so the bytes of non-ASCII text (0x80 and up) do not turn negative and count as
        // control characters; a line break, 0x0a, becomes '?'.
        for (unsigned char c : url) shown += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
        e.log().Write(LogLevel::Error, "OpenURL: refused \"" + shown + "\": " + why, e.frameCount());
        return;
    }
    e.log().Write(LogLevel::Info, "open url: " + url, e.frameCount());
    if (UrlOpener* opener = e.urlOpener(); opener && !opener->Open(url, &why))
        e.log().Write(LogLevel::Error, "OpenURL: could not open \"" + url + "\": " + why, e.frameCount());
}

float Shader::GetGlobalFloat(const std::string& name) {
    auto& g = World::Current().shaderGlobals();
    // find adds no entry for an unknown name, which reads as 0.
    auto it = g.find(name);
    return it == g.end() ? 0.0f : it->second;
}

float RenderSettings::GetSkyboxFloat(const std::string& name) {
    auto& g = World::Current().skyMaterial();
    auto it = g.find(name);
    return it == g.end() ? 0.0f : it->second;
}

}  // namespace eng
