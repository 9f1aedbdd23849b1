#pragma once
// Private to engine/.
// Memory of things made and freed again and again (coins, bursts, their parts and lists), kept for
// the next one of the same size, so a run that keeps making them stops asking the heap.
#include <cstddef>
#include <vector>

namespace eng {

namespace recycler {
// A block of at least n bytes, aligned as operator new's; a freed block of its size class if any.
void* Allocate(std::size_t n);
// Gives a block from Allocate(n) back, for the next Allocate of its size class.
void Release(void* p, std::size_t n) noexcept;
}  // namespace recycler

template <class T>
struct RecyclingAllocator {
    using value_type = T;
    RecyclingAllocator() = default;
    template <class U>
    RecyclingAllocator(const RecyclingAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(recycler::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { recycler::Release(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const RecyclingAllocator<U>&) const {
        return true;
    }
};

// A vector whose buffers come back to the recycler: the lists inside objects made per event.
template <class T>
using RecycledVector = std::vector<T, RecyclingAllocator<T>>;

}  // namespace eng
