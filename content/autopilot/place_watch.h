#pragma once
// Private to content/.
// Notices when a transform's place in the world may have changed, without working the place out:
// the world place of a transform is made only of its own local position, rotation and scale and
// those of every transform above it, so while all of them are the same bit for bit, so is
// everything worked out from them.
#include <array>
#include <cstdint>
#include <cstring>

#include "engine/core/transform.h"
#include "engine/math/math.h"

namespace content {

template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// A transform's own local values: its place is made of these and those of the transforms above it.
struct LocalPlace {
    eng::Vector3 position;
    eng::Quaternion rotation;
    eng::Vector3 scale;
    void Take(const eng::Transform& t) {
        position = t.localPosition();
        rotation = t.localRotation();
        scale = t.localScale();
    }
    bool Same(const eng::Transform& t) const {
        return SameBits(position, t.localPosition()) && SameBits(rotation, t.localRotation()) &&
               SameBits(scale, t.localScale());
    }
};

class PlaceWatch {
public:
    // Deeper hierarchies are never trusted: their version changes at every look.
    static constexpr int kMaxDepth = 6;

    // A number, never 0, that stays the same while the place of `t` stays the same, and changes
    // when it (or the transform watched) changes. `look` numbers the caller's passes over the
    // scene: within one pass the scene stands still, so the hierarchy is read only once a pass.
    std::uint64_t Version(const eng::Transform& t, std::uint64_t look) {
        if (look == lastLook_ && links_[0].t == &t) return version_;
        lastLook_ = look;
        if (!Holds(t)) Take(t);
        return version_;
    }

private:
    struct Link {
        const eng::Transform* t = nullptr;
        LocalPlace local;
    };

    bool Holds(const eng::Transform& t) const {
        int k = 0;
        for (const eng::Transform* x = &t; x; x = x->parent(), ++k)
            if (k >= depth_ || links_[k].t != x || !links_[k].local.Same(*x)) return false;
        return k == depth_;
    }

    void Take(const eng::Transform& t) {
        ++version_;
        depth_ = 0;
        for (const eng::Transform* x = &t; x; x = x->parent()) {
            if (depth_ == kMaxDepth) {
                depth_ = -1;  // too deep: Holds never says yes
                links_[0].t = &t;
                return;
            }
            links_[depth_].t = x;
            links_[depth_++].local.Take(*x);
        }
    }

    std::array<Link, kMaxDepth> links_{};
    int depth_ = -1;  // nothing taken yet
    std::uint64_t version_ = 0;
    std::uint64_t lastLook_ = 0;
};

}  // namespace content
