// The pickups are told apart by their outlines, not only their colours, and the track draws each
// pickup with its own model.
#include <gtest/gtest.h>

#include "content/art/pickup_models.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "content/track/track_catalogue.h"
#include "engine/core/game_object.h"
#include "engine/mesh/mesh.h"
#include "engine/runtime/engine.h"
#include "engine/scene/shape.h"

namespace {

using content::art::PickupMesh;
using content::art::PickupModel;

// Silhouettes are kGrid by kGrid cells stored row by row, cell (x, y) at y * kGrid + x. View,
// Overlap and Likeness rely on that one size and layout.
constexpr int kGrid = 24;
using Silhouette = std::vector<bool>;

// The mesh seen along one axis, filled into a grid fitted round its widest side, so size does not
// count, only the outline.
Silhouette View(const eng::Mesh& m, int axis) {
    // The two axes left after dropping the viewing one: axis 0 looks at y and z, axis 1 at z and
    // x, axis 2 at x and y. Which comes first does not matter, since Likeness also tries swapped
    // views.
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    auto coord = [&](int i, int a) {
        const eng::MeshVertex& p = m.vertices[static_cast<std::size_t>(i)];
        return a == 0 ? p.px : a == 1 ? p.py : p.pz;
    };
    float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
    for (std::size_t i = 0; i < m.vertices.size(); ++i)
        for (int k = 0; k < 2; ++k) {
            const float c = coord(static_cast<int>(i), k ? v : u);
            lo[k] = std::min(lo[k], c), hi[k] = std::max(hi[k], c);
        }
    // One side length serves both directions, so proportions survive: an outline twice as wide as
    // tall covers 24 by 12 cells instead of being stretched to a square.
    const float side = std::max(hi[0] - lo[0], hi[1] - lo[1]);
    const float mid[2] = {(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2};
    Silhouette s(kGrid * kGrid, false);
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        float x[3], y[3];
        for (int k = 0; k < 3; ++k) {
            x[k] = (coord(m.indices[t + k], u) - mid[0]) / side + 0.5f;
            y[k] = (coord(m.indices[t + k], v) - mid[1]) / side + 0.5f;
        }
        // Twice the signed area, negative for a triangle wound the other way. Dividing the weights
        // by it below cancels the sign, so front and back faces both fill cells.
        const float area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
        // A triangle seen edge on covers nothing, and its near-zero area would spoil the division
        // below.
        if (std::fabs(area) < 1e-9f) continue;
        for (int gy = 0; gy < kGrid; ++gy)
            for (int gx = 0; gx < kGrid; ++gx) {
                // A cell is tested at its centre, so column 0 is sampled at 0.5 / 24, about 0.021.
                const float px = (gx + 0.5f) / kGrid, py = (gy + 0.5f) / kGrid;
                float w[3];
                for (int k = 0; k < 3; ++k) {
                    const int a = (k + 1) % 3, b = (k + 2) % 3;
                    // The weight of corner k, taken from the edge between the other two: 1 at the
                    // corner, 0 on that edge. The point is inside when no weight is negative.
                    w[k] = ((x[b] - x[a]) * (py - y[a]) - (y[b] - y[a]) * (px - x[a])) / area;
                }
                if (w[0] >= 0 && w[1] >= 0 && w[2] >= 0) s[static_cast<std::size_t>(gy * kGrid + gx)] = true;
            }
    }
    return s;
}

// Shared cells over cells filled in either, from 0 to 1: a 50-cell shape lying inside a 100-cell
// one gives 0.5. Two empty silhouettes count as the same. Both must have the same size, as the
// loop runs over the first.
float Overlap(const Silhouette& a, const Silhouette& b) {
    int both = 0, either = 0;
    for (std::size_t i = 0; i < a.size(); ++i) both += a[i] && b[i], either += a[i] || b[i];
    return either ? static_cast<float>(both) / either : 1.0f;
}

// How alike two models look, however each is turned: two shapes are alike as far as their least
// alike view, for the best pairing of their three views (mirror images count as the same outline).
float Likeness(const std::array<Silhouette, 3>& a, const std::array<Silhouette, 3>& b) {
    auto mirrored = [](const Silhouette& s, bool flipX, bool flipY, bool swap) {
        Silhouette out(s.size());
        for (int y = 0; y < kGrid; ++y)
            for (int x = 0; x < kGrid; ++x) {
                // Works backwards from each output cell to the one it is read from, so no cell is
                // left unfilled. A flip reads column 23 for column 0.
                int sx = flipX ? kGrid - 1 - x : x, sy = flipY ? kGrid - 1 - y : y;
                if (swap) std::swap(sx, sy);
                out[static_cast<std::size_t>(y * kGrid + x)] = s[static_cast<std::size_t>(sy * kGrid + sx)];
            }
        return out;
    };
    auto best = [&](const Silhouette& p, const Silhouette& q) {
        float m = 0;
        // The three bits of f give the four quarter turns and their mirror images. For example, f
        // = 5 flips x and swaps the axes, which is a quarter turn.
        for (int f = 0; f < 8; ++f) m = std::max(m, Overlap(p, mirrored(q, f & 1, f & 2, f & 4)));
        return m;
    };
    // Must start in ascending order: next_permutation returns false once it wraps round to that
    // order, so all six pairings are tried.
    std::array<int, 3> order{0, 1, 2};
    float most = 0;
    do {
        float least = 1;
        for (std::size_t k = 0; k < 3; ++k)
            least = std::min(least, best(a[k], b[static_cast<std::size_t>(order[k])]));
        // Views matching at 0.9, 0.8 and 0.4 make a pairing worth 0.4, and the best pairing
        // counts.
        most = std::max(most, least);
    } while (std::next_permutation(order.begin(), order.end()));
    return most;
}

// Indexed by the PickupModel value, so the order must follow the enumerators. Used only in failure
// messages.
const char* kNames[] = {"coin", "gem", "loot box", "play-again coin", "magnet", "glider", "multiplier"};

TEST(PickupModels, NoTwoKindsShareAnOutline) {
    std::vector<std::array<Silhouette, 3>> views;
    for (int k = 0; k < content::art::kPickupModelCount; ++k) {
        const eng::Mesh& m = eng::MeshLibrary::Get(PickupMesh(static_cast<PickupModel>(k)));
        ASSERT_FALSE(m.indices.empty()) << kNames[k];
        views.push_back({View(m, 0), View(m, 1), View(m, 2)});
    }
    // Two copies of one model are alike through and through; the shapes of two kinds never come
    // close, whichever way each is turned.
    EXPECT_FLOAT_EQ(Likeness(views[0], views[0]), 1.0f);
    // Starting b after a compares each pair once: 21 comparisons for seven kinds.
    for (std::size_t a = 0; a < views.size(); ++a)
        for (std::size_t b = a + 1; b < views.size(); ++b) {
            // Passes when every pairing of the views leaves at least one below 0.7, so two kinds
            // may look alike from one side.
            EXPECT_LT(Likeness(views[a], views[b]), 0.7f) << kNames[a] << " and " << kNames[b];
        }
}

TEST(PickupModels, TheTrackDrawsEachPickupWithItsOwnModel) {
    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    const std::pair<const char*, PickupModel> kinds[] = {{"Coin", PickupModel::Coin},
                                                         {"Gem", PickupModel::Gem},
                                                         {"LootBox", PickupModel::LootBox},
                                                         {"PlayAgainCoin", PickupModel::PlayAgainCoin},
                                                         {"Magnet", PickupModel::Magnet},
                                                         {"Glider", PickupModel::Glider},
                                                         {"ScoreMultiplier", PickupModel::Multiplier}};
    // Counts finds per kind, so that a pickup absent from the track fails the test instead of
    // skipping its checks. The 7 here and in the loops must match the length of kinds.
    int seen[7] = {};
    for (content::MapKind map : {content::MapKind::Road, content::MapKind::Train})
        for (int kind = 0; kind < 7; ++kind) content::BuildTile(map, kind, 0);
    content::BuildCoinGroup();
    for (eng::GameObject* g : engine.objects())
        for (int k = 0; k < 7; ++k) {
            if (g->name != kinds[k].first) continue;
            // The model is the pickup's own shape or its "Model" child's.
            const eng::Shape* shape = g->GetComponent<eng::Shape>();
            // Children are searched only while no shape is found, so the pickup's own shape wins
            // over a "Model" child's.
            for (eng::Transform* c : g->transform().children())
                if (!shape && c->gameObject().name == "Model")
                    shape = c->gameObject().GetComponent<eng::Shape>();
            ASSERT_NE(shape, nullptr) << kinds[k].first;
            EXPECT_EQ(shape->kind, eng::ShapeKind::Mesh) << kinds[k].first;
            EXPECT_EQ(shape->mesh, PickupMesh(kinds[k].second)) << kinds[k].first;
            ++seen[k];
        }
    for (int k = 0; k < 7; ++k) EXPECT_GT(seen[k], 0) << kinds[k].first;
}

}  // namespace
