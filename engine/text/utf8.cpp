/*
 * Walks text one UTF-8 sequence at a time and checks, escapes or clips it. SequenceLength makes
 * the decision for the whole file: the other functions step by the length it returns and treat 0
 * as one bad byte. Printable runs on the result of Escaped, so it only has control bytes left to
 * replace.
 */
#include "engine/text/utf8.h"

#include <algorithm>

namespace eng {

std::size_t Utf8::SequenceLength(std::string_view s) {
    if (s.empty()) return 0;
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char b0 = byte(0);
    if (b0 < 0x80) return 1;
    std::size_t n = 0;
    unsigned char lo = 0x80, hi = 0xbf;  // the allowed range of the second byte
    // c0 and c1 could only begin overlong forms of ASCII, so the two-byte leads start at c2.
    if (b0 >= 0xc2 && b0 <= 0xdf) {
        n = 2;
    } else if (b0 >= 0xe0 && b0 <= 0xef) {
        n = 3;
        if (b0 == 0xe0) lo = 0xa0;  // overlong
        if (b0 == 0xed) hi = 0x9f;  // surrogates
    } else if (b0 >= 0xf0 && b0 <= 0xf4) {
        n = 4;
        if (b0 == 0xf0) lo = 0x90;  // overlong
        if (b0 == 0xf4) hi = 0x8f;  // above U+10FFFF
    } else {
        return 0;
    }
    // This must come before the reads below, which index up to n - 1.
    if (s.size() < n) return 0;
    if (byte(1) < lo || byte(1) > hi) return 0;
    for (std::size_t i = 2; i < n; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
    return n;
}

bool Utf8::IsValid(std::string_view s) {
    while (!s.empty()) {
        std::size_t n = SequenceLength(s);
        if (n == 0) return false;
        s.remove_prefix(n);
    }
    return true;
}

std::string Utf8::Escaped(std::string_view s) {
    if (IsValid(s)) return std::string(s);
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(s.size() + 16);
    while (!s.empty()) {
        std::size_t n = SequenceLength(s);
        if (n == 0) {
            unsigned char c = static_cast<unsigned char>(s[0]);
            out += "\\x";
            out += kDigits[c >> 4];
            out += kDigits[c & 15];
            // Only the bad byte is passed over, and the next one is judged afresh: the bytes e2 82
            // 41 become "\xe2\x82A".
            n = 1;
        } else {
            out.append(s.data(), n);
        }
        s.remove_prefix(n);
    }
    return out;
}

std::string Utf8::Printable(std::string_view s) {
    std::string valid = Escaped(s);
    // Bytes from 0x80 up are not controls here: after Escaped they belong to valid sequences and
    // must pass unchanged.
    auto isControl = [](unsigned char c) { return (c < 0x20 && c != '\n' && c != '\t') || c == 0x7f; };
    if (std::none_of(valid.begin(), valid.end(),
                     [&](char c) { return isControl(static_cast<unsigned char>(c)); }))
        return valid;
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(valid.size() + 16);
    for (char ch : valid) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (isControl(c)) {
            out += "\\x";
            out += kDigits[c >> 4];
            out += kDigits[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

std::string_view Utf8::ClipAtBoundary(std::string_view s, std::size_t maxBytes) {
    if (s.size() <= maxBytes) return s;
    std::size_t end = 0;
    // end only ever rests between sequences. With an "a" followed by a two-byte letter and
    // maxBytes 2, the letter would end at 3, so the result is "a".
    while (end < maxBytes) {
        std::size_t n = SequenceLength(s.substr(end));
        if (n == 0) n = 1;  // an invalid byte stands alone
        if (end + n > maxBytes) break;
        end += n;
    }
    return s.substr(0, end);
}

}  // namespace eng
