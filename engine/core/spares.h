#pragma once
// Private to engine/.
// Spare vectors for short-lived lists, so a frame reuses their memory instead of allocating it
// afresh. A callback made while one is taken may take another: each taker has its own.
#include <utility>
#include <vector>

namespace eng {

template <class T>
class Spares {
public:
    std::vector<T> Take() {
        if (free_.empty()) return {};
        std::vector<T> v = std::move(free_.back());
        free_.pop_back();
        return v;
    }
    void Give(std::vector<T>&& v) {
        v.clear();
        free_.push_back(std::move(v));
    }

private:
    std::vector<std::vector<T>> free_;
};

}  // namespace eng
