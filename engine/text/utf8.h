#pragma once
// UTF-8 checks for text that leaves the game (the log, the JSON dump): bytes that are not valid
// UTF-8 are written as \xHH so that readers which insist on UTF-8 still accept the text.
#include <string>
#include <string_view>

namespace eng {

struct Utf8 {
    // Length of the valid UTF-8 sequence at s[0] (1 to 4), or 0 if the byte there starts none:
    // a stray continuation byte, an overlong form, a surrogate, a code point above U+10FFFF, or
    // a sequence cut short.
    static std::size_t SequenceLength(std::string_view s);
    static bool IsValid(std::string_view s);
    // s unchanged where it is valid; every byte of an invalid sequence becomes "\xHH".
    static std::string Escaped(std::string_view s);
    // For a terminal: Escaped, and control bytes but the line end and the tab (a NUL, an
    // escape sequence) as "\xHH" too, so a quoted line shows whole and changes no settings.
    static std::string Printable(std::string_view s);
    // The longest prefix of at most maxBytes that does not cut a valid sequence in two.
    static std::string_view ClipAtBoundary(std::string_view s, std::size_t maxBytes);
};

}  // namespace eng
