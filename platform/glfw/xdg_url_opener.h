#pragma once
// Private to platform/glfw/.
// Opens links in the desktop's browser through xdg-open, started with an argument vector (the
// link is one argument, never read by a shell).
#include "engine/system/url_opener.h"

namespace platform {

class XdgUrlOpener : public eng::UrlOpener {
public:
    bool Open(const std::string& url, std::string* error) override;
};

}  // namespace platform
