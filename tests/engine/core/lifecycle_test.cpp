/*
 * Pins down the order in which the engine calls behaviours and when objects awaken, switch and
 * disappear. Probes write each callback into the fixture's journal, and the tests step frames and
 * compare what was written. Between BeginBuild and EndBuild the callbacks are held back, which
 * gives time to set the journal pointer and other fields first. Destroy and LoadScene wait for the
 * end of a frame, while DestroyImmediate and LoadSceneNow act at once.
 */
#include <algorithm>

#include "engine_fixture.h"

using namespace eng;

namespace {

// Matches anywhere in the entry, so the needle's dot matters: ".Update" finds "a.Update" but
// neither "a.FixedUpdate" nor "a.LateUpdate".
std::vector<std::string> Only(const std::vector<std::string>& j, const std::string& needle) {
    std::vector<std::string> out;
    for (auto& s : j)
        if (s.find(needle) != std::string::npos) out.push_back(s);
    return out;
}

TEST_F(EngineTest, BuiltObjectsAwakenInCreationOrderThenStartBeforeFirstUpdate) {
    engine.BeginBuild();
    auto& a = GameObject::Create("a").AddComponent<Probe>();
    a.journal = &j;
    a.id = "a";
    auto& b = GameObject::Create("b").AddComponent<Probe>();
    b.journal = &j;
    b.id = "b";
    EXPECT_TRUE(j.empty()) << "fields are set before Awake, as in a scene";
    engine.EndBuild();
    // Each object gets Awake and OnEnable together before the next one's turn, whereas in a frame
    // every phase goes through both objects before the next phase begins.
    EXPECT_EQ(j, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    j.clear();
    // A frame of 0.02 seconds brings exactly one FixedUpdate for each behaviour, between Start and
    // Update.
    engine.Frame(0.02);
    std::vector<std::string> expected{"a.Start",  "b.Start",  "a.FixedUpdate", "b.FixedUpdate",
                                      "a.Update", "b.Update", "a.LateUpdate",  "b.LateUpdate"};
    EXPECT_EQ(j, expected);
}

TEST_F(EngineTest, InactiveObjectAwakensOnFirstActivationAndStartsOnce) {
    engine.BeginBuild();
    auto& go = GameObject::Create("x");
    auto& p = go.AddComponent<Probe>();
    p.journal = &j;
    // Deactivated while still being built, so EndBuild finds it inactive and gives it no Awake.
    go.SetActive(false);
    engine.EndBuild();
    Frames(3);
    EXPECT_TRUE(j.empty());
    go.SetActive(true);
    EXPECT_EQ(j, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    Frames(1);
    // Off and on again brings a second OnEnable, but neither Awake nor Start repeats. The one
    // OnDisable comes from here; the deactivation during the build left none.
    go.SetActive(false);
    go.SetActive(true);
    Frames(1);
    EXPECT_EQ(Only(j, "Start").size(), 1u);
    EXPECT_EQ(Only(j, "Awake").size(), 1u);
    EXPECT_EQ(Only(j, "OnEnable").size(), 2u);
    EXPECT_EQ(Only(j, "OnDisable").size(), 1u);
}

TEST_F(EngineTest, DisabledBehaviourGetsNoUpdatesButAwakes) {
    engine.BeginBuild();
    auto& p = GameObject::Create("x").AddComponent<Probe>();
    p.journal = &j;
    p.SetEnabled(false);
    engine.EndBuild();
    Frames(2, 0.05);
    // Awake depends on the object being active, while OnEnable and Start also wait for the
    // component to be enabled.
    EXPECT_EQ(j, (std::vector<std::string>{"p.Awake"}));
    p.SetEnabled(true);
    Frames(1, 0.05);
    EXPECT_EQ(Only(j, "Start").size(), 1u);
    EXPECT_EQ(Only(j, "p.Update").size(), 1u);
}

// In its Update, switches the others as told: what the pass does next depends on where they stand.
class Switcher : public Probe {
public:
    // Both lists are applied again in each Update, not just once, so later frames repeat the same
    // switches.
    std::vector<std::pair<Behaviour*, bool>> enable;
    std::vector<GameObject*> deactivate;
    bool disableSelf = false;
    void Update() override {
        // The call is noted before any switching, so a behaviour that turns itself off still shows
        // up for this frame.
        Probe::Update();
        for (auto [b, on] : enable) b->SetEnabled(on);
        for (GameObject* g : deactivate) g->SetActive(false);
        if (disableSelf) SetEnabled(false);
    }
};

TEST_F(EngineTest, ChangesDuringAnUpdatePassReachOnlyTheBehavioursStillAhead) {
    engine.BeginBuild();
    std::vector<Switcher*> p;
    for (const char* id : {"a", "b", "c", "d", "e", "f"}) {
        auto& s = GameObject::Create(id).AddComponent<Switcher>();
        s.journal = &j;
        s.id = id;
        p.push_back(&s);
    }
    engine.EndBuild();
    // With the lists still empty, this frame gets everyone through Start, leaving the passes below
    // to the switches alone.
    Frames(1);
    p[0]->SetEnabled(false);  // switched on again behind the pass: no Update this frame
    p[4]->SetEnabled(false);  // ahead of it: Update this frame
    p[1]->enable = {{p[0], true}, {p[4], true}};
    p[2]->disableSelf = true;                                       // its neighbour is not skipped
    p[3]->deactivate = {&p[3]->gameObject(), &p[5]->gameObject()};  // itself, and one ahead
    j.clear();
    Frames(1);
    // a is off when the pass starts, and b turns it on too late for this frame, but e in time. c
    // turns itself off and d still follows. d takes itself and f out, so f, still ahead, gets
    // nothing.
    EXPECT_EQ(Only(j, ".Update"), (std::vector<std::string>{"b.Update", "c.Update", "d.Update", "e.Update"}));
    j.clear();
    Frames(1);
    // a now has its turn from the start. c is still disabled, and d and f are on inactive objects.
    EXPECT_EQ(Only(j, ".Update"), (std::vector<std::string>{"a.Update", "b.Update", "e.Update"}));
}

TEST_F(EngineTest, ParentDeactivationReachesChildrenAndHierarchyFlag) {
    engine.BeginBuild();
    auto& parent = GameObject::Create("parent");
    auto& child = GameObject::Create("child");
    child.transform().SetParent(&parent.transform());
    auto& p = child.AddComponent<Probe>();
    p.journal = &j;
    engine.EndBuild();
    parent.SetActive(false);
    // The child's own flag stays as it was; only its state in the hierarchy follows the parent.
    // That is how it comes back by itself when the parent does.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(j.back(), "p.OnDisable");
    EXPECT_EQ(GameObject::Find("child"), nullptr) << "finds see only objects active in the hierarchy";
    parent.SetActive(true);
    EXPECT_EQ(j.back(), "p.OnEnable");
}

TEST_F(EngineTest, RefReadsNullAfterDestroyAtEndOfFrame) {
    auto& go = GameObject::Create("doomed");
    auto& p = go.AddComponent<Probe>();
    p.journal = &j;
    Ref<GameObject> ref(&go);
    Ref<Probe> cref(&p);
    Destroy(go);
    EXPECT_TRUE(ref) << "Destroy takes effect at the end of the frame";
    engine.Frame(1.0 / 60);
    // The reference to the object and the one to its component both turn null, and the component
    // got each farewell call once.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
    EXPECT_EQ(Only(j, "OnDestroy").size(), 1u);
    EXPECT_EQ(Only(j, "OnDisable").size(), 1u);
}

TEST_F(EngineTest, DelayedDestroyCountsScaledTime) {
    auto& go = GameObject::Create("later");
    Ref<GameObject> ref(&go);
    Destroy(go, 0.5f);
    // 29 frames are 0.483 seconds, before the half second is up; two more make 0.517, past it, so
    // rounding in the sum cannot decide the result.
    Frames(29);
    EXPECT_TRUE(ref);
    Frames(2);
    EXPECT_FALSE(ref);
}

TEST_F(EngineTest, BehaviourMayDestroyItsOwnObjectImmediately) {
    struct SelfDestruct : Behaviour {
        // Removes the object while its own Update is still running, in the middle of the engine's
        // pass, so nothing of the behaviour may be used after this call.
        void Update() override { DestroyImmediate(gameObject()); }
    };
    auto& go = GameObject::Create("self");
    go.AddComponent<SelfDestruct>();
    Ref<GameObject> ref(&go);
    Frames(2);
    EXPECT_FALSE(ref);
}

TEST_F(EngineTest, InstantiateRunsPrefabAndAwakensAfterFieldsAreSet) {
    int seenValue = -1;
    struct Holder : Behaviour {
        int value = 0;
        int* seen = nullptr;
        // Copies the value as it stands at this moment. The test would see 0 if Awake ran before
        // the prefab set its fields, and -1 if it did not run at all.
        void Awake() override { *seen = value; }
    };
    Prefab prefab = [&]() -> GameObject& {
        auto& g = GameObject::Create("prefab");
        auto& h = g.AddComponent<Holder>();
        h.value = 7;
        h.seen = &seenValue;
        return g;
    };
    auto& copy = Instantiate(prefab, {1, 2, 3}, Quaternion::identity());
    EXPECT_EQ(seenValue, 7);
    EXPECT_EQ(copy.transform().position(), Vector3(1, 2, 3));
}

TEST_F(EngineTest, AComponentQueuedForDestroyThatGoesWithItsSceneTakesNoNewcomerWithIt) {
    engine.RegisterScene("One", [] { GameObject::Create("old").AddComponent<Probe>(); });
    engine.RegisterScene("Two", [&] {
        // Newcomers of the same size, one of which may well be given the old one's memory.
        for (int i = 0; i < 64; ++i) GameObject::Create("new").AddComponent<Probe>();
    });
    engine.LoadSceneNow("One");
    Destroy(*engine.FindByName("old")->GetComponent<Probe>());  // queued for the end of a frame
    engine.LoadSceneNow("Two");                                 // the old one goes with its scene first
    // If the queue still held the old component's bare address, a newcomer placed there would be
    // destroyed at the end of the frame, and the count below would be 63. The references are taken
    // before that frame so that such a loss shows.
    std::vector<Ref<Probe>> probes;
    for (GameObject* g : engine.objects()) probes.emplace_back(g->GetComponent<Probe>());
    Frames(1);
    EXPECT_EQ(std::count_if(probes.begin(), probes.end(), [](const Ref<Probe>& p) { return bool(p); }), 64);
}

TEST_F(EngineTest, SceneLoadKeepsOnlyKeptObjectsAndTakesEffectAtFrameEnd) {
    int builds = 0;
    engine.RegisterScene("One", [&] {
        GameObject::Create("one");
        ++builds;
    });
    engine.RegisterScene("Two", [&] {
        GameObject::Create("two");
        ++builds;
    });
    engine.LoadSceneNow("One");
    // Made while scene One is active, this object would go with it if it were not marked as kept.
    auto& kept = GameObject::Create("kept");
    DontDestroyOnLoad(kept);
    SceneManager::LoadScene("Two");
    // The load is only requested so far, so the old scene's object can still be found until the
    // frame ends.
    EXPECT_NE(GameObject::Find("one"), nullptr);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(GameObject::Find("one"), nullptr);
    EXPECT_NE(GameObject::Find("two"), nullptr);
    EXPECT_NE(GameObject::Find("kept"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Two");
    // Build indices follow the order of registration from 0: One is 0 and Two is 1, which is what
    // the load by number below relies on.
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    SceneManager::LoadScene(0);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "One");
    // An unknown name is reported at the call itself, with no frame needed.
    SceneManager::LoadScene("Nowhere");
    EXPECT_EQ(engine.log().entries().back().level, LogLevel::Error);
}

TEST_F(EngineTest, FindWithTagSeesActiveObjectsInCreationOrder) {
    auto& a = GameObject::Create("a");
    a.tag = "Obstacle";
    auto& b = GameObject::Create("b");
    b.tag = "Obstacle";
    EXPECT_EQ(GameObject::FindWithTag("Obstacle"), &a);
    // Once the first match is inactive the search passes over it, and b becomes the first.
    a.SetActive(false);
    EXPECT_EQ(GameObject::FindWithTag("Obstacle"), &b);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Obstacle").size(), 1u);
}

TEST_F(EngineTest, TimeScaleScalesDeltaAndFrameTimeIsClamped) {
    // A full second is cut to a third of one. The next frame stays below that limit, so only the
    // scale acts: 0.1 * 0.5 = 0.05, with the unscaled delta still 0.1.
    engine.Frame(1.0);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
    Time::SetTimeScale(0.5f);
    engine.Frame(0.1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
}

TEST_F(EngineTest, SuspendedFramesCallNothingAndFreezeGameTime) {
    auto& p = GameObject::Create("x").AddComponent<Probe>();
    p.journal = &j;
    Frames(1);
    bool suspended = true;
    // Reads the local through a reference, so changing the variable is enough to suspend or resume
    // the engine.
    engine.isSuspended = [&] { return suspended; };
    double t = engine.time();
    j.clear();
    Frames(10);
    EXPECT_TRUE(j.empty());
    EXPECT_EQ(engine.time(), t);
    // Frames are still counted while suspended, 1 + 10 = 11, although game time stands still.
    EXPECT_EQ(engine.frameCount(), 11);
    suspended = false;
    Frames(1);
    EXPECT_FALSE(j.empty());
}

// GetComponent answers from a per-class table after the first ask: the answers must stay those of
// the class hierarchy, in the order the components were added, for bases and side interfaces alike.
struct Pickable {
    virtual ~Pickable() = default;
};
struct BaseThing : Behaviour {};
// Has two bases, so its Pickable part lies at another address than the start of the object. A
// lookup by that interface must return the adjusted pointer, not the component's own address.
struct DerivedThing : BaseThing, Pickable {};
struct OtherThing : Behaviour {};

TEST_F(EngineTest, GetComponentFindsTheFirstComponentOfAClassOrItsSubclassesAskedAgainAndAgain) {
    // The subclass is added before the plain BaseThing, so asking for the base must give the
    // subclass object. Behaviour fits all three components, and there the first one added wins.
    auto& a = GameObject::Create("a");
    auto& other = a.AddComponent<OtherThing>();
    auto& derived = a.AddComponent<DerivedThing>();
    auto& base = a.AddComponent<BaseThing>();
    auto& b = GameObject::Create("b");
    auto& onlyBase = b.AddComponent<BaseThing>();
    for (int pass = 0; pass < 2; ++pass) {  // the second pass reads the remembered answers
        EXPECT_EQ(a.GetComponent<BaseThing>(), &derived);
        EXPECT_EQ(a.GetComponent<DerivedThing>(), &derived);
        EXPECT_EQ(a.GetComponent<Pickable>(), static_cast<Pickable*>(&derived));
        EXPECT_EQ(a.GetComponent<OtherThing>(), &other);
        EXPECT_EQ(a.GetComponent<Behaviour>(), &other);
        EXPECT_EQ(a.GetComponents<BaseThing>(), (std::vector<BaseThing*>{&derived, &base}));
        EXPECT_EQ(b.GetComponent<BaseThing>(), &onlyBase);
        // The relation goes one way: a plain BaseThing does not answer for its subclass. Object b
        // also checks that answers remembered for the classes on a are not given for an object
        // that lacks them.
        EXPECT_EQ(b.GetComponent<DerivedThing>(), nullptr);
        EXPECT_EQ(b.GetComponent<Pickable>(), nullptr);
        EXPECT_EQ(b.GetComponent<OtherThing>(), nullptr);
    }
}

}  // namespace
