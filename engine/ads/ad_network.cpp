/*
 * Simulates an ads service with a clock of its own and one queue ordered by time. Initialize,
 * StartLoad and Show do not call back directly: they put closures in the queue, and AdvanceTo has
 * the due ones run on the network's thread or, without threads, on its caller's. A load's result
 * is decided when it is requested and applied once its latency has passed; a show takes the
 * overlay at once and schedules its events and the end of its countdown. One mutex guards this
 * state and the ads' own fields, and it is released while a queued closure runs, so callbacks can
 * call the network again.
 */
#include "engine/ads/ad_network.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <utility>

#include "engine/ads/ad_state.h"
#include "engine/system/threads.h"

namespace eng::ads {

namespace {

// splitmix64: tiny, and gives the same numbers on every standard library (the web build included).
uint64_t NextRandom(uint64_t& state) {
    // Unsigned overflow wraps by definition, so the state can step on for ever; the same seed
    // always gives the same sequence.
    uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

double NextUniform(uint64_t& state) {
    // Keeps the top 53 bits, as many as a double holds exactly, and scales them into [0, 1). The
    // result never reaches 1, so a roll below a rate of 1 always succeeds and below 0 never does.
    return static_cast<double>(NextRandom(state) >> 11) * 0x1.0p-53;
}

double Clamped(double v, double lo, double hi, double fallback) {
    // NaN compares false with everything, so std::clamp would let it through; infinities are
    // clamped like other numbers.
    if (std::isnan(v)) return fallback;
    return std::clamp(v, lo, hi);
}

// Every settings value enters through here, so the code below can count on rates in [0, 1] and on
// finite, non-negative times. A negative reward amount is kept; only a non-finite one becomes 0.
AdSettings Sanitized(AdSettings s) {
    s.fillRate = Clamped(s.fillRate, 0.0, 1.0, 1.0);
    s.errorRate = Clamped(s.errorRate, 0.0, 1.0, 0.0);
    s.loadLatency = Clamped(s.loadLatency, 0.0, 1e9, 0.0);
    s.adLength = Clamped(s.adLength, 0.0, 1e9, 0.0);
    if (!std::isfinite(s.rewardAmount)) s.rewardAmount = 0;
    return s;
}

// Guards only the pointer to the current network; each network's state has its own mutex.
std::mutex processMutex;
std::shared_ptr<AdNetwork> processNetwork;

}  // namespace

// The state shared by the AdNetwork object and its thread. It is held by shared_ptr, so it lasts
// until both have let go of it.
struct AdNetwork::Impl {
    struct Item {
        double due = 0;
        uint64_t seq = 0;  // ties at one time run in the order they were scheduled
        std::function<void()> run;
    };
    // The standard heap functions keep the largest item in front, so "larger" here means later:
    // (2.0, seq 5) comes out before (2.0, seq 6), and both before (3.0, seq 1).
    static bool Later(const Item& a, const Item& b) { return a.due != b.due ? a.due > b.due : a.seq > b.seq; }

    mutable std::mutex mutex;
    std::condition_variable wake;       // the network thread waits for time
    std::condition_variable delivered;  // AdvanceTo waits for the network thread
    std::thread::id threadId;
    bool threaded = true;     // false: AdvanceTo delivers on the caller's thread
    bool delivering = false;  // single-threaded: a callback of ours is running

    AdSettings settings;
    uint64_t random = 0;
    std::deque<LoadOutcome> staged;
    std::vector<LoadRecord> loads;
    bool initialized = false;

    // The time delivery has reached. During a pass it steps from item to item and catches up with
    // target at the end.
    double now = 0;
    double target = 0;
    // AdvanceTo numbers each pass it asks for in requested; the thread copies that number to
    // finished when the pass is done. Equal values mean that no pass is waiting or running.
    uint64_t requested = 0;
    uint64_t finished = 0;
    bool stop = false;
    std::vector<Item> queue;  // a min-heap on (due, seq)
    uint64_t nextSeq = 0;
    uint64_t responses = 0;

