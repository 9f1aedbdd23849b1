#pragma once
// One web request as the platform runs it: sent once, completed on its own, released by
// destroying it (a request still running is abandoned then).
#include <string>

namespace eng::net {

enum class WebOutcome {
    InProgress,
    Answered,  // the server replied, whatever its status code
    Refused,   // no reply: refused, no route, no such host, a TLS failure...
    TimedOut,  // no reply within the request's time-out
};

struct WebResult {
    WebOutcome outcome = WebOutcome::InProgress;
    long httpStatus = 0;  // Answered only
    std::string error;    // Refused: why, in the client's words
};

class WebRequest {
public:
    virtual ~WebRequest() = default;
    // Starts the request; it runs off the main thread.
    virtual void Send() = 0;
    // True once the result is in.
    virtual bool IsDone() = 0;
    // InProgress until IsDone.
    virtual WebResult Result() = 0;
};

}  // namespace eng::net
