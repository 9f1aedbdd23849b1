#pragma once
// What an impression earned, as carried by the paid event.
#include <cstdint>
#include <string>

namespace eng::ads {

struct AdValue {
    int64_t value = 0;  // in millionths of the currency unit
    std::string currencyCode;
};

}  // namespace eng::ads
