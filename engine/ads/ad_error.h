#pragma once
// Private to engine/.
// An error reported by the ads network: why a load or a show did not happen.
#include <string>

namespace eng::ads {

// Numbered as mobile ads services number them, so the log reads the way it would on a phone.
enum class LoadErrorCode : int { InternalError = 0, InvalidRequest = 1, NetworkError = 2, NoFill = 3 };
enum class ShowErrorCode : int { InternalError = 0, AdReused = 1, AdNotReady = 2, AdAlreadyShowing = 3 };

struct AdError {
    int code = 0;
    std::string message;
    std::string domain = "eng.ads";

    AdError() = default;
    AdError(LoadErrorCode c, std::string msg) : code(static_cast<int>(c)), message(std::move(msg)) {}
    AdError(ShowErrorCode c, std::string msg) : code(static_cast<int>(c)), message(std::move(msg)) {}

    int GetCode() const { return code; }
    const std::string& GetMessage() const { return message; }
    const std::string& GetDomain() const { return domain; }
    // The readable form the game logs, e.g. { "Code": 3, "Message": "No fill.", "Domain": "eng.ads" }.
    std::string ToString() const;
};

// A failed load carries the same fields as any other ad error.
using LoadAdError = AdError;

}  // namespace eng::ads
