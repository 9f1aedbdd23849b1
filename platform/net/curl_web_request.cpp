/*
 * Sends one web request from a worker thread and passes the answer back through a block shared
 * with the caller. Send starts the thread, Perform drives the transfer there and publishes the
 * result, and IsDone and Result read it under the same lock. The destructor raises the abandoned
 * flag in that block and then waits for the thread to end.
 */
#include "platform/net/curl_web_request.h"

#include <functional>
#include <utility>

#include "platform/net/curl_library.h"

namespace platform {

using eng::net::WebOutcome;
using eng::net::WebResult;

namespace {

// How often a running transfer looks whether it has been released.
constexpr int kPollMs = 50;

}  // namespace

CurlWebRequest::CurlWebRequest(std::string url, std::string method, bool waitForResult)
    : url_(std::move(url)), method_(std::move(method)), waitForResult_(waitForResult) {}

// The inner braces release the lock before the join. Perform needs that lock to read the flag and
// to publish, so joining while holding it would deadlock.
CurlWebRequest::~CurlWebRequest() {
    {
        std::lock_guard hold(shared_->lock);
        shared_->abandoned = true;
    }
    // The transfer sees the flag within a fraction of a second (or at its time-out).
    if (thread_.joinable()) thread_.join();
}

// The thread stays joinable until the destructor joins it, so once one has started, further calls
// do nothing, even after the answer is in.
void CurlWebRequest::Send() {
    if (thread_.joinable()) return;
    // libcurl loads (and starts) here, on the main thread, the first time a request is sent.
    const CurlLibrary* curl = CurlLibrary::Load();
    if (!curl) {
        std::lock_guard hold(shared_->lock);
        shared_->result.outcome = WebOutcome::Refused;
        shared_->result.error = "the web client could not start: " + CurlLibrary::LoadError();
        shared_->finished = true;
        return;
    }
    thread_ = std::thread(Perform, std::cref(*curl), url_, method_, shared_);
}

bool CurlWebRequest::IsDone() {
    std::unique_lock hold(shared_->lock);
    // Without the joinable test, a call before Send would wait for ever, as no thread would set
    // finished. The wait gives up the lock while it sleeps, which lets Perform publish.
    if (waitForResult_ && thread_.joinable()) shared_->done.wait(hold, [&] { return shared_->finished; });
    return shared_->finished;
}

WebResult CurlWebRequest::Result() {
    std::lock_guard hold(shared_->lock);
    return shared_->result;
}

void CurlWebRequest::Perform(const CurlLibrary& lib, std::string url, std::string method,
                             std::shared_ptr<Shared> shared) {
    WebResult result;
    bool abandoned = false;
    CURL* curl = lib.easyInit();
    if (!curl) {
        result.outcome = WebOutcome::Refused;
        result.error = "the web client could not start";
    } else {
        char error[CURL_ERROR_SIZE] = {};
        lib.easySetopt(curl, CURLOPT_URL, url.c_str());
        lib.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        lib.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        // NOBODY makes libcurl expect no body; naming HEAD as a custom request would change only
        // the word sent, and libcurl would still wait for a body.
        if (method == "HEAD")
            lib.easySetopt(curl, CURLOPT_NOBODY, 1L);
        else
            lib.easySetopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
        lib.easySetopt(curl, CURLOPT_TIMEOUT_MS, kTimeoutMs);
        // Keeps libcurl from using signals for its time-outs, which is not sound in a program with
        // several threads.
        lib.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
        lib.easySetopt(curl, CURLOPT_USERAGENT, "Trilane");
        lib.easySetopt(curl, CURLOPT_ERRORBUFFER, error);
        // Driven step by step, so a released request stops within a poll instead of at its time-out.
        CURLM* multi = lib.multiInit();
        lib.multiAddHandle(multi, curl);
        int running = 1;
        CURLcode code = CURLE_OK;
        while (running) {
            if (lib.multiPerform(multi, &running) != CURLM_OK) break;
            if (!running) break;
            {
                // Held just for the read, not through the poll, so the caller's thread is not kept
                // waiting for the lock.
                std::lock_guard hold(shared->lock);
                abandoned = shared->abandoned;
            }
            if (abandoned) break;
            lib.multiPoll(multi, nullptr, 0, kPollMs, nullptr);
        }
        int left = 0;
        while (CURLMsg* msg = lib.multiInfoRead(multi, &left))
            if (msg->msg == CURLMSG_DONE) code = msg->data.result;
        // Tested first: an abandoned transfer has no result message, so code is still CURLE_OK and
        // would pass for an answer.
        if (abandoned) {
            result.outcome = WebOutcome::Refused;
            result.error = "abandoned";
        } else if (code == CURLE_OK) {
            // An HTTP error status is an answer too: a 404 lands here, and so does a 302, since
            // redirects are not followed.
            result.outcome = WebOutcome::Answered;
            lib.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &result.httpStatus);
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            result.outcome = WebOutcome::TimedOut;
        } else {
            result.outcome = WebOutcome::Refused;
            result.error = error[0] ? error : lib.easyStrerror(code);
        }
        lib.multiRemoveHandle(multi, curl);
        lib.multiCleanup(multi);
        lib.easyCleanup(curl);
    }
    // The result and finished change under one lock, so a caller that sees finished also sees the
    // whole result.
    std::lock_guard hold(shared->lock);
    shared->result = std::move(result);
    shared->finished = true;
    shared->done.notify_all();
}

}  // namespace platform