    // The overlay.
    std::shared_ptr<AdState> showing;
    // Goes up by one with each accepted show, so a countdown can tell whether the overlay still
    // belongs to the show that started it.
    uint64_t showToken = 0;
    double countdownEnd = 0;
    bool closeAvailable = false;

    // --- everything below is called with the mutex held, unless it says otherwise ---

    void Schedule(double due, std::function<void()> run) {
        queue.push_back(Item{due, nextSeq++, std::move(run)});
        std::push_heap(queue.begin(), queue.end(), Later);
    }

    // Runs each handler of one event, without the lock, unless the ad was destroyed meanwhile.
    template <class... Args>
    void ScheduleEvent(const std::shared_ptr<AdState>& ad,
                       std::vector<std::function<void(Args...)>> AdState::*list, Args... args) {
        // The handler list is read at delivery, not here, so a handler added in between still
        // hears the event.
        Schedule(now, [this, ad, list, args...] {
            std::vector<std::function<void(Args...)>> handlers;
            {
                std::lock_guard lock(mutex);
                if (ad->status == AdStatus::Destroyed) return;
                // Works on a copy, because a handler may add handlers or destroy the ad, and both
                // change the list and need the mutex.
                handlers = (*ad).*list;
            }
            for (auto& handler : handlers)
                if (handler) handler(args...);
        });
    }

    void ScheduleFailed(const std::shared_ptr<AdState>& ad, AdError error) {
        ScheduleEvent<std::optional<AdError>>(ad, &AdState::fullScreenFailed, std::optional<AdError>(error));
    }

    // Takes the ad off the overlay and raises closed. The ad moves into the event, so nothing is
    // released under the lock.
    void CloseOverlay() {
        std::shared_ptr<AdState> ad = std::move(showing);
        showing.reset();
        closeAvailable = false;
        ScheduleEvent(ad, &AdState::fullScreenClosed);
    }

    // Countdown over: the close control appears, the reward is granted, and a headless run closes.
    // Called on the network thread without the lock.
    void FinishCountdown(const std::shared_ptr<AdState>& ad, uint64_t token) {
        std::function<void(Reward)> grant;
        Reward reward;
        {
            std::lock_guard lock(mutex);
            // An ad destroyed during its countdown has already left the overlay, so it grants
            // nothing.
            if (showing != ad || showToken != token) return;
            closeAvailable = true;
            // Moved out of the ad, so the reward is granted at most once and the callback runs
            // without the lock.
            grant = std::move(ad->onReward);
            ad->onReward = nullptr;
            // Read at the end of the countdown, so a SetSettings made while the ad is showing
            // changes this reward.
            reward = Reward{settings.rewardType, settings.rewardAmount};
        }
        if (grant) grant(reward);
        grant = nullptr;
        std::lock_guard lock(mutex);
        // Checked again because the reward callback may itself have closed or destroyed the ad;
        // closing twice would raise closed twice or take down another ad.
        if (settings.autoClose && showing == ad && showToken == token) CloseOverlay();
    }

