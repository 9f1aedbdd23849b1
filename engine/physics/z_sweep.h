#pragma once
// Private to engine/.
// Items kept in order of where they begin along z, so a query along z is a binary search and a
// short scan. An item is filed under its start and moved when its start changes: a step touches
// what moved and nothing else. Ties are broken by the item, so the order depends on the starts
// alone, however the items came to have them. Internal to engine/physics.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace eng {

class ZSweep {
public:
    void Insert(std::uint32_t item, float start);
    void Erase(std::uint32_t item, float start);
    // The item was filed under `from`; it is now under `to`.
    void Move(std::uint32_t item, float from, float to);
    // Refiling everything: Clear, then Append each item, then Sort.
    void Clear() { entries_.clear(); }
    void Append(std::uint32_t item, float start) { entries_.push_back({start, item}); }
    void Sort() { std::sort(entries_.begin(), entries_.end(), Before); }
    // Calls fn(item) for the items whose start lies in [lo, hi], in order.
    template <class Fn>
    void Query(float lo, float hi, Fn&& fn) const;
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        float start;
        std::uint32_t item;
    };
    static bool Before(const Entry& a, const Entry& b) {
        return a.start < b.start || (a.start == b.start && a.item < b.item);
    }
    std::vector<Entry>::iterator Find(std::uint32_t item, float start);
    std::vector<Entry> entries_;
};

template <class Fn>
void ZSweep::Query(float lo, float hi, Fn&& fn) const {
    auto it =
        std::partition_point(entries_.begin(), entries_.end(), [lo](const Entry& e) { return e.start < lo; });
    for (; it != entries_.end() && it->start <= hi; ++it) fn(it->item);
}

}  // namespace eng
