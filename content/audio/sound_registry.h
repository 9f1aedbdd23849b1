#pragma once
// Private to content/.
// The sound list every scene's registry carries (content/audio/sound_content.cpp).
#include <string>
#include <vector>

namespace content {

// Every registered sound's name, in the registry's order.
std::vector<std::string> RegisteredSoundNames();

}  // namespace content
