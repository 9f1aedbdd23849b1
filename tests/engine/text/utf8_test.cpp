/*
 * Checks UTF-8 handling from both sides: a table pairs raw bytes with their escaped form, and
 * clipping is tried at limits inside, at and beyond a character's end.
 */
#include "engine/text/utf8.h"

#include <string>

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(Utf8, ValidTextPassesAndEveryInvalidByteIsEscaped) {
    struct Case {
        const char* name;
        std::string in;
        std::string escaped;
    } cases[] = {
        {"ASCII", "plain text", "plain text"},
        {"two to four bytes", "é ✓ 𝄞", "é ✓ 𝄞"},
        {"a stray continuation byte", "a\x80z", "a\\x80z"},
        {"a lone lead byte", "\xff\xfe", "\\xff\\xfe"},
        {"cut short at the end", "ok \xe2\x9c", "ok \\xe2\\x9c"},
        {"overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
        {"overlong three-byte", "\xe0\x80\xaf", "\\xe0\\x80\\xaf"},
        {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"above U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"valid after invalid", "\xff\xc3\xa9", "\\xffé"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Input counts as valid exactly when escaping leaves it unchanged, so the table needs no
        // separate flag.
        EXPECT_EQ(Utf8::IsValid(c.in), c.in == c.escaped);
        EXPECT_EQ(Utf8::Escaped(c.in), c.escaped);
        EXPECT_TRUE(Utf8::IsValid(Utf8::Escaped(c.in)));
    }
}

TEST(Utf8, ClippingNeverCutsACharacter) {
    EXPECT_EQ(Utf8::ClipAtBoundary("abc", 10), "abc");
    EXPECT_EQ(Utf8::ClipAtBoundary("ab✓", 3), "ab");  // ✓ is three bytes
    EXPECT_EQ(Utf8::ClipAtBoundary("ab✓", 5), "ab✓");
    // Invalid bytes do not join into a character, so the cut may fall between them and the limit
    // of 2 is used in full.
    EXPECT_EQ(Utf8::ClipAtBoundary("a\xff\xffz", 2), "a\xff");
}

}  // namespace
}  // namespace eng