    AdOverlay Snapshot() const {
        AdOverlay view;
        if (!showing) return view;
        view.showing = true;
        view.format = showing->format;
        view.adUnitId = showing->adUnitId;
        view.title = showing->format == AdFormat::Rewarded ? "Rewarded test ad" : "Interstitial test ad";
        view.closeAvailable = closeAvailable;
        // With countdownEnd at 5 and now at 1.2 this gives 3.8, displayed as 4; the display
        // reaches 0 only when no time is left.
        view.secondsLeft = closeAvailable ? 0.0 : std::max(0.0, countdownEnd - now);
        view.countdownSeconds = static_cast<int>(std::ceil(view.secondsLeft));
        return view;
    }
};

AdNetwork::AdNetwork(AdSettings settings) : impl_(std::make_shared<Impl>()) {
    impl_->settings = Sanitized(std::move(settings));
    impl_->random = impl_->settings.seed;
    // Held while the thread starts: the thread's first act is to take this mutex, so no callback
    // can run before threadId is set.
    std::lock_guard lock(impl_->mutex);
    impl_->threaded = Threads::Available();
    if (!impl_->threaded) return;
    thread_ = std::thread(RunNetworkThread, impl_);
    impl_->threadId = thread_.get_id();
}

AdNetwork::~AdNetwork() {
    // Declared outside the locked block so that the dropped callbacks and the ad are released
    // without the lock, after the thread has been joined or detached. Pending callbacks are
    // discarded, not run.
    std::vector<Impl::Item> pending;
    std::shared_ptr<AdState> onScreen;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stop = true;
        pending.swap(impl_->queue);
        onScreen = std::move(impl_->showing);
    }
    // The first call ends the network thread's wait, the second frees an AdvanceTo blocked on
    // another thread; both waits test stop.
    impl_->wake.notify_all();
    impl_->delivered.notify_all();
    if (!thread_.joinable()) return;
    // Released from inside one of our own callbacks: the thread finishes that callback and exits.
    if (thread_.get_id() == std::this_thread::get_id())
        thread_.detach();
    else
        thread_.join();
}

void AdNetwork::RunNetworkThread(std::shared_ptr<Impl> s) {
    std::unique_lock lock(s->mutex);
    for (;;) {
        s->wake.wait(lock, [&] { return s->stop || s->requested != s->finished; });
        if (s->stop) return;
        // Noted before delivering, because the lock is dropped during callbacks and requested may
        // grow meanwhile. A newer request then keeps the two counters apart, and the loop runs
        // another pass.
        uint64_t pass = s->requested;
        DeliverDue(*s, lock);
        if (s->stop) return;
        s->finished = pass;
        s->delivered.notify_all();
    }
}

// Entered and left with the lock held; it is released only around each item's run.
void AdNetwork::DeliverDue(Impl& s, std::unique_lock<std::mutex>& lock) {
    // Items scheduled by callbacks of this pass run in it too when they fall due by the target.
    while (!s.stop && !s.queue.empty() && s.queue.front().due <= s.target) {
        std::pop_heap(s.queue.begin(), s.queue.end(), Impl::Later);
        Impl::Item item = std::move(s.queue.back());
        s.queue.pop_back();
        // Steps to the item's own time, not to the target, so follow-up work is timed from there.
        // With latency 1 and AdvanceTo(5), a load made at 0 completes at 1, and a load its
        // callback starts is due at 2, still in this pass.
        s.now = std::max(s.now, item.due);
        lock.unlock();
        item.run();
        item.run = nullptr;  // release what the callback captured before taking the lock again
        lock.lock();
    }
    if (!s.stop) s.now = std::max(s.now, s.target);
}

std::shared_ptr<AdNetwork> AdNetwork::Current() {
    std::lock_guard lock(processMutex);
    if (!processNetwork) processNetwork = std::make_shared<AdNetwork>();
    return processNetwork;
}

AdNetwork& AdNetwork::Instance() {
    // The temporary shared_ptr ends here; the reference stays valid because processNetwork holds
    // the network.
    return *Current();
}

AdNetwork& AdNetwork::Reset(AdSettings settings) {
    auto fresh = std::make_shared<AdNetwork>(std::move(settings));
    std::shared_ptr<AdNetwork> old;
    {
        std::lock_guard lock(processMutex);
        // Only the swap happens under the lock. A callback on the old thread may be waiting for
        // this mutex in Current, and joining that thread while holding it would never end.
        old = std::exchange(processNetwork, fresh);
    }
    old.reset();  // joins the old thread outside the process lock
    return *fresh;
}

AdSettings AdNetwork::GetSettings() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->settings;
}

