#pragma once
// The run's process-wide state (the game state and its handlers, the score stopwatch and count,
// the run's start and game-over flags, the swipe flags) keeps its value across scene loads, as a
// run expects; a second run started afresh in the same process puts it back as the process had it
// at start, so that run plays as the first one did.
namespace game {

void ResetProcessState();

}  // namespace game
