#pragma once
// Private to platform/headless/.
// A JSON value tree for the headless dump. Objects keep their keys sorted and numbers are written
// in the shortest form that reads back to the same value, so equal states give equal bytes.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace headless {

class JsonValue {
public:
    using Array = std::vector<JsonValue>;
    using Object = std::map<std::string, JsonValue>;

    JsonValue() = default;  // null
    JsonValue(bool b) : v_(b) {}
    JsonValue(int i) : v_(static_cast<std::int64_t>(i)) {}
    JsonValue(std::int64_t i) : v_(i) {}
    JsonValue(float f) : v_(f) {}
    JsonValue(double d) : v_(d) {}
    JsonValue(const char* s) : v_(std::string(s)) {}
    JsonValue(std::string s) : v_(std::move(s)) {}
    JsonValue(Array a) : v_(std::move(a)) {}
    JsonValue(Object o) : v_(std::move(o)) {}

    static JsonValue MakeArray() { return JsonValue(Array{}); }
    static JsonValue MakeObject() { return JsonValue(Object{}); }

    // Object access: creates the member (and turns a null into an object).
    JsonValue& operator[](const std::string& key);
    // Array append (turns a null into an array).
    void Push(JsonValue v);

    // Containers whose one-line form fits in this many characters are written on one line.
    static constexpr std::size_t kInlineWidth = 120;
    // Indented, one member per line except short containers; ends without a newline.
    std::string Write() const;
    // Everything on one line.
    std::string WriteCompact() const;

private:
    void WriteCompactTo(std::string& out) const;
    void WritePrettyTo(std::string& out, int indent) const;

    std::variant<std::monostate, bool, std::int64_t, float, double, std::string, Array, Object> v_;
};

}  // namespace headless
