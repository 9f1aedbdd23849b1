#pragma once
// Weak handles to engine objects: a Ref reads as null once its target is destroyed.
#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/recycler.h"

namespace eng {

struct Lifeline {
    bool alive = true;
};

// Base of everything a Ref can point at.
class Object {
public:
    Object() : life_(std::allocate_shared<Lifeline>(RecyclingAllocator<Lifeline>{})) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }
    // Objects and components are made and freed per event (coins, bursts): their memory is reused.
    static void* operator new(std::size_t n) { return recycler::Allocate(n); }
    static void operator delete(void* p, std::size_t n) noexcept { recycler::Release(p, n); }
    bool IsAlive() const { return life_->alive; }
    const std::shared_ptr<Lifeline>& lifeline() const { return life_; }

protected:
    friend class World;
    void MarkDead() { life_->alive = false; }

private:
    std::shared_ptr<Lifeline> life_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), life_(p ? p->lifeline() : nullptr) {}
    Ref(T& p) : Ref(&p) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : ptr_(o.get()), life_(o.get() ? o.get()->lifeline() : nullptr) {}

    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const {
        T* p = get();
        assert(p && "dereferencing a null or destroyed Ref");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<Lifeline> life_;
};

}  // namespace eng
