/*
 * Answers HTTP requests on a loopback port from one background thread, one connection at a time.
 * The constructor binds the port and, except in Refusing mode, starts the thread; the destructor
 * stops it. The two sides share the atomics and lastLine_, which is written once, before
 * lineReady_ is set.
 */
#include "tests/support/local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

namespace testsupport {

namespace {

// How long the idle thread waits before it looks at stop_ again, so about the longest an idle
// server delays its destructor.
constexpr int kPollMs = 20;

// Only binds; listening is left to the caller, which Refusing mode depends on. Port 0 lets the
// system choose, and getsockname reads the choice back into port.
int ListenOnFreePort(int& port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
        throw std::runtime_error("bind failed");
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

}  // namespace

LocalHttpServer::LocalHttpServer(Mode mode) : mode_(mode) {
    listener_ = ListenOnFreePort(port_);
    if (mode_ == Mode::Refusing) {
        // Bound but never listening: a connection to it is refused, and no other test can take
        // the port while this one holds it.
        return;
    }
    listen(listener_, 8);
    thread_ = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    // The order matters: the thread polls listener_, so the socket is closed only after the join.
    // In Refusing mode there is no thread to join.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    close(listener_);
}

std::string LocalHttpServer::Url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

// Empty until the first request has been read. The flag is tested before lastLine_ is touched,
// since the server thread may still be writing it.
std::string LocalHttpServer::FirstRequestLine() const {
    return lineReady_ ? lastLine_ : std::string();
}

void LocalHttpServer::Serve() {
    std::vector<int> held;  // Silent: connections kept open without a word
    while (!stop_) {
        pollfd p{listener_, POLLIN, 0};
        if (poll(&p, 1, kPollMs) <= 0) continue;
        int client = accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        std::string request;
        char buf[1024];
        // Reads up to the blank line that ends the headers; a body is not waited for. A client
        // that closes or stays quiet for a second ends the loop too, and what it sent still counts
        // as a request.
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd c{client, POLLIN, 0};
            if (poll(&c, 1, 1000) <= 0) break;
            ssize_t n = read(client, buf, sizeof buf);
            if (n <= 0) break;
            request.append(buf, static_cast<std::size_t>(n));
        }
        if (!lineReady_) {
            lastLine_ = request.substr(0, request.find("\r\n"));
            lineReady_ = true;
        }
        // Counted after the line is published, so a test that sees Requests() at 1 can already
        // read FirstRequestLine().
        ++requests_;
        if (mode_ == Mode::Silent) {
            // Closing the socket would show the client an end of stream; held open, it leaves the
            // client waiting until the server stops.
            held.push_back(client);
            continue;
        }
        const std::string reply = "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n";
        ssize_t ignored = write(client, reply.data(), reply.size());
        (void)ignored;
        close(client);
    }
    for (int c : held) close(c);
}

}  // namespace testsupport
