#pragma once
// Float and double to and from text, with the same bits and characters on every platform.
//
// The shortest text that reads back as the same value, in the form std::to_chars(first, last, v)
// gives it ("5", "7.5", "1e+20", "-0", "inf", "nan"), and the reading of std::from_chars with
// chars_format::general. Built on the C library's correctly rounded printf and strtod, which
// every toolchain we ship has, instead of <charconv>'s floating-point forms, which some lack.
#include <charconv>
#include <string>

namespace eng {

// Writes into [first, last); ec is value_too_large when it does not fit (nothing useful written).
std::to_chars_result ToChars(char* first, char* last, float v);
std::to_chars_result ToChars(char* first, char* last, double v);

// Reads the longest number at first: an optional '-', then digits with an optional point and
// exponent, or "inf", "infinity", "nan", "nan(...)" in any case. No '+', no spaces, no hex.
// invalid_argument when there is no number (ptr == first); result_out_of_range when the number
// is too large or too small for the type (ptr past it, out untouched).
std::from_chars_result FromChars(const char* first, const char* last, float& out);
std::from_chars_result FromChars(const char* first, const char* last, double& out);

// The same as strings, for callers that do not keep a buffer.
std::string FloatText(float v);
std::string FloatText(double v);

}  // namespace eng
