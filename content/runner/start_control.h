#pragma once
// The run's start control: the full-screen tap prompt "StartingText".
namespace eng {
class GameObject;
}

namespace content {

struct RunSceneParts;

// Makes the run's canvas when there is none yet (stored in parts.canvas), and on it the prompt:
// a full-screen transparent button bound to "EnablePlayer.StartGame" with a big "Tap to start".
eng::GameObject& BuildStartControl(RunSceneParts& parts);

}  // namespace content
