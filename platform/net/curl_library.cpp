/*
 * Loads libcurl at run time and fills a table of function pointers that stands in for linking
 * against it. The first Load opens the library, looks up each function and starts libcurl, and
 * publishes the table only if all of that worked. The outcome, good or bad, is kept for later
 * calls, and Error() holds the reason for a failure.
 */
#include "platform/net/curl_library.h"

#include <dlfcn.h>

#include <mutex>

namespace platform {

namespace {

std::string& Error() {
    static std::string error;
    return error;
}

// Casts the looked-up address to the field's own type, which the header takes from curl's
// declarations, so signatures cannot drift apart.
template <typename Fn>
bool Resolve(void* handle, const char* name, Fn& fn) {
    fn = reinterpret_cast<Fn>(dlsym(handle, name));
    if (!fn) Error() = std::string(CurlLibrary::kSoname) + " has no " + name;
    return fn != nullptr;
}

}  // namespace

const CurlLibrary* CurlLibrary::Load() {
    static std::once_flag once;
    static CurlLibrary* loaded = nullptr;
    // Runs once even after a failure: later calls return nullptr again without a new attempt.
    std::call_once(once, [] {
        // Kept for the life of the program: transfers may still be running on their threads.
        void* handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            Error() = why ? why : std::string(kSoname) + " could not be loaded";
            return;
        }
        static CurlLibrary lib;
        // The && chain stops at the first missing function, so the error names that one.
        const bool all = Resolve(handle, "curl_global_init", lib.globalInit) &&
                         Resolve(handle, "curl_easy_init", lib.easyInit) &&
                         Resolve(handle, "curl_easy_setopt", lib.easySetopt) &&
                         Resolve(handle, "curl_easy_getinfo", lib.easyGetinfo) &&
                         Resolve(handle, "curl_easy_strerror", lib.easyStrerror) &&
                         Resolve(handle, "curl_easy_cleanup", lib.easyCleanup) &&
                         Resolve(handle, "curl_multi_init", lib.multiInit) &&
                         Resolve(handle, "curl_multi_add_handle", lib.multiAddHandle) &&
                         Resolve(handle, "curl_multi_perform", lib.multiPerform) &&
                         Resolve(handle, "curl_multi_poll", lib.multiPoll) &&
                         Resolve(handle, "curl_multi_info_read", lib.multiInfoRead) &&
                         Resolve(handle, "curl_multi_remove_handle", lib.multiRemoveHandle) &&
                         Resolve(handle, "curl_multi_cleanup", lib.multiCleanup);
        if (!all) return;
        if (lib.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            Error() = "curl_global_init failed";
            return;
        }
        // Set last, so a half-filled table or a libcurl that did not start is not handed out.
        loaded = &lib;
    });
    return loaded;
}

const std::string& CurlLibrary::LoadError() {
    return Error();
}

}  // namespace platform
