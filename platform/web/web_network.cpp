/*
 * Joins the engine's network and its link opening to the browser. InstallWebNetwork hands the
 * engine a reachability test and a maker of requests. A FetchRequest starts a browser fetch and
 * keeps only its number; the answer arrives later in a JavaScript table, which IsDone and Result
 * poll by that number. Text coming back from JavaScript is a heap copy that passes through Take.
 */
#include "platform/web/web_network.h"

#include <emscripten.h>

#include <memory>

#include "engine/net/network.h"

namespace platform {

namespace {

// ---- values at the top ----
// The connectivity check gives up after this long, like the desktop's.
constexpr int kTimeoutMs = 4000;

// clang-format off
EM_JS(int, BrowserOnline, (), { return navigator.onLine ? 1 : 0; });

// Only the word's presence counts: "?offline" and "?offline=0" both give 1.
EM_JS(int, AskedOffline, (), {
    return new URLSearchParams(location.search).has("offline") ? 1 : 0;
});

EM_JS(char*, OwnOrigin, (), { return allocateUTF8(location.origin + "/"); });

// Requests live in a table by number; state 0 running, 1 answered, 2 refused, 3 timed out.
EM_JS(int, StartFetch, (const char* url, const char* method, int timeoutMs), {
    var table = Module.trilaneFetches || (Module.trilaneFetches = { next: 1 });
    var id = table.next++;
    var entry = table[id] = { state: 0, status: 0, error: "" };
    var ctl = new AbortController();
    var timer = setTimeout(function() { ctl.abort(); }, timeoutMs);
    fetch(UTF8ToString(url), { method: UTF8ToString(method), cache: "no-store", signal: ctl.signal })
        .then(function(r) { entry.state = 1; entry.status = r.status; })
        .catch(function(e) { entry.state = ctl.signal.aborted ? 3 : 2; entry.error = String(e); })
        .finally(function() { clearTimeout(timer); });
    return id;
});

// A number not in the table reads as refused, not running, so polling it ends.
EM_JS(int, FetchState, (int id), { var e = Module.trilaneFetches[id]; return e ? e.state : 2; });
EM_JS(int, FetchStatus, (int id), { var e = Module.trilaneFetches[id]; return e ? e.status : 0; });
EM_JS(char*, FetchError, (int id), {
    var e = Module.trilaneFetches[id];
    return allocateUTF8(e ? e.error : "no such request");
});
// Drops only the table's reference. The fetch's callbacks hold the entry itself, and numbers are
// not reused, so a late answer cannot land in another request.
EM_JS(void, ForgetFetch, (int id), { delete Module.trilaneFetches[id]; });

EM_JS(void, OpenTab, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
});
// clang-format on

std::string Take(char* s) {
    // allocateUTF8 returns malloc'ed memory that the caller owns, so the text is copied out before
    // the free.
    std::string out = s ? s : "";
    free(s);
    return out;
}

class FetchRequest : public eng::net::WebRequest {
public:
    FetchRequest(std::string url, std::string method) : url_(std::move(url)), method_(std::move(method)) {}
    ~FetchRequest() override {
        if (id_) ForgetFetch(id_);  // a request still running is abandoned: its answer goes nowhere
    }
    void Send() override {
        // Numbers start at 1, so 0 means not sent yet; a second Send does nothing.
        if (!id_) id_ = StartFetch(url_.c_str(), method_.c_str(), kTimeoutMs);
    }
    // Testing id_ first also keeps FetchState from reading the table before StartFetch has made
    // it.
    bool IsDone() override { return id_ && FetchState(id_) != 0; }
    eng::net::WebResult Result() override {
        eng::net::WebResult r;
        if (!IsDone()) return r;
        switch (FetchState(id_)) {
            case 1:
                // Any HTTP status is an answer: a 404 gives Answered with httpStatus 404, because
                // fetch rejects only when no response comes.
                r.outcome = eng::net::WebOutcome::Answered;
                r.httpStatus = FetchStatus(id_);
                break;
            case 3:
                r.outcome = eng::net::WebOutcome::TimedOut;
                break;
            default:
                r.outcome = eng::net::WebOutcome::Refused;
                r.error = Take(FetchError(id_));
        }
        return r;
    }

private:
    std::string url_, method_;
    int id_ = 0;
};

}  // namespace

bool PageAskedOffline() {
    return AskedOffline() != 0;
}

void InstallWebNetwork() {
    eng::net::NetworkPlatform web;
    web.reachability = [] {
        return BrowserOnline() ? eng::net::NetworkReachability::ReachableViaLocalAreaNetwork
                               : eng::net::NetworkReachability::NotReachable;
    };
    web.makeRequest = [](const std::string& url,
                         const std::string& method) -> std::unique_ptr<eng::net::WebRequest> {
        return std::make_unique<FetchRequest>(url, method);
    };
    eng::net::NetworkSettings settings;
    settings.offline = PageAskedOffline();
    // The page's own origin: a phone that reaches it reaches the network, and nothing leaves it.
    settings.connectivityUrl = Take(OwnOrigin());
    eng::net::Network::Install(std::move(web), settings);
}

bool WebUrlOpener::Open(const std::string& url, std::string* error) {
    std::string why;
    if (!eng::IsOpenableUrl(url, &why)) {
        if (error) *error = why;
        return false;
    }
    // OpenTab returns nothing, so true means the link was handed to the browser, not that a tab
    // appeared.
    OpenTab(url.c_str());
    return true;
}

}  // namespace platform
