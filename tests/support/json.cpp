/*
 * Turns UTF-8 text into a tree of Json values by recursive descent. Json::Parse checks the
 * encoding, then gives the text to a JsonParser used once, whose Value calls itself for array
 * items and object members and writes straight into Json's private fields. All steps share the
 * cursor i_, and a failed step records its reason through Fail and returns false, so callers only
 * pass the false up. Lookups in the finished tree never throw for something missing, they give a
 * shared null.
 */
#include "tests/support/json.h"

#include <cstdlib>

#include "engine/text/utf8.h"

namespace testsupport {

namespace {
// A static, so the reference operator[] returns outlives the call and a chain like a["x"]["y"]
// keeps landing on null.
const Json& Null() {
    static const Json null;
    return null;
}
}  // namespace

class JsonParser {
public:
    explicit JsonParser(const std::string& text) : s_(text) {}

    std::optional<Json> Document(std::string* error) {
        Json v;
        bool ok = Value(v, 0);
        Space();
        // Only white space may follow the value: "1 2" stops here with the cursor at byte 2.
        if (ok && i_ != s_.size()) ok = Fail("text after the value");
        if (!ok) {
            if (error) *error = error_ + " at byte " + std::to_string(i_);
            return std::nullopt;
        }
        return v;
    }

private:
    // Keeps the first reason given; the false result lets a caller fail in one return statement.
    bool Fail(const std::string& why) {
        if (error_.empty()) error_ = why;
        return false;
    }
    void Space() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t')) ++i_;
    }
    // compare clips at the end of the text, so a cut-off "tru" simply differs. The cursor moves
    // only on a match, which leaves the error offset at the start of the word.
    bool Literal(const char* word) {
        std::string w(word);
        if (s_.compare(i_, w.size(), w) != 0) return Fail("unknown literal");
        i_ += w.size();
        return true;
    }

    bool Value(Json& v, int depth) {
        // Bounds the recursion, and with it the stack. The outermost value has depth 0, so 201
        // nested brackets pass and the 202nd fails.
        if (depth > 200) return Fail("nested too deep");
        Space();
        if (i_ >= s_.size()) return Fail("unexpected end");
        char c = s_[i_];
        if (c == 'n') return Literal("null");
        if (c == 't') {
            v.kind_ = Json::Kind::Bool;
            v.bool_ = true;
            return Literal("true");
        }
        if (c == 'f') {
            v.kind_ = Json::Kind::Bool;
            return Literal("false");
        }
        if (c == '"') {
            v.kind_ = Json::Kind::String;
            return String(v.string_);
        }
        if (c == '[') {
            v.kind_ = Json::Kind::Array;
            ++i_;
            Space();
            // The empty array is settled before the loop, because inside it a value must follow
            // every comma: "[1,]" fails on the ']'.
            if (i_ < s_.size() && s_[i_] == ']') return ++i_, true;
            for (;;) {
                // Built in place; the recursion grows only the new item's own containers, so the
                // reference to back() stays valid.
                v.array_.emplace_back();
                if (!Value(v.array_.back(), depth + 1)) return false;
                Space();
                if (i_ < s_.size() && s_[i_] == ',') {
                    ++i_;
                    continue;
                }
                if (i_ < s_.size() && s_[i_] == ']') return ++i_, true;
                return Fail("expected ',' or ']'");
            }
        }
        if (c == '{') {
            v.kind_ = Json::Kind::Object;
            ++i_;
            Space();
            if (i_ < s_.size() && s_[i_] == '}') return ++i_, true;
            for (;;) {
                Space();
                std::string key;
                // A trailing comma, as in {"a":1,}, ends here too.
                if (i_ >= s_.size() || s_[i_] != '"') return Fail("expected a key");
                if (!String(key)) return false;
                Space();
                if (i_ >= s_.size() || s_[i_] != ':') return Fail("expected ':'");
                ++i_;
                if (!Value(v.object_[key], depth + 1)) return false;
                Space();
                if (i_ < s_.size() && s_[i_] == ',') {
                    ++i_;
                    continue;
                }
                if (i_ < s_.size() && s_[i_] == '}') return ++i_, true;
                return Fail("expected ',' or '}'");
            }
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            const char* start = s_.c_str() + i_;
            char* end = nullptr;
            v.kind_ = Json::Kind::Number;
            v.number_ = std::strtod(start, &end);
            // strtod took no characters, as for a lone '-'.
            if (end == start) return Fail("bad number");
            i_ += static_cast<std::size_t>(end - start);
            return true;
        }
        return Fail(std::string("unexpected '") + c + "'");
    }

    // Appends cp as one to three bytes, enough because four hex digits reach at most 0xFFFF. For
    // 0xE9 the two-byte branch gives 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29).
    static void Utf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // Expects the cursor on the opening quote and leaves it just past the closing one. Bytes from
    // 0x80 up are copied unchanged, since Parse has already checked the UTF-8.
    bool String(std::string& out) {
        ++i_;  // the opening quote
        while (i_ < s_.size()) {
            char c = s_[i_++];
            if (c == '"') return true;
            // Without the cast, a signed char would make UTF-8 bytes negative and they would count
            // as control characters.
            if (static_cast<unsigned char>(c) < 0x20) return Fail("control character in a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash as the last character falls out to "unterminated string".
            if (i_ >= s_.size()) break;
            char e = s_[i_++];
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    if (i_ + 4 > s_.size()) return Fail("short \\u escape");
                    unsigned cp = static_cast<unsigned>(std::strtoul(s_.substr(i_, 4).c_str(), nullptr, 16));
                    i_ += 4;
                    Utf8(out, cp);
                    break;
                }
                default:
                    return Fail("bad escape");
            }
        }
        return Fail("unterminated string");
    }

    // A reference, not a copy: the text must outlive the parser.
    const std::string& s_;
    std::size_t i_ = 0;
    std::string error_;
};

std::optional<Json> Json::Parse(const std::string& text, std::string* error) {
    // JSON text is UTF-8; readers that insist on it reject anything else, and so does this one.
    if (!eng::Utf8::IsValid(text)) {
        std::string_view rest = text;
        std::size_t at = 0;
        // Steps over whole sequences until one reports length 0; the lengths added up so far are
        // the offset reported.
        while (std::size_t n = eng::Utf8::SequenceLength(rest)) {
            rest.remove_prefix(n);
            at += n;
        }
        if (error) *error = "invalid UTF-8 at byte " + std::to_string(at);
        return std::nullopt;
    }
    return JsonParser(text).Document(error);
}

// Looks only in object_, which stays empty for other kinds, so a key asked of an array or number
// gives null.
const Json& Json::operator[](const std::string& key) const {
    auto it = object_.find(key);
    return it == object_.end() ? Null() : it->second;
}

const Json& Json::operator[](std::size_t index) const {
    return index < array_.size() ? array_[index] : Null();
}

}  // namespace testsupport
