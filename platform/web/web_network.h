#pragma once
// The page's network for the game: the browser's navigator.onLine as the reachability, the
// connectivity check as a HEAD request to the page's own origin (fetch), and `?offline` in the
// address for "not reachable" whatever the browser says. Links open in a new tab, http(s) only.
#include <string>

#include "engine/system/url_opener.h"

namespace platform {

void InstallWebNetwork();

// Opens a link in a new tab that cannot reach back to the game (no opener, no referrer); the
// engine has already checked it is an http(s) address, and this checks again.
class WebUrlOpener : public eng::UrlOpener {
public:
    bool Open(const std::string& url, std::string* error) override;
};
// The page's address has "offline" among its query words.
bool PageAskedOffline();

}  // namespace platform
