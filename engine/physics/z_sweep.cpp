#include "engine/physics/z_sweep.h"

#include <numeric>

namespace eng {

void ZSweep::SortFully() {
    std::vector<std::size_t> by(items_.size());
    std::iota(by.begin(), by.end(), 0);
    // starts_ and items_ were shuffled together and stay paired; sort the pairs.
    std::stable_sort(by.begin(), by.end(),
                     [&](std::size_t a, std::size_t b) { return starts_[a] < starts_[b]; });
    std::vector<std::uint32_t> items(items_.size());
    std::vector<float> starts(items_.size());
    for (std::size_t k = 0; k < by.size(); ++k) {
        items[k] = items_[by[k]];
        starts[k] = starts_[by[k]];
    }
    items_.swap(items);
    starts_.swap(starts);
}

}  // namespace eng
