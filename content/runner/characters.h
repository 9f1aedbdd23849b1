#pragma once
// Private to content/.
// The playable characters: their looks, and the runner templates the run scenes spawn.
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/runtime/engine.h"

namespace eng {
class GameObject;
}

namespace content {

// The runner's root sits on layer 9 (shifted by the floating origin), like the ground it probes.
inline constexpr int kRunnerLayer = 9;

// How many characters there are, in the shop's order; index 0 is the free starter.
int CharacterCount();
const std::string& CharacterName(int index);
// Unlock price in coins (0 for the free starter).
int CharacterPrice(int index);
// The main colour of its clothes, for menus that show it flat.
eng::Color CharacterColour(int index);

// The look only: a root object with the posable parts "Body", "Head", "LegL", "LegR", "ArmL"
// and "ArmR" as its children, each pivoting at its joint. For menus and shop stands.
eng::GameObject& BuildCharacterModel(int index, const std::string& objectName);

// The full runner: the model plus the character mover, animation controller, lane runner, ground
// probe, glider, coin pickup volume and magnet volume. Tagged "Player".
eng::GameObject& BuildRunnerCharacter(int index);

// One template per character, in shop order, for PlayerManager.characterPrefabs.
std::vector<eng::Prefab> RunnerPrefabs();

}  // namespace content
