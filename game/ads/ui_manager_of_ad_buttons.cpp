/*
 * Shows a timed notice when an ad button is pressed without a connection, and checks connectivity
 * once at start. OnWatchAdButtonClicked opens the notice, HideNoInternetUI closes it after a
 * delay, and DismissNoInternetUI lets the ad code close it early through a static call.
 * disAbleNoInternetUI holds the running hide timer, so that a new press can replace it.
 * CheckConnectivity is separate: it sends one HEAD request, waits until it is done and reports the
 * outcome to Network.
 */
#include "game/ads/ui_manager_of_ad_buttons.h"

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/net/network.h"

namespace game {

using eng::Debug;
using eng::net::Network;
using eng::net::NetworkReachability;
using eng::net::WebOutcome;

eng::Ref<UIManagerOfAdButtons> UIManagerOfAdButtons::instance_;

void UIManagerOfAdButtons::Awake() {
    instance_ = this;
}

void UIManagerOfAdButtons::DismissNoInternetUI() {
    UIManagerOfAdButtons* me = instance_.get();
    if (!me || !me->noInternetUI) return;
    // The timer is stopped too, or it could later hide a notice opened after this one.
    if (me->disAbleNoInternetUI) me->StopCoroutine(me->disAbleNoInternetUI);
    me->disAbleNoInternetUI = {};
    me->noInternetUI->SetActive(false);
}

void UIManagerOfAdButtons::Start() {
    UpdateButtonState();
}

void UIManagerOfAdButtons::OnWatchAdButtonClicked() {
    if (Network::InternetReachability() != NetworkReachability::NotReachable) {
        Debug::Log("InternetIsOkay");
        return;
    }
    // Off and on again, so a panel already showing starts its time over.
    if (noInternetUI && noInternetUI->activeInHierarchy()) noInternetUI->SetActive(false);
    ShowNoInternetUI();
}

void UIManagerOfAdButtons::ShowNoInternetUI() {
    if (!noInternetUI) return;
    noInternetUI->SetActive(true);
    // Without this stop, a timer from an earlier press would close the notice before its full
    // time.
    if (disAbleNoInternetUI) StopCoroutine(disAbleNoInternetUI);
    disAbleNoInternetUI = StartCoroutine(HideNoInternetUI());
}

eng::Coroutine UIManagerOfAdButtons::HideNoInternetUI() {
    co_await eng::WaitForSeconds{kNoInternetSeconds};
    if (noInternetUI) noInternetUI->SetActive(false);
    // Cleared so that later calls don't try to stop a timer that has ended.
    disAbleNoInternetUI = {};
}

void UIManagerOfAdButtons::UpdateButtonState() {
    StartCoroutine(CheckConnectivity());
}

eng::Coroutine UIManagerOfAdButtons::CheckConnectivity() {
    const std::string url = Network::Settings().connectivityUrl;
    if (Network::Settings().offline) {
        Debug::Log("Connectivity check: offline; no request made");
        co_return;
    }
    if (url.empty()) {
        Debug::Log("Connectivity check: no address set (--connectivity-url); no request made");
        co_return;
    }
    // Released when the sequence ends, or when it is stopped with its scene before an answer.
    std::unique_ptr<eng::net::WebRequest> request = Network::CreateRequest(url, "HEAD");
    if (!request) {
        Debug::Log("Connectivity check: this platform makes no web requests; no request made");
        co_return;
    }
    request->Send();
    // A plain pointer is enough for the wait, as request keeps ownership in the coroutine until
    // the reset below.
    eng::net::WebRequest* pending = request.get();
    co_await eng::WaitUntil{[pending] { return pending->IsDone(); }};
    // Copied out, since the request is released before the result is used.
    const eng::net::WebResult result = request->Result();
    request.reset();

    switch (result.outcome) {
        case WebOutcome::Answered:
            Debug::Log("Connectivity check: " + url + " answered (HTTP " + std::to_string(result.httpStatus) +
                       ")");
            break;
        case WebOutcome::TimedOut:
            Debug::Log("Connectivity check: " + url + " timed out");
            break;
        default:
            Debug::Log("Connectivity check: " + url + " refused (" + result.error + ")");
            break;
    }
    // Only the outcome counts here; the HTTP status is just logged. The early returns above report
    // nothing, since no request was made.
    Network::ReportConnectivity(result.outcome == WebOutcome::Answered);
}

void UIManagerOfAdButtons::CheckWiring(eng::Wiring& wiring) const {
    wiring.Require(noInternetUI, "UIManagerOfAdButtons.noInternetUI");
}

}  // namespace game
