#include "engine/physics/physics_world.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>

#include "engine/core/spares.h"
#include "engine/core/world.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/world_shape.h"
#include "engine/physics/z_sweep.h"

namespace eng {

namespace {

using physics_detail::At;

bool Counts(const Collider& c) {
    return c.enabled() && c.gameObject().activeInHierarchy();
}

bool OnMask(const GameObject& g, std::uint32_t mask) {
    return g.layer >= 0 && g.layer < 32 && (mask & LayerMask::Of(g.layer)) != 0;
}

bool BoxesMeet(const Collider::Bounds& a, const Collider::Bounds& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}

Collider::Bounds Union(const Collider::Bounds& a, const Collider::Bounds& b) {
    return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y), std::min(a.min.z, b.min.z)},
            {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y), std::max(a.max.z, b.max.z)}};
}

bool Below(const GameObject& g, const GameObject& ancestor) {
    for (const Transform* t = &g.transform(); t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

// Every behaviour of an object, held weakly: a callback may destroy any of them. The list comes
// from `spares`; give it back when done.
std::vector<Ref<Behaviour>> BehavioursOf(GameObject& g, Spares<Ref<Behaviour>>& spares) {
    std::vector<Ref<Behaviour>> out = spares.Take();
    for (auto& c : g.components())
        if (Behaviour* b = c->AsBehaviour()) out.emplace_back(b);
    return out;
}

}  // namespace

struct PhysicsWorld::Impl {
    // Something that moves its colliders: a controller or a rigidbody, and how far it went since
    // the last step.
    struct Body {
        const GameObject* owner;
        Vector3 delta;
    };
    std::vector<Body> bodies;
    std::vector<CharacterController*> controllers, steppedControllers;

    // Each collider as the last refresh saw it, in a slot that stays its own while it is registered.
    struct Record {
        Collider* collider = nullptr;  // null: a free slot
        WorldShape shape;
        Collider::Bounds swept{};  // its bounds over the step's motion
        int body = -1;             // index into bodies, -1 when it does not move
        bool counts = false;
        bool trigger = false;
        bool isLong = false;  // kept out of the sweeps: always looked at
        bool filed = false;   // in the sweep of `band`, under `key`
        bool inLongs = false;
        std::uint8_t band = 0;
        float key = 0;
        std::uint32_t seen = 0;  // the refresh that last looked at it
    };
    static constexpr float kLong = 64.0f;
    std::vector<Record> records;
    std::vector<std::uint32_t> freed, reusable;  // slots given up since the last refresh, and before
    // Counting colliders shorter than kLong along z, filed by length: a query looks back from its
    // start only as far as the longest of each band reaches, so a few long ground pieces do not
    // make every query walk past the many short coins. Each band is four times the one before.
    struct Band {
        ZSweep sweep;
        float reachBack = 0;  // the longest z extent filed here since the sweeps were last refiled
    };
    static constexpr std::array<float, 4> kBandLength{1.0f, 4.0f, 16.0f, kLong};
    std::array<Band, kBandLength.size()> bands;
    static std::uint8_t BandOf(float length) {
        std::size_t b = 0;
        while (b + 1 < kBandLength.size() && length > kBandLength[b]) ++b;
        return static_cast<std::uint8_t>(b);
    }
    // Calls fn(slot) for every filed record whose z start may reach [lo, hi], band by band.
    template <class Fn>
    void Query(float lo, float hi, Fn&& fn) const {
        for (const Band& b : bands)
            if (b.sweep.size() > 0) b.sweep.Query(lo - b.reachBack, hi, fn);
    }
    std::vector<std::uint32_t> longs, movers;
    std::vector<Collider*> fresh;   // switched on since the last refresh
    std::vector<Transform*> moved;  // changed since the last refresh (their flag is set)
    // Lists a step or a move fills and drops, kept for the next one.
    struct Enter {
        Ref<Collider> first, second;
    };
    std::vector<Enter> enters;
    struct Candidate {
        Collider* collider;
        WorldShape shape;
        float allowed;
    };
    struct Hit {
        Collider* collider;
        Vector3 point, normal;
    };
    Spares<Ref<Behaviour>> behaviourLists;
    Spares<Candidate> candidateLists;
    Spares<Hit> hitLists;
    Spares<Ref<Collider>> colliderLists;

    bool refiled = false;  // every record has been looked at once
    std::uint32_t refresh = 0;
    std::vector<std::uint32_t> looked;   // the records this refresh looks at
    std::vector<const Transform*> walk;  // scratch for walking subtrees

    void Look(std::uint32_t slot) {
        Record& r = records[slot];
        if (r.seen == refresh) return;
        r.seen = refresh;
        looked.push_back(slot);
    }
    void LookAt(const GameObject& g, const PhysicsWorld* world) {
        if (g.colliders_ > 0)
            for (auto& comp : g.components())
                if (Collider* c = comp->AsCollider(); c && c->world_ == world) Look(c->slot_);
    }
    // Every collider at or below a transform.
    void LookBelow(const Transform& top, const PhysicsWorld* world) {
        if (top.children().empty()) return LookAt(top.gameObject(), world);  // a limb, a camera
        walk.clear();
        walk.push_back(&top);
        while (!walk.empty()) {
            const Transform* t = walk.back();
            walk.pop_back();
            LookAt(t->gameObject(), world);
            for (const Transform* child : t->children()) walk.push_back(child);
        }
    }
    void SetLong(std::uint32_t slot, bool on) {
        Record& r = records[slot];
        if (r.inLongs == on) return;
        r.inLongs = on;
        auto it = std::lower_bound(longs.begin(), longs.end(), slot);
        if (on)
            longs.insert(it, slot);
        else
            longs.erase(it);
    }
    // Takes the collider's place afresh.
    void Recompute(std::uint32_t slot) {
        Record& r = records[slot];
        Collider& c = *r.collider;
        r.counts = Counts(c);
        if (r.counts) {
            WorldShape::Compute(c, static_cast<ShapeKind>(c.kind_), r.shape);
            r.trigger = c.isTrigger;
            r.body = BodyOf(c);
            r.swept = r.shape.bounds();
            if (r.body >= 0) {
                Vector3 d = bodies[r.body].delta;
                if (d != Vector3{}) r.swept = Union(r.swept, r.shape.Moved(-d).bounds());
            }
            float length = r.swept.max.z - r.swept.min.z;
            r.isLong = !(length <= kLong);  // NaN and infinities too
            if (!r.isLong) {
                r.band = BandOf(length);
                bands[r.band].reachBack = std::max(bands[r.band].reachBack, length);
            }
        }
        SetLong(slot, r.counts && r.isLong);
    }

    struct Contact {
        std::uint64_t a, b;  // physics ids, a < b
        bool operator<(const Contact& o) const { return a < o.a || (a == o.a && b < o.b); }
        bool operator==(const Contact& o) const = default;
    };
    struct Found {
        Contact key;
        Collider* first;  // the trigger (the lower id when both are)
        Collider* second;
    };
    std::vector<Contact> contacts, nextContacts;  // overlapping at the last step, sorted
    std::vector<Found> found;
    std::uint64_t nextId = 1;

    // Owners sorted for lookup when there are many bodies; the first body of an owner wins.
    std::vector<std::pair<const GameObject*, int>> owners;
    void IndexBodies() {
        owners.clear();
        if (bodies.size() <= 8) return;
        for (std::size_t i = 0; i < bodies.size(); ++i)
            owners.emplace_back(bodies[i].owner, static_cast<int>(i));
        std::stable_sort(owners.begin(), owners.end(),
                         [](const auto& a, const auto& b) { return std::less<>()(a.first, b.first); });
    }
    int BodyAt(const GameObject* g) const {
        if (owners.empty()) {
            for (std::size_t i = 0; i < bodies.size(); ++i)
                if (bodies[i].owner == g) return static_cast<int>(i);
            return -1;
        }
        auto it = std::lower_bound(owners.begin(), owners.end(), g, [](const auto& a, const GameObject* k) {
            return std::less<>()(a.first, k);
        });
        return it != owners.end() && it->first == g ? it->second : -1;
    }
    // The nearest body at or above the collider's object.
    int BodyOf(const Collider& c) const {
        if (bodies.empty()) return -1;
        for (const Transform* t = &c.transform(); t; t = t->parent())
            if (int b = BodyAt(&t->gameObject()); b >= 0) return b;
        return -1;
    }

    // Records whose cached bounds meet `box`, then the fresh colliders (callers test them live).
    // The filed ones come in the order of their z starts (ties by slot), then the long ones by
    // slot: a controller's hits are reported in this order.
    struct Met {
        float key;
        std::uint32_t slot;
        bool operator<(const Met& o) const { return key < o.key || (key == o.key && slot < o.slot); }
    };
    mutable std::vector<Met> met;
    template <class Fn>
    void Near(const Collider::Bounds& box, Fn&& fn) const {
        auto meets = [&](const Record& r) {
            return r.counts && !r.collider->fresh_ && BoxesMeet(r.swept, box);
        };
        met.clear();
        Query(box.min.z, box.max.z, [&](std::uint32_t i) {
            if (meets(records[i])) met.push_back({records[i].key, i});
        });
        std::sort(met.begin(), met.end());
        for (const Met& m : met) fn(*records[m.slot].collider);
        for (std::uint32_t i : longs)
            if (meets(records[i])) fn(*records[i].collider);
        for (Collider* c : fresh) fn(*c);
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : colliders_) c->world_ = nullptr;
    for (Rigidbody* r : bodies_) r->world_ = nullptr;
}

void PhysicsWorld::Add(Collider& c) {
    if (c.world_ == this) return;
    if (c.world_) c.world_->Remove(c);
    Impl& w = *impl_;
    c.world_ = this;
    c.physicsId_ = w.nextId++;
    c.kind_ = static_cast<std::uint8_t>(WorldShape::KindOf(c));
    c.fresh_ = false;
    if (w.reusable.empty()) {
        c.slot_ = static_cast<std::uint32_t>(w.records.size());
        w.records.emplace_back();
    } else {
        c.slot_ = w.reusable.back();
        w.reusable.pop_back();
        w.records[c.slot_] = {};
    }
    w.records[c.slot_].collider = &c;
    ++c.gameObject().colliders_;
    if (static_cast<ShapeKind>(c.kind_) == ShapeKind::Controller)
        w.controllers.push_back(static_cast<CharacterController*>(&c));
    colliders_.push_back(&c);
    Touch(c);
}

void PhysicsWorld::Touch(Collider& c) {
    if (c.fresh_) return;
    c.fresh_ = true;
    impl_->fresh.push_back(&c);
}

void PhysicsWorld::Remove(Collider& c) {
    if (c.world_ != this) return;
    Impl& w = *impl_;
    // Objects go in the reverse of their making, so look from the back.
    auto it = std::find(colliders_.rbegin(), colliders_.rend(), &c);
    if (it != colliders_.rend()) colliders_.erase(std::next(it).base());
    // The slot leaves the sweep, and is reused, after the next refresh.
    w.records[c.slot_].collider = nullptr;
    w.records[c.slot_].counts = false;
    w.freed.push_back(c.slot_);
    --c.gameObject().colliders_;
    if (c.fresh_) std::erase(w.fresh, &c);
    if (static_cast<ShapeKind>(c.kind_) == ShapeKind::Controller) std::erase(w.controllers, &c);
    c.world_ = nullptr;
    c.fresh_ = false;
}

void PhysicsWorld::Add(Rigidbody& r) {
    if (r.world_ == this) return;
    if (r.world_) r.world_->Remove(r);
    r.world_ = this;
    bodies_.push_back(&r);
}

void PhysicsWorld::Remove(Rigidbody& r) {
    std::erase(bodies_, &r);
    r.world_ = nullptr;
}

void PhysicsWorld::Refresh() {
    Impl& w = *impl_;
    w.IndexBodies();
    ++w.refresh;
    w.looked.clear();
    bool refiling = !w.refiled;
    // The first time (and when asked to), every record; after that only what can have changed:
    // colliders switched on or off, those at or below a moved transform, and those that move with
    // a body. Either way each sweep ends in the same order, that of the records' starts.
    auto refileAll = [&] {
        refiling = true;
        w.longs.clear();
        for (Impl::Band& b : w.bands) {
            b.sweep.Clear();
            b.reachBack = 0;
        }
        for (Impl::Record& r : w.records) r.inLongs = r.filed = false;
        for (std::uint32_t i = 0; i < w.records.size(); ++i)
            if (w.records[i].collider) w.Look(i);
    };
    if (refiling) {
        w.refiled = true;
        refileAll();
    } else {
        for (std::uint32_t slot : w.freed) {
            Impl::Record& r = w.records[slot];
            if (r.filed) w.bands[r.band].sweep.Erase(slot, r.key);
            r.filed = false;
            w.SetLong(slot, false);
        }
        for (Collider* c : w.fresh) w.Look(c->slot_);
        for (Transform* t : w.moved) w.LookBelow(*t, this);
        for (const Impl::Body& b : w.bodies)  // a moved one's were looked at just now
            if (!b.owner->transform().moved_) w.LookBelow(b.owner->transform(), this);
        for (std::uint32_t slot : w.movers) w.Look(slot);  // one that no longer moves, too
        // Most of the world moved (a world shift): filing it all again is the cheaper way.
        if (w.looked.size() * 4 > w.records.size()) refileAll();
    }
    w.movers.clear();
    for (std::uint32_t slot : w.looked) {
        Impl::Record& r = w.records[slot];
        if (!r.collider) continue;
        std::uint8_t band = r.band;
        w.Recompute(slot);
        if (r.counts && r.body >= 0) w.movers.push_back(slot);
        // Only what counts is filed: queries pass over the rest anyway.
        bool file = r.counts && !r.isLong;
        if (r.filed && (!file || r.band != band)) {
            w.bands[band].sweep.Erase(slot, r.key);
            r.filed = false;
        }
        if (!file) continue;
        float key = r.swept.min.z;  // finite: the record is not long
        ZSweep& sweep = w.bands[r.band].sweep;
        if (refiling)
            sweep.Append(slot, key);
        else if (!r.filed)
            sweep.Insert(slot, key);
        else if (key != r.key)
            sweep.Move(slot, r.key, key);
        r.filed = true;
        r.key = key;
    }
    if (refiling)
        for (Impl::Band& b : w.bands) b.sweep.Sort();
    std::sort(w.movers.begin(), w.movers.end());
    for (Collider* c : w.fresh) c->fresh_ = false;
    w.fresh.clear();
    for (Transform* t : w.moved) t->moved_ = false;
    w.moved.clear();
    w.reusable.insert(w.reusable.end(), w.freed.begin(), w.freed.end());
    w.freed.clear();
}

void PhysicsWorld::TransformMoved(Transform& t) {
    t.moved_ = true;
    impl_->moved.push_back(&t);
}

void PhysicsWorld::TransformTurned(Transform& t) {
    if (!TurnKeepsColliders(t)) TransformMoved(t);
}

// No collider at or below the transform but spheres centred on its own origin, which a turn of it
// leaves exactly where they were (a spinning coin).
bool PhysicsWorld::TurnKeepsColliders(const Transform& t) {
    if (t.owner_.colliders_ > 0) {
        int seen = 0;  // the walk ends at the last collider the physics knows on this object
        for (const auto& comp : t.owner_.components()) {
            Collider* c = comp->AsCollider();
            if (!c) continue;
            if (c->shape() != ColliderShape::Sphere || c->center != Vector3{}) return false;
            if (++seen == t.owner_.colliders_) break;
        }
    }
    // The children swing round with it.
    for (const Transform* child : t.children_)
        if (!SubtreeHasNoColliders(*child)) return false;
    return true;
}

bool PhysicsWorld::SubtreeHasNoColliders(const Transform& t) {
    if (t.owner_.colliders_ > 0) return false;
    for (const Transform* child : t.children_)
        if (!SubtreeHasNoColliders(*child)) return false;
    return true;
}

void PhysicsWorld::TransformGone(Transform& t) {
    if (!t.moved_) return;
    t.moved_ = false;
    std::erase(impl_->moved, &t);
}

void PhysicsWorld::SyncTransforms() {
    impl_->bodies.clear();
    impl_->refiled = false;
    Refresh();
}

// One step: move what moves, find the pairs that met during the motion, keep the contacts, and
// tell the behaviours of the pairs that are new.
void PhysicsWorld::Step(float dt) {
    impl_->bodies.clear();
    impl_->steppedControllers.clear();
    RecordControllerMotion();
    MoveRigidbodies(dt);
    Refresh();
    FindMeetingPairs();
    KeepContacts();
    SettleControllers();
    ReportEnters();
}

void PhysicsWorld::RecordControllerMotion() {
    Impl& w = *impl_;
    // Controllers first: their motion since the last step is what Move did (a teleport or a world
    // shift carries the sweep's start along, so it is not mistaken for a run through the track).
    for (CharacterController* c : w.controllers) {
        CharacterController& cc = *c;
        if (!cc.gameObject().activeInHierarchy()) {
            cc.hasLastStep_ = false;
            continue;
        }
        Vector3 pos = cc.transform().position();
        if (!cc.hasLastStep_)
            cc.lastStepPos_ = pos;
        else if (pos != cc.placedPos_)
            cc.lastStepPos_ += pos - cc.placedPos_;
        w.bodies.push_back({&cc.gameObject(), pos - cc.lastStepPos_});
        w.steppedControllers.push_back(&cc);
    }
}

void PhysicsWorld::MoveRigidbodies(float dt) {
    Impl& w = *impl_;
    for (Rigidbody* rb : bodies_) {
        GameObject& g = rb->gameObject();
        if (!g.activeInHierarchy()) continue;
        Vector3 moved{};
        if (rb->enabled() && !rb->isKinematic) {
            float mass = std::max(rb->mass, 1e-7f);
            rb->velocity += rb->pendingForce_ * (dt / mass);
            if (rb->useGravity) rb->velocity += gravity * dt;
            moved = rb->velocity * dt;
            if (moved != Vector3{}) g.transform().SetPosition(g.transform().position() + moved);
        }
        rb->pendingForce_ = {};
        w.bodies.push_back({&g, moved});
    }
}

void PhysicsWorld::FindMeetingPairs() {
    Impl& w = *impl_;
    // Pairs with a moving side that overlapped at some moment of the step.
    w.found.clear();
    for (std::uint32_t i : w.movers) {
        const Impl::Record& e = w.records[i];
        auto consider = [&](std::uint32_t j) {
            const Impl::Record& o = w.records[j];
            if (j == i || !o.counts) return;
            if (!e.trigger && !o.trigger) return;
            if (o.body == e.body) return;
            if (o.body >= 0 && j < i) return;  // a pair of movers is looked at from its first
            if (!BoxesMeet(e.swept, o.swept)) return;
            Vector3 relative = w.bodies[e.body].delta;
            if (o.body >= 0) relative -= w.bodies[o.body].delta;
            if (!SweptOverlaps(e.shape, relative, o.shape)) return;
            Collider* ce = e.collider;
            Collider* co = o.collider;
            std::uint64_t ie = ce->physicsId_, io = co->physicsId_;
            Impl::Contact key{std::min(ie, io), std::max(ie, io)};
            bool eFirst = e.trigger && (!o.trigger || ie < io);
            w.found.push_back({key, eFirst ? ce : co, eFirst ? co : ce});
        };
        w.Query(e.swept.min.z, e.swept.max.z, consider);
        for (std::uint32_t j : w.longs) consider(j);
    }
    std::sort(w.found.begin(), w.found.end(),
              [](const Impl::Found& a, const Impl::Found& b) { return a.key < b.key; });
}

// The contacts of this step replace the last step's; the pairs not in contact before are the enters.
void PhysicsWorld::KeepContacts() {
    Impl& w = *impl_;
    using Enter = Impl::Enter;
    std::vector<Enter>& enters = w.enters;
    std::vector<Impl::Contact>& now = w.nextContacts;
    enters.clear();
    now.clear();
    for (const Impl::Found& f : w.found) {
        if (!now.empty() && now.back() == f.key) continue;
        now.push_back(f.key);
        if (!std::binary_search(w.contacts.begin(), w.contacts.end(), f.key))
            enters.push_back({Ref<Collider>(f.first), Ref<Collider>(f.second)});
    }
    w.contacts.swap(now);
}

// What the controllers reached is where the next step's sweep starts.
void PhysicsWorld::SettleControllers() {
    Impl& w = *impl_;
    for (CharacterController* cc : w.steppedControllers) {
        cc->lastStepPos_ = cc->placedPos_ = cc->transform().position();
        cc->hasLastStep_ = true;
    }
}

void PhysicsWorld::ReportEnters() {
    Impl& w = *impl_;
    using Enter = Impl::Enter;
    std::vector<Enter>& enters = w.enters;
    // Report: a callback may switch off or destroy either side of a later pair, so look again.
    auto stillThere = [](const Enter& e) {
        return e.first && e.second && Counts(*e.first) && Counts(*e.second);
    };
    auto tell = [&](const Enter& e, GameObject& g, Collider& other) {
        std::vector<Ref<Behaviour>> behaviours = BehavioursOf(g, w.behaviourLists);
        for (auto& b : behaviours)
            if (b && stillThere(e)) b->OnTriggerEnter(other);
        w.behaviourLists.Give(std::move(behaviours));
    };
    for (const Enter& e : enters) {
        if (!stillThere(e)) continue;
        tell(e, e.first->gameObject(), *e.second);
        if (!stillThere(e)) continue;
        tell(e, e.second->gameObject(), *e.first);
    }
    enters.clear();
}

bool PhysicsWorld::CheckSphere(Vector3 center, float radius, std::uint32_t layerMask) const {
    WorldShape probe{center, center, std::fabs(radius)};
    Collider::Bounds box = probe.bounds();
    Vector3 margin{kSyncMargin, kSyncMargin, kSyncMargin};
    bool hit = false;
    impl_->Near({box.min - margin, box.max + margin}, [&](const Collider& c) {
        if (hit || !OnMask(c.gameObject(), layerMask) || !Counts(c)) return;
        WorldShape s = WorldShape::Of(c, static_cast<ShapeKind>(c.kind_));
        hit = BoxesMeet(box, s.bounds()) && Overlaps(probe, s, true);
    });
    return hit;
}

int PhysicsWorld::MoveController(CharacterController& cc, Vector3 delta) {
    if (!cc.isActiveAndEnabled()) return CollidedNone;
    Transform& t = cc.transform();
    GameObject& self = cc.gameObject();
    Vector3 start = t.position();
    if (!cc.hasLastStep_) {
        cc.lastStepPos_ = start;
        cc.hasLastStep_ = true;
    } else if (start != cc.placedPos_) {
        // Moved by something else: a teleport, or a world shift that took the track along. Look
        // at the world afresh rather than at where the last step saw it.
        cc.lastStepPos_ += start - cc.placedPos_;
        SyncTransforms();
    }

    WorldShape me = WorldShape::Of(cc, ShapeKind::Controller);
    Collider::Bounds reach = Union(me.bounds(), me.Moved(delta).bounds());
    Vector3 skin{cc.skinWidth, cc.skinWidth, cc.skinWidth};
    reach = {reach.min - skin, reach.max + skin};

    using Candidate = Impl::Candidate;
    using Hit = Impl::Hit;
    Impl& w = *impl_;
    std::vector<Candidate> near = w.candidateLists.Take();
    Vector3 margin{kSyncMargin, kSyncMargin, kSyncMargin};
    impl_->Near({reach.min - margin, reach.max + margin}, [&](Collider& c) {
        if (&c == &cc || c.isTrigger || !Counts(c)) return;
        WorldShape s = WorldShape::Of(c, static_cast<ShapeKind>(c.kind_));
        if (!BoxesMeet(reach, s.bounds()) || Below(c.gameObject(), self)) return;
        near.push_back({&c, s, 0});
    });

    std::vector<Hit> hits = w.hitLists.Take();
    int flags = CollidedNone;
    Vector3 moved{};
    for (int axis : {1, 0, 2}) {
        float d = At(delta, axis);
        if (d == 0 || !std::isfinite(d)) continue;
        float sign = d > 0 ? 1.0f : -1.0f, distance = std::fabs(d), travel = distance;
        for (Candidate& n : near) {
            n.allowed = AllowedTravel(me, axis, sign, distance, n.shape, cc.skinWidth);
            travel = std::min(travel, n.allowed);
        }
        At(me.min, axis) += sign * travel;
        At(me.max, axis) += sign * travel;
        At(moved, axis) += sign * travel;
        if (travel >= distance) continue;
        flags |= axis == 1 ? (sign < 0 ? CollidedBelow : CollidedAbove) : CollidedSides;
        for (Candidate& n : near) {
            if (n.allowed >= distance || n.allowed > travel + 1e-5f) continue;
            bool known =
                std::any_of(hits.begin(), hits.end(), [&](const Hit& h) { return h.collider == n.collider; });
            if (known) continue;
            // Where it touches: the skin width further on.
            WorldShape touching = me;
            float rest = std::min(cc.skinWidth, distance - travel);
            At(touching.min, axis) += sign * rest;
            At(touching.max, axis) += sign * rest;
            Hit h{n.collider, {}, {}};
            ContactOf(touching, n.shape, axis, sign, h.point, h.normal);
            hits.push_back(h);
        }
    }

    if (moved != Vector3{}) t.SetPosition(start + moved);
    cc.placedPos_ = t.position();
    cc.grounded_ = (flags & CollidedBelow) != 0;
    float dt = World::HasCurrent() ? World::Current().deltaTime() : 0.0f;
    cc.velocity_ = dt > 0 ? moved / dt : Vector3{};

    w.candidateLists.Give(std::move(near));
    if (hits.empty()) {
        w.hitLists.Give(std::move(hits));
        return flags;
    }
    Ref<CharacterController> alive(&cc);
    std::vector<Ref<Collider>> hitRefs = w.colliderLists.Take();
    for (const Hit& h : hits) hitRefs.emplace_back(h.collider);
    Vector3 direction = delta.normalized();
    for (std::size_t k = 0; k < hits.size() && alive; ++k) {
        std::vector<Ref<Behaviour>> behaviours = BehavioursOf(self, w.behaviourLists);
        for (auto& b : behaviours) {
            Collider* other = hitRefs[k].get();
            if (!alive || !other) break;
            if (!b) continue;
            ControllerColliderHit hit{other, &other->gameObject(), hits[k].point, hits[k].normal, direction};
            b->OnControllerColliderHit(hit);
        }
        w.behaviourLists.Give(std::move(behaviours));
    }
    w.hitLists.Give(std::move(hits));
    w.colliderLists.Give(std::move(hitRefs));
    return flags;
}

}  // namespace eng
