#pragma once
// Counts the heap allocations made on the calling thread while a counter is alive: the test
// program replaces operator new to keep the tally. Sanitizer builds keep their own allocator and
// count nothing (available() is false there).
#include <cstdint>

namespace alloc_count {

bool available();

class Counter {
public:
    Counter();
    ~Counter();
    Counter(const Counter&) = delete;
    Counter& operator=(const Counter&) = delete;
    std::uint64_t count() const;

private:
    std::uint64_t start_;
};

}  // namespace alloc_count
