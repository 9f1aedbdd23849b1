#pragma once
// Private to content/.
// The run's start control: the full-screen tap prompt "StartingText".
namespace eng {
class GameObject;
}

namespace content {

struct RunSceneParts;

// Makes the run's canvas when there is none yet (stored in parts.canvas), and on it the prompt:
// a full-screen transparent button bound to "EnablePlayer.StartGame" and
// "GameManager.StartButtonEvents" with a big "Tap to start". The first tap sets it off.
eng::GameObject& BuildStartControl(RunSceneParts& parts);

}  // namespace content
