// One rule for every address: what a link may open and what a web request may ask agree.
#include <gtest/gtest.h>

#include <string>

#include "engine/net/network.h"
#include "engine/system/url_opener.h"

namespace eng {
namespace {

// Both functions run over one table, so a rule changed in just one of them fails here.
// IsWebAddress answers only yes or no, so the reason is checked through IsOpenableUrl.
TEST(OneUrlRule, LinksAndRequestsAcceptTheSameAddresses) {
    struct Case {
        std::string url;
        bool ok;
        const char* why;  // for the ones refused
    };
    // The host is what remains once the user and the port are taken off: "user@:80" leaves
    // nothing, and neither do empty brackets. The port "8o" ends in a letter.
    const Case cases[] = {
        {"https://example.org/path?q=1#top", true, ""},
        {"http://127.0.0.1:8080/", true, ""},
        {"HTTPS://Example.org", true, ""},  // the scheme is case-insensitive
        {"http://user@host.org/", true, ""},
        {"http://[::1]:80/", true, ""},
        {"http://@", false, "the link names no host"},
        {"http://:80", false, "the link names no host"},
        {"http://user@:80/", false, "the link names no host"},
        {"http:///path", false, "the link names no host"},
        {"https://", false, "the link names no host"},
        {"http://[]/", false, "the link names no host"},
        {"http://host:8o/", false, "the link's port is not a number"},
        {"http://host/\"quoted\"", false, "the link holds a quote, an angle bracket or a backslash"},
        {"http://h\xc3\xa9.org/", false, "the link holds a space, a control or a non-ASCII character"},
        {"http://host/a b", false, "the link holds a space, a control or a non-ASCII character"},
        {"ftp://host/", false, "only http: and https: links are opened"},
        {"http:host", false, "not an absolute link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Fresh for each case, so a reason left from the row before cannot be taken for this
        // one's. An accepted address must leave it empty.
        std::string why;
        EXPECT_EQ(IsOpenableUrl(c.url, &why), c.ok);
        EXPECT_EQ(why, c.ok ? "" : c.why);
        EXPECT_EQ(net::IsWebAddress(c.url), c.ok);
    }
}

}  // namespace
}  // namespace eng
