/*
 * Joins an error's code, message and domain into one brace-enclosed line.
 */
#include "engine/ads/ad_error.h"

namespace eng::ads {

std::string AdError::ToString() const {
    return "{ \"Code\": " + std::to_string(code) + ", \"Message\": \"" + message + "\", \"Domain\": \"" +
           domain + "\" }";
}

}  // namespace eng::ads
