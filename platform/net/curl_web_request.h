#pragma once
// Private to platform/net/.
// A web request through libcurl (loaded when the first one is sent), run on a thread of its own: http and
// https only, no redirects, the peer's certificate checked, and a fixed time-out so a server that never
// answers cannot hold the caller for ever.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/net/web_request.h"

namespace platform {

class CurlLibrary;

class CurlWebRequest : public eng::net::WebRequest {
public:
    // ---- values at the top ----
    // Whole request, connection included. A phone on a poor network answers a HEAD well within
    // this; beyond it the check has learnt what it needs to know.
    static constexpr long kTimeoutMs = 4000;

    // waitForResult: IsDone blocks until the result is in (at most the time-out), so a run at a
    // fixed frame time sees it in the same frame whatever the real network took.
    CurlWebRequest(std::string url, std::string method, bool waitForResult);
    ~CurlWebRequest() override;

    void Send() override;
    bool IsDone() override;
    eng::net::WebResult Result() override;

private:
    struct Shared {
        std::mutex lock;
        std::condition_variable done;
        bool finished = false;
        bool abandoned = false;
        eng::net::WebResult result;
    };
    static void Perform(const CurlLibrary& lib, std::string url, std::string method,
                        std::shared_ptr<Shared> shared);

    std::string url_, method_;
    bool waitForResult_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::thread thread_;
};

}  // namespace platform