void AdNetwork::SetSettings(const AdSettings& settings) {
    std::lock_guard lock(impl_->mutex);
    // Compared before the settings are overwritten, or the seeds would always look equal.
    bool reseed = settings.seed != impl_->settings.seed;
    // Loads and countdowns already in the queue keep the due times they were given.
    impl_->settings = Sanitized(settings);
    if (reseed) impl_->random = impl_->settings.seed;
}

void AdNetwork::QueueLoadOutcome(LoadOutcome outcome) {
    std::lock_guard lock(impl_->mutex);
    impl_->staged.push_back(outcome);
}

std::vector<LoadRecord> AdNetwork::LoadHistory() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->loads;
}

bool AdNetwork::IsInitialized() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->initialized;
}

void AdNetwork::AdvanceTo(double seconds) {
    std::shared_ptr<Impl> keep = impl_;  // a callback may release this network
    Impl& s = *keep;
    std::unique_lock lock(s.mutex);
    if (s.threaded ? std::this_thread::get_id() == s.threadId : s.delivering)
        return;  // waiting on ourselves would never end
    if (!std::isnan(seconds)) s.target = std::max(s.target, seconds);
    // Nothing falls due by then: the clock moves on here, as the network thread would move it,
    // and the frame does not wait on a thread that has nothing to do.
    if (s.requested == s.finished && (s.queue.empty() || s.queue.front().due > s.target)) {
        s.now = std::max(s.now, s.target);
        return;
    }
    if (!s.threaded) {
        s.delivering = true;
        DeliverDue(s, lock);
        s.delivering = false;
        return;
    }
    // If seven passes are done, this one is number 8, and the wait below lasts until finished is
    // at least 8. The wait releases the mutex, which lets the thread deliver.
    uint64_t pass = ++s.requested;
    s.wake.notify_one();
    s.delivered.wait(lock, [&] { return s.stop || s.finished >= pass; });
}

double AdNetwork::Now() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->now;
}

bool AdNetwork::IsNetworkThread() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->threaded ? std::this_thread::get_id() == impl_->threadId : impl_->delivering;
}

AdOverlay AdNetwork::Overlay() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->Snapshot();
}

bool AdNetwork::IsShowing() const {
    // Each of these getters takes its own snapshot, so use one Overlay() call when several values
    // must agree.
    return Overlay().showing;
}

double AdNetwork::SecondsLeft() const {
    return Overlay().secondsLeft;
}

bool AdNetwork::IsCloseAvailable() const {
    return Overlay().closeAvailable;
}

namespace {
std::function<void(bool close)>& PressObserver() {
    // Belongs to the process rather than to a network, so it survives Reset.
    static std::function<void(bool close)> observer;
    return observer;
}
}  // namespace

void AdNetwork::SetPressObserver(std::function<void(bool close)> observer) {
    PressObserver() = std::move(observer);
}

bool AdNetwork::PressClose() {
    // Runs before the lock is taken, so the observer can query the network, and it hears refused
    // presses too.
    if (PressObserver()) PressObserver()(true);
    std::lock_guard lock(impl_->mutex);
    if (!impl_->showing || !impl_->closeAvailable) return false;
    // The overlay is free at once, but the closed handlers run only when the queue is next
    // delivered.
    impl_->CloseOverlay();
    return true;
}

bool AdNetwork::PressAd() {
    if (PressObserver()) PressObserver()(false);
    std::lock_guard lock(impl_->mutex);
    if (!impl_->showing) return false;
    impl_->ScheduleEvent(impl_->showing, &AdState::clicked);
    return true;
}

void AdNetwork::Initialize(std::function<void(InitializationStatus)> onInitialized) {
    std::lock_guard lock(impl_->mutex);
    impl_->initialized = true;
    if (!onInitialized) return;
    // Queued at the current time instead of being called here, so the callback arrives like any
    // other delivery.
    impl_->Schedule(impl_->now, [done = std::move(onInitialized)] {
        done(InitializationStatus{true, "Simulated ads network ready; serving test ads."});
    });
}

