#pragma once
// Items kept sorted by where they begin along z, from one step to the next: the track barely
// changes its order between steps (a world shift moves everything alike), so re-sorting is a
// single pass, and a query along z is a binary search and a short scan. Internal to engine/physics.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace eng {

class ZSweep {
public:
    // New items join at the next Sort.
    void Add(std::uint32_t item) { pending_.push_back(item); }
    // Drops the items that are no longer kept, then re-sorts by their current start, startOf(item).
    template <class Keep, class StartOf>
    void Sort(Keep&& keep, StartOf&& startOf);
    // Calls fn(item) for the items whose last sorted start lies in [lo, hi].
    template <class Fn>
    void Query(float lo, float hi, Fn&& fn) const;

private:
    void SortFully();
    std::vector<std::uint32_t> items_, pending_;
    std::vector<float> starts_;
};

template <class Keep, class StartOf>
void ZSweep::Sort(Keep&& keep, StartOf&& startOf) {
    std::size_t w = 0;
    for (std::uint32_t i : items_)
        if (keep(i)) items_[w++] = i;
    items_.resize(w);
    for (std::uint32_t i : pending_)
        if (keep(i)) items_.push_back(i);
    pending_.clear();
    starts_.resize(items_.size());
    for (std::size_t k = 0; k < items_.size(); ++k) starts_[k] = startOf(items_[k]);
    // Insertion sort while the order holds up; a shuffled one (a scene just built) is sorted anew.
    std::size_t budget = 8 * items_.size() + 64, moves = 0;
    for (std::size_t k = 1; k < items_.size(); ++k) {
        float s = starts_[k];
        std::uint32_t item = items_[k];
        std::size_t j = k;
        for (; j > 0 && starts_[j - 1] > s; --j) {
            starts_[j] = starts_[j - 1];
            items_[j] = items_[j - 1];
            if (++moves > budget) break;
        }
        starts_[j] = s;
        items_[j] = item;
        if (moves > budget) {
            SortFully();
            return;
        }
    }
}

template <class Fn>
void ZSweep::Query(float lo, float hi, Fn&& fn) const {
    auto first = std::lower_bound(starts_.begin(), starts_.end(), lo);
    for (auto k = static_cast<std::size_t>(first - starts_.begin()); k < starts_.size() && starts_[k] <= hi;
         ++k)
        fn(items_[k]);
}

}  // namespace eng
