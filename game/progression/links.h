#pragma once
// Opens a web page in the browser; each button carries its own link.
#include <string>

#include "engine/core/component.h"

namespace game {

class Links : public eng::Behaviour {
public:
    void OpenURL(const std::string& link);
};

}  // namespace game