void AdNetwork::StartLoad(const std::shared_ptr<AdState>& ad, const AdRequest& request,
                          std::function<void(bool withAd, std::optional<AdError> error)> complete) {
    Impl& s = *impl_;
    std::lock_guard lock(s.mutex);
    s.initialized = true;  // as a real service does on first use
    if (s.loads.size() >= kLoadsKept) s.loads.erase(s.loads.begin());
    s.loads.push_back(LoadRecord{ad->format, ad->adUnitId, request.keywords, s.now});

    // Two draws per load whatever decides it, so staging an outcome or an odd unit id does not
    // shift the sequence for the loads after it.
    double errorRoll = NextUniform(s.random);
    double fillRoll = NextUniform(s.random);
    std::optional<AdError> error;
    bool withAd = false;
    // A staged outcome comes first, then the empty unit id, then the dice. With errorRate 0.1 and
    // fillRate 0.8, 10% of loads fail with an error, 72% (0.9 x 0.8) fill and 18% get no fill.
    if (!s.staged.empty()) {
        LoadOutcome outcome = s.staged.front();
        s.staged.pop_front();
        // Nothing matches none of these tests, so the load ends as Failed with no error to report.
        withAd = outcome == LoadOutcome::Fill || outcome == LoadOutcome::AdAndError;
        if (outcome == LoadOutcome::NoFill) error = AdError(LoadErrorCode::NoFill, "No fill.");
        if (outcome == LoadOutcome::Error || outcome == LoadOutcome::AdAndError)
            error = AdError(LoadErrorCode::InternalError, "Internal error.");
    } else if (ad->adUnitId.empty()) {
        error = AdError(LoadErrorCode::InvalidRequest, "Invalid request: the ad unit id is empty.");
    } else if (errorRoll < s.settings.errorRate) {
        error = AdError(LoadErrorCode::InternalError, "Internal error.");
    } else if (fillRoll < s.settings.fillRate) {
        withAd = true;
    } else {
        error = AdError(LoadErrorCode::NoFill, "No fill.");
    }

    ResponseInfo info;
    if (withAd) {
        char id[32];
        // Only loads that bring an ad use up a number: the third one gets "sim-000003".
        std::snprintf(id, sizeof id, "sim-%06llu", static_cast<unsigned long long>(++s.responses));
        info.responseId = id;
        info.adUnitId = ad->adUnitId;
        info.format = ad->format;
        info.loadLatency = s.settings.loadLatency;
    }

    // The closure refers to Impl by plain reference: whoever runs the queue holds a shared_ptr to
    // it, and a shared_ptr stored in Impl's own queue would keep it alive in a cycle.
    s.Schedule(s.now + s.settings.loadLatency,
               [&s, ad, withAd, error = std::move(error), info = std::move(info),
                complete = std::move(complete)]() mutable {
                   {
                       std::lock_guard guard(s.mutex);
                       if (ad->status != AdStatus::Loading) return;  // destroyed meanwhile
                       // Set before complete runs, so the ad can already be shown from inside that
                       // callback.
                       ad->status = withAd ? AdStatus::Loaded : AdStatus::Failed;
                       if (withAd) ad->responseInfo = std::move(info);
                   }
                   if (complete) complete(withAd, std::move(error));
               });
}

