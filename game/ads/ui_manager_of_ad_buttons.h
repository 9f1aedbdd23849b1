#pragma once
// Tells the player when a watch-an-ad press finds no network: the no-internet panel, which hides
// itself after two seconds. It also runs the connectivity check as its scene starts, whose
// answer decides whether a network that is up counts as reaching anything.
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/core/wiring.h"

namespace eng {
class GameObject;
}

namespace game {

class UIManagerOfAdButtons : public eng::Behaviour {
public:
    void CheckWiring(eng::Wiring& wiring) const override;
    // ---- values at the top ----
    // Long enough to read "No internet connection", short enough not to stand in the way.
    static constexpr float kNoInternetSeconds = 2.0f;

    eng::GameObject* noInternetUI = nullptr;
    // The running hide sequence of the panel, if any.
    eng::CoroutineHandle disAbleNoInternetUI;  // spelt as the scenes bind it: keep it

    void OnWatchAdButtonClicked();
    void ShowNoInternetUI();
    // A reward has come (its popup opens): the failure notice goes, so the player reads one
    // message at a time and never a failure over a success. Any scene's manager, if there is one.
    static void DismissNoInternetUI();
    // Starts one connectivity check.
    void UpdateButtonState();

    // The check runs as the scene starts, so the first press already knows its answer.
    void Awake() override;
    void Start() override;

private:
    static eng::Ref<UIManagerOfAdButtons> instance_;
    eng::Coroutine CheckConnectivity();
    eng::Coroutine HideNoInternetUI();
};

}  // namespace game
