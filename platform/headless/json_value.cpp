/*
 * Builds a tree of JSON values held in a variant and writes it as text. Indexing and Push grow the
 * tree, turning a null into the container they need. Both public writers start an empty string and
 * pass it down a recursion that appends to it. The indented writer hands scalars, and containers
 * short enough for one line, to the compact one, so both share the same rules for strings and
 * numbers.
 */
#include "platform/headless/json_value.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/text/float_chars.h"
#include "engine/text/utf8.h"

namespace headless {

namespace {

// JSON is UTF-8: bytes that are not (a stored string may hold any) are written as \xHH.
void WriteString(std::string& out, const std::string& text) {
    std::string escaped;
    if (!eng::Utf8::IsValid(text)) escaped = eng::Utf8::Escaped(text);
    // Text that is not valid UTF-8 cannot be empty, so an empty escaped means the original can be
    // used without a copy. The loop below doubles the backslash of each \xHH, which keeps the
    // result valid JSON.
    const std::string& s = escaped.empty() ? text : escaped;
    out += '"';
    for (char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x",
                                  static_cast<unsigned>(static_cast<unsigned char>(c)));
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

// Shortest text that reads back to the same value; JSON has no NaN or infinity, so those are null.
template <class F>
void WriteNumber(std::string& out, F f) {
    if (!std::isfinite(f)) {
        out += "null";
        return;
    }
    char buf[64];
    auto res = eng::ToChars(buf, buf + sizeof buf, f);
    // Appends up to res.ptr, so no terminating zero is needed in buf.
    out.append(buf, res.ptr);
}

}  // namespace

// On a value that is neither null nor an object std::get throws std::bad_variant_access. The
// returned reference survives later insertions, since map nodes do not move.
JsonValue& JsonValue::operator[](const std::string& key) {
    if (std::holds_alternative<std::monostate>(v_)) v_ = Object{};
    return std::get<Object>(v_)[key];
}

// Throws like operator[] when the value holds another type. Appending may move the elements, so do
// not keep references to them across a Push.
void JsonValue::Push(JsonValue v) {
    if (std::holds_alternative<std::monostate>(v_)) v_ = Array{};
    std::get<Array>(v_).push_back(std::move(v));
}

std::string JsonValue::WriteCompact() const {
    std::string out;
    WriteCompactTo(out);
    return out;
}

std::string JsonValue::Write() const {
    std::string out;
    WritePrettyTo(out, 0);
    return out;
}

void JsonValue::WriteCompactTo(std::string& out) const {
    if (std::holds_alternative<std::monostate>(v_)) {
        out += "null";
    } else if (auto* b = std::get_if<bool>(&v_)) {
        out += *b ? "true" : "false";
    } else if (auto* i = std::get_if<std::int64_t>(&v_)) {
        out += std::to_string(*i);
    } else if (auto* f = std::get_if<float>(&v_)) {
        // A float is not widened first: 0.1f is written as 0.1, while as a double it would come
        // out as 0.10000000149011612.
        WriteNumber(out, *f);
    } else if (auto* d = std::get_if<double>(&v_)) {
        WriteNumber(out, *d);
    } else if (auto* s = std::get_if<std::string>(&v_)) {
        WriteString(out, *s);
    } else if (auto* a = std::get_if<Array>(&v_)) {
        out += '[';
        for (std::size_t k = 0; k < a->size(); ++k) {
            if (k) out += ", ";
            (*a)[k].WriteCompactTo(out);
        }
        out += ']';
    } else if (auto* o = std::get_if<Object>(&v_)) {
        out += '{';
        bool first = true;
        for (auto& [key, value] : *o) {
            if (!first) out += ", ";
            first = false;
            WriteString(out, key);
            out += ": ";
            value.WriteCompactTo(out);
        }
        out += '}';
    }
}

void JsonValue::WritePrettyTo(std::string& out, int indent) const {
    auto* a = std::get_if<Array>(&v_);
    auto* o = std::get_if<Object>(&v_);
    if (!a && !o) {
        WriteCompactTo(out);
        return;
    }
    // Each member takes at least three characters on one line: big containers never fit.
    std::size_t members = a ? a->size() : o->size();
    // Spares large containers a full one-line rendering at each level. At indent 0, 41 members
    // need at least 123 characters and are split at once; 40 are tried.
    if (members * 3 + static_cast<std::size_t>(indent) <= kInlineWidth) {
        std::string line = WriteCompact();
        // Counts the value's own text and the indent; a key already written before it is not
        // included.
        if (line.size() + static_cast<std::size_t>(indent) <= kInlineWidth) {
            out += line;
            return;
        }
    }
    // Members sit two columns deeper than the closing bracket, which goes back to indent.
    std::string pad(static_cast<std::size_t>(indent) + 2, ' ');
    out += a ? "[\n" : "{\n";
    bool first = true;
    if (a) {
        for (auto& item : *a) {
            if (!first) out += ",\n";
            first = false;
            out += pad;
            item.WritePrettyTo(out, indent + 2);
        }
    } else {
        for (auto& [key, value] : *o) {
            if (!first) out += ",\n";
            first = false;
            out += pad;
            WriteString(out, key);
            out += ": ";
            value.WritePrettyTo(out, indent + 2);
        }
    }
    out += '\n';
    out.append(static_cast<std::size_t>(indent), ' ');
    out += a ? ']' : '}';
}

}  // namespace headless
