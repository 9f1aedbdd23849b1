#pragma once
// Private to engine/.
// Cheap "is this component a T?" for GetComponent: each component class gets a small number when
// its first instance is added, and each asked-for type remembers, per thread, the answer for every
// number it has seen, so a lookup is an array read instead of a walk of the class hierarchy.
#include <atomic>
#include <cstdint>
#include <vector>

namespace eng {

class Component;

namespace component_type {

inline std::uint32_t Next() {
    static std::atomic<std::uint32_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// The number of component class C (the exact class, as AddComponent<C> makes it).
template <class C>
std::uint32_t Of() {
    static const std::uint32_t index = Next();
    return index;
}

// Whether component c, whose exact class has number `index`, is a T. The first ask for a class
// pays one dynamic_cast; the answer is kept for the life of the thread.
template <class T>
bool IsA(const Component& c, std::uint32_t index) {
    enum Known : signed char { kUnknown = -1, kNo = 0, kYes = 1 };
    static thread_local std::vector<signed char> known;
    if (index < known.size() && known[index] != kUnknown) return known[index] == kYes;
    if (index >= known.size()) known.resize(index + 1, kUnknown);
    const bool is = dynamic_cast<const T*>(&c) != nullptr;
    known[index] = is ? kYes : kNo;
    return is;
}

}  // namespace component_type
}  // namespace eng
