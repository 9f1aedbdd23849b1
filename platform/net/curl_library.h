#pragma once
// Private to platform/net/.
// libcurl, loaded the first time a web request is made: a game with no connectivity check set
// never maps libcurl and its TLS libraries, nor pays for their start-up.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <string>

namespace platform {

class CurlLibrary {
public:
    // ---- values at the top ----
    // The library's name as the dynamic loader knows it (the libcurl4 package's soname).
    static constexpr const char* kSoname = "libcurl.so.4";

    // The loaded library with curl_global_init done, or nullptr when it cannot be loaded (then
    // LoadError says why). Loads once; call it on the main thread, as curl_global_init asks.
    static const CurlLibrary* Load();
    static const std::string& LoadError();

    decltype(&::curl_global_init) globalInit = nullptr;
    decltype(&::curl_easy_init) easyInit = nullptr;
    decltype(&::curl_easy_setopt) easySetopt = nullptr;
    decltype(&::curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&::curl_easy_strerror) easyStrerror = nullptr;
    decltype(&::curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&::curl_multi_init) multiInit = nullptr;
    decltype(&::curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&::curl_multi_perform) multiPerform = nullptr;
    decltype(&::curl_multi_poll) multiPoll = nullptr;
    decltype(&::curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&::curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&::curl_multi_cleanup) multiCleanup = nullptr;

private:
    CurlLibrary() = default;
};

}  // namespace platform
