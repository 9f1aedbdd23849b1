#include "platform/net/curl_web_request.h"

#include <curl/curl.h>

#include <utility>

namespace platform {

using eng::net::WebOutcome;
using eng::net::WebResult;

namespace {

// How often a running transfer looks whether it has been released.
constexpr int kPollMs = 50;

}  // namespace

CurlWebRequest::CurlWebRequest(std::string url, std::string method, bool waitForResult)
    : url_(std::move(url)), method_(std::move(method)), waitForResult_(waitForResult) {}

CurlWebRequest::~CurlWebRequest() {
    {
        std::lock_guard hold(shared_->lock);
        shared_->abandoned = true;
    }
    // The transfer sees the flag within a fraction of a second (or at its time-out).
    if (thread_.joinable()) thread_.join();
}

void CurlWebRequest::Send() {
    if (thread_.joinable()) return;
    thread_ = std::thread(Perform, url_, method_, shared_);
}

bool CurlWebRequest::IsDone() {
    std::unique_lock hold(shared_->lock);
    if (waitForResult_ && thread_.joinable()) shared_->done.wait(hold, [&] { return shared_->finished; });
    return shared_->finished;
}

WebResult CurlWebRequest::Result() {
    std::lock_guard hold(shared_->lock);
    return shared_->result;
}

void CurlWebRequest::Perform(std::string url, std::string method, std::shared_ptr<Shared> shared) {
    WebResult result;
    bool abandoned = false;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.outcome = WebOutcome::Refused;
        result.error = "the web client could not start";
    } else {
        char error[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        if (method == "HEAD")
            curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
        else
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, kTimeoutMs);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_USERAGENT, "Trilane");
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
        // Driven step by step, so a released request stops within a poll instead of at its time-out.
        CURLM* multi = curl_multi_init();
        curl_multi_add_handle(multi, curl);
        int running = 1;
        CURLcode code = CURLE_OK;
        while (running) {
            if (curl_multi_perform(multi, &running) != CURLM_OK) break;
            if (!running) break;
            {
                std::lock_guard hold(shared->lock);
                abandoned = shared->abandoned;
            }
            if (abandoned) break;
            curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
        }
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left))
            if (msg->msg == CURLMSG_DONE) code = msg->data.result;
        if (abandoned) {
            result.outcome = WebOutcome::Refused;
            result.error = "abandoned";
        } else if (code == CURLE_OK) {
            result.outcome = WebOutcome::Answered;
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.httpStatus);
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            result.outcome = WebOutcome::TimedOut;
        } else {
            result.outcome = WebOutcome::Refused;
            result.error = error[0] ? error : curl_easy_strerror(code);
        }
        curl_multi_remove_handle(multi, curl);
        curl_multi_cleanup(multi);
        curl_easy_cleanup(curl);
    }
    std::lock_guard hold(shared->lock);
    shared->result = std::move(result);
    shared->finished = true;
    shared->done.notify_all();
}

}  // namespace platform
