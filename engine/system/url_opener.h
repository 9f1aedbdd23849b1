#pragma once
// Opening a web page is the platform's: the game hands a link to the engine, which checks it and
// passes it on to the opener the platform installed.
#include <string>
#include <vector>

namespace eng {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Opens an already checked absolute http(s) URL; false with the reason when it could not.
    virtual bool Open(const std::string& url, std::string* error) = 0;
};

// Remembers what it was asked to open and opens nothing (tests, headless runs).
class RecordingUrlOpener : public UrlOpener {
public:
    std::vector<std::string> opened;
    bool Open(const std::string& url, std::string* error) override {
        opened.push_back(url);
        return true;
    }
};

// True for an absolute http: or https: URL with a host and only printable characters that need
// no quoting (no spaces, quotes, angle brackets, backslashes or control characters); otherwise
// false with the reason.
bool IsOpenableUrl(const std::string& url, std::string* why);

}  // namespace eng