void AdNetwork::Show(const std::shared_ptr<AdState>& ad, std::function<void(Reward)> onReward) {
    Impl& s = *impl_;
    std::unique_lock lock(s.mutex);
    if (ad->status == AdStatus::Destroyed) return;  // nobody listens any more
    if (ad->status == AdStatus::Shown) {
        // Refusals arrive as queued events too, so the caller never gets a failure from within
        // Show itself.
        s.ScheduleFailed(ad, AdError(ShowErrorCode::AdReused, "The ad has already been shown."));
    } else if (ad->status != AdStatus::Loaded) {
        s.ScheduleFailed(ad, AdError(ShowErrorCode::AdNotReady, "The ad is not ready."));
    } else if (s.showing) {
        s.ScheduleFailed(ad, AdError(ShowErrorCode::AdAlreadyShowing, "Another ad is already showing."));
    } else {
        // Permanent: closing the overlay does not make the ad Loaded again, so a second show is
        // refused as reused.
        ad->status = AdStatus::Shown;
        ad->onReward = std::move(onReward);
        s.showing = ad;
        uint64_t token = ++s.showToken;
        s.countdownEnd = s.now + s.settings.adLength;
        s.closeAvailable = false;
        s.ScheduleEvent(ad, &AdState::fullScreenOpened);
        s.ScheduleEvent(ad, &AdState::impressionRecorded);
        s.ScheduleEvent(ad, &AdState::paid, AdValue{s.settings.paidValue, s.settings.currencyCode});
        // Scheduled last, so even with an adLength of 0 the opened, impression and paid events
        // come before the reward.
        s.Schedule(s.countdownEnd, [&s, ad, token] { s.FinishCountdown(ad, token); });
        return;
    }
    // A refused show keeps the reward callback out of the ad; release it without the lock.
    lock.unlock();
    onReward = nullptr;
}

bool AdNetwork::CanShow(const AdState& ad) const {
    std::lock_guard lock(impl_->mutex);
    // Looks only at the ad itself; Show can still refuse it while another ad is on the overlay.
    return ad.status == AdStatus::Loaded;
}

void AdNetwork::Destroy(AdState& ad) {
    // Handlers may hold the last reference to anything; they are released after the lock.
    AdState released;
    std::shared_ptr<AdState> offScreen;
    {
        std::lock_guard lock(impl_->mutex);
        if (ad.status == AdStatus::Destroyed) return;
        ad.status = AdStatus::Destroyed;
        ad.responseInfo.reset();
        // Swapping with empty members leaves the ad without handlers while the old ones live on in
        // released until the function returns.
        std::swap(released.onReward, ad.onReward);
        std::swap(released.paid, ad.paid);
        std::swap(released.impressionRecorded, ad.impressionRecorded);
        std::swap(released.clicked, ad.clicked);
        std::swap(released.fullScreenOpened, ad.fullScreenOpened);
        std::swap(released.fullScreenClosed, ad.fullScreenClosed);
        std::swap(released.fullScreenFailed, ad.fullScreenFailed);
        if (impl_->showing.get() == &ad) {
            // Leaves the overlay without a closed event, as a destroyed ad has no handlers to hear
            // it. The reference moves out so that the ad, if this was its last one, is freed after
            // the lock.
            offScreen = std::move(impl_->showing);
            impl_->closeAvailable = false;
        }
    }
}

std::optional<ResponseInfo> AdNetwork::ResponseInfoOf(const AdState& ad) const {
    std::lock_guard lock(impl_->mutex);
    // Empty until a load has delivered an ad, and again after Destroy.
    return ad.responseInfo;
}

void AdNetwork::AddHandler(AdState& ad, const std::function<void(AdState&)>& add) {
    std::lock_guard lock(impl_->mutex);
    // The add function runs under the mutex, so it must not call the network; for a destroyed ad
    // it is not called and the handler is dropped.
    if (ad.status != AdStatus::Destroyed) add(ad);
}

void AdNetwork::SetVerification(AdState& ad, ServerSideVerificationOptions options) {
    std::lock_guard lock(impl_->mutex);
    ad.verification = std::move(options);
}

ServerSideVerificationOptions AdNetwork::VerificationOf(const AdState& ad) const {
    std::lock_guard lock(impl_->mutex);
    return ad.verification;
}

}  // namespace eng::ads
