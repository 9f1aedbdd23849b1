/*
 * Checks a link in stages, each relying on the one before: scheme, slashes, characters, then host
 * and port. The first failure fills in the reason, if the caller wants one, and ends the check.
 */
#include "engine/system/url_opener.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace eng {

bool IsOpenableUrl(const std::string& url, std::string* why) {
    auto fail = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    std::string scheme;
    const std::size_t colon = url.find(':');
    if (colon != std::string::npos)
        for (std::size_t i = 0; i < colon; ++i)
            scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
    // A link without a colon leaves scheme empty and stops here, so colon is a real position from
    // here on.
    if (scheme != "http" && scheme != "https") return fail("only http: and https: links are opened");
    if (url.compare(colon + 1, 2, "//") != 0) return fail("not an absolute link");
    // Unsigned, so that bytes from 0x80 up compare as large values rather than negative ones.
    for (unsigned char c : url) {
        if (c <= 0x20 || c >= 0x7f) return fail("the link holds a space, a control or a non-ASCII character");
        if (c == '"' || c == '\'' || c == '`' || c == '<' || c == '>' || c == '\\')
            return fail("the link holds a quote, an angle bracket or a backslash");
    }
    // The authority runs to the path, the query or the fragment: [user@]host[:port].
    const std::size_t start = colon + 3;
    // find_first_of gives npos, the largest value, when nothing follows the authority; min then
    // picks the link's end.
    const std::size_t end = std::min(url.find_first_of("/?#", start), url.size());
    std::string_view authority = std::string_view(url).substr(start, end - start);
    // Cuts at the last '@', so "a@b@c" leaves "c" as the host.
    if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host = authority, port;
    // A bracketed host holds colons of its own, so the port is looked for only after the ']'.
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return fail("the link names no host");
        host = authority.substr(0, close + 1);
        port = authority.substr(close + 1);
        if (!port.empty() && port[0] != ':') return fail("the link names no host");
    } else if (std::size_t c = authority.find(':'); c != std::string_view::npos) {
        host = authority.substr(0, c);
        port = authority.substr(c);
    }
    if (host.empty() || host == "[]") return fail("the link names no host");
    if (!port.empty()) {
        port.remove_prefix(1);
        for (char d : port)
            if (d < '0' || d > '9') return fail("the link's port is not a number");
    }
    return true;
}

}  // namespace eng
