/*
 * Each change finds its place in the sorted vector by binary search, and both removal and moving
 * need the exact start the item was last filed under.
 */
#include "engine/physics/z_sweep.h"

#include <cassert>

namespace eng {

std::vector<ZSweep::Entry>::iterator ZSweep::Find(std::uint32_t item, float start) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), Entry{start, item}, Before);
    assert(it != entries_.end() && it->item == item &&
           "an item is looked for under the start it was filed under");
    return it;
}

void ZSweep::Insert(std::uint32_t item, float start) {
    Entry e{start, item};
    entries_.insert(std::lower_bound(entries_.begin(), entries_.end(), e, Before), e);
}

void ZSweep::Erase(std::uint32_t item, float start) {
    entries_.erase(Find(item, start));
}

void ZSweep::Move(std::uint32_t item, float from, float to) {
    auto at = Find(item, from);
    Entry e{to, item};
    // The old entry is still in the vector here, so a forward move ends one slot before place:
    // with starts 1, 2, 3, 4, moving 1 to 3.5 gives index 3 and the entry lands at 2.
    auto place = std::lower_bound(entries_.begin(), entries_.end(), e, Before);
    // The ones between its old and new place close up behind it.
    if (place > at) {
        std::rotate(at, at + 1, place);
        *(place - 1) = e;
    } else {
        std::rotate(place, at, at + 1);
        *place = e;
    }
}

}  // namespace eng
