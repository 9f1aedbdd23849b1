#pragma once
// What the initialise completion reports.
#include <string>

namespace eng::ads {

struct InitializationStatus {
    bool ready = true;
    std::string description;
};

}  // namespace eng::ads
