#pragma once
// What a load asks for. The simulation records the keywords but serves every request alike.
#include <set>
#include <string>

namespace eng::ads {

struct AdRequest {
    std::set<std::string> keywords;

    AdRequest& AddKeyword(std::string keyword) {
        keywords.insert(std::move(keyword));
        return *this;
    }
};

}  // namespace eng::ads
