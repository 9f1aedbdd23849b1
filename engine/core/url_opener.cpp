/*
 * Checks a link as plain text: scheme, slashes, host, then each character. The first failed check
 * supplies the reason, and why may be null.
 */
#include "engine/core/url_opener.h"

#include <cctype>

namespace eng {

bool IsOpenableUrl(const std::string& url, std::string* why) {
    auto fail = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    std::string scheme;
    // Without a colon the scheme stays empty and is refused below, so the later uses of colon have
    // a real position.
    const std::size_t colon = url.find(':');
    if (colon != std::string::npos)
        for (std::size_t i = 0; i < colon; ++i)
            scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
    if (scheme != "http" && scheme != "https") return fail("only http: and https: links are opened");
    if (url.compare(colon + 1, 2, "//") != 0) return fail("not an absolute link");
    const std::size_t host = colon + 3;
    // The length is tested first so that url[host] stays in range.
    if (host >= url.size() || url[host] == '/' || url[host] == '?' || url[host] == '#')
        return fail("the link names no host");
    for (unsigned char c : url) {
        if (c <= 0x20 || c >= 0x7f) return fail("the link holds a space, a control or a non-ASCII character");
        if (c == '"' || c == '\'' || c == '`' || c == '<' || c == '>' || c == '\\')
            return fail("the link holds a quote, an angle bracket or a backslash");
    }
    return true;
}

}  // namespace eng
