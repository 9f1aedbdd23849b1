#pragma once
// Numbers as the game shows them.
#include <string>

namespace eng {

// Nearest whole number, ties to the even neighbour (2.5 -> 2, 3.5 -> 4).
int RoundHalfEven(double v);
// The "0" format: nearest whole number, ties away from zero (2.5 -> "3", -2.5 -> "-3").
std::string FormatF0(double v);
// The shortest general format that reads back the same float ("5", "7.5", "0.1").
std::string FormatGeneral(float v);

}  // namespace eng
