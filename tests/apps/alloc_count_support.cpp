/*
 * Replaces the global operator new and delete with malloc-backed versions that add to a per-thread
 * tally while a Counter is alive on that thread. A Counter remembers the tally at its start and
 * reports the difference. Under the address or thread sanitizer the replacements are left out, so
 * counts stay at zero.
 */
#include "apps/alloc_count_support.h"

#include <cstdlib>
#include <new>

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kCounting = false;
#else
constexpr bool kCounting = true;
#endif

thread_local std::uint64_t t_allocations = 0;
thread_local int t_counters = 0;

[[maybe_unused]] void* Allocate(std::size_t n) {
    if (t_counters > 0) ++t_allocations;
    // malloc(0) may return null, which would pass for a failure here, so zero bytes are asked for
    // as one.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

[[maybe_unused]] void* AllocateAligned(std::size_t n, std::align_val_t a) {
    if (t_counters > 0) ++t_allocations;
    std::size_t align = static_cast<std::size_t>(a);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 20 bytes at
    // 16 become (20 + 15) / 16 * 16 = 32.
    if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
    throw std::bad_alloc();
}

}  // namespace

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
void* operator new(std::size_t n) {
    return Allocate(n);
}
void* operator new[](std::size_t n) {
    return Allocate(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
    return AllocateAligned(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return AllocateAligned(n, a);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
#endif

namespace alloc_count {

bool available() {
    return kCounting;
}

// Counters may nest: each has its own start, and the tally moves until the last one on the thread
// is gone.
Counter::Counter() : start_(t_allocations) {
    ++t_counters;
}
Counter::~Counter() {
    --t_counters;
}
std::uint64_t Counter::count() const {
    return t_allocations - start_;
}

}  // namespace alloc_count
