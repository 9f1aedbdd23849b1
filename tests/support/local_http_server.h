#pragma once
// A web server on 127.0.0.1 for the network tests, on a free port the system picks: it answers
// every request, or accepts connections and never answers, or (Refusing) holds a port that
// nothing listens on.
#include <atomic>
#include <string>
#include <thread>

namespace testsupport {

class LocalHttpServer {
public:
    enum class Mode { Answering, Silent, Refusing };

    explicit LocalHttpServer(Mode mode);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // "http://127.0.0.1:PORT/"
    std::string Url() const;
    int port() const { return port_; }
    // Requests read so far (Answering and Silent), e.g. to check the method.
    int Requests() const { return requests_; }
    std::string FirstRequestLine() const;

private:
    void Serve();

    Mode mode_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    mutable std::atomic<bool> lineReady_{false};
    std::string lastLine_;
    std::thread thread_;
};

}  // namespace testsupport
