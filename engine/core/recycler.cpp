#include "engine/core/recycler.h"

#include <new>

namespace eng::recycler {

namespace {

// ---- Values at the top ----
// Size classes are this many bytes apart: operator new's own alignment, so a block of a class
// suits anything of that size.
constexpr std::size_t kStep = alignof(std::max_align_t);
// Blocks above this go straight to the heap: objects and their lists are far smaller, and a big
// buffer kept idle would be memory held for nothing.
constexpr std::size_t kLargest = 2048;
constexpr std::size_t kClasses = kLargest / kStep;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers see every use after free only if freed memory really goes back.
constexpr bool kKeeping = false;
#else
constexpr bool kKeeping = true;
#endif

struct Block {
    Block* next;
};

// Each thread keeps what it frees; a block made on one thread and freed on another simply joins
// the second one's lists.
struct Lists {
    Block* heads[kClasses] = {};
    ~Lists();
};

thread_local bool t_gone = false;  // the thread's lists were torn down: free straight away
thread_local Lists t_lists;

Lists::~Lists() {
    t_gone = true;
    for (Block*& head : heads)
        while (head) {
            Block* b = head;
            head = b->next;
            ::operator delete(b);
        }
}

std::size_t ClassOf(std::size_t n) {
    return n == 0 ? 0 : (n - 1) / kStep;
}

}  // namespace

void* Allocate(std::size_t n) {
    if (!kKeeping || n > kLargest) return ::operator new(n);
    std::size_t c = ClassOf(n);
    if (!t_gone) {
        if (Block* b = t_lists.heads[c]) {
            t_lists.heads[c] = b->next;
            return b;
        }
    }
    return ::operator new((c + 1) * kStep);
}

void Release(void* p, std::size_t n) noexcept {
    if (!p) return;
    if (!kKeeping || n > kLargest || t_gone) {
        ::operator delete(p);
        return;
    }
    Block* b = static_cast<Block*>(p);
    Block*& head = t_lists.heads[ClassOf(n)];
    b->next = head;
    head = b;
}

}  // namespace eng::recycler
