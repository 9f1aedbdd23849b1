// The desktop's web client is loaded when the first request is sent, never before: a game with no
// connectivity check set carries neither libcurl nor its TLS libraries.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "engine/net/network.h"
#include "platform/net/curl_library.h"
#include "platform/net/desktop_network.h"
#include "tests/support/local_http_server.h"

namespace content {
namespace {

using eng::net::Network;
using eng::net::WebOutcome;
using testsupport::LocalHttpServer;

bool CurlLoaded() {
    void* handle = dlopen(platform::CurlLibrary::kSoname, RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

TEST(WebClientLoadingTest, LibcurlIsLoadedByTheFirstRequestSentAndThatRequestIsAnswered) {
    LocalHttpServer server(LocalHttpServer::Mode::Answering);
    platform::InstallDesktopNetwork({}, true);
    ASSERT_FALSE(CurlLoaded()) << "libcurl is in the process before any request";

    auto request = Network::CreateRequest(server.Url(), "HEAD");
    ASSERT_NE(request, nullptr);
    EXPECT_FALSE(CurlLoaded()) << "making a request (not yet sent) loaded libcurl";
    request->Send();
    ASSERT_TRUE(request->IsDone());
    EXPECT_TRUE(CurlLoaded());
    const auto result = request->Result();
    EXPECT_EQ(result.outcome, WebOutcome::Answered) << result.error;
    EXPECT_GT(result.httpStatus, 0);
    EXPECT_EQ(server.FirstRequestLine().rfind("HEAD ", 0), 0u) << server.FirstRequestLine();

    // A second request reuses the loaded library.
    auto again = Network::CreateRequest(server.Url(), "GET");
    again->Send();
    ASSERT_TRUE(again->IsDone());
    EXPECT_EQ(again->Result().outcome, WebOutcome::Answered) << again->Result().error;
    Network::Reset();
}

}  // namespace
}  // namespace content
