#pragma once
// A small JSON reader for tests: enough to read the headless runner's dumps.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

class Json {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    // Null on a syntax error, with the reason and the byte offset in *error.
    static std::optional<Json> Parse(const std::string& text, std::string* error = nullptr);

    Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsBool() const { return kind_ == Kind::Bool; }
    bool IsNumber() const { return kind_ == Kind::Number; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsObject() const { return kind_ == Kind::Object; }

    // Wrong kinds read as false, 0 or "" (a test then fails on the value, not on a crash).
    bool AsBool() const { return kind_ == Kind::Bool && bool_; }
    double AsNumber() const { return kind_ == Kind::Number ? number_ : 0; }
    long long AsInt() const { return static_cast<long long>(AsNumber()); }
    const std::string& AsString() const { return string_; }

    // Members and items; a missing one reads as null.
    bool Has(const std::string& key) const { return object_.count(key) > 0; }
    const Json& operator[](const std::string& key) const;
    const Json& operator[](std::size_t index) const;
    std::size_t size() const { return kind_ == Kind::Array ? array_.size() : object_.size(); }
    const std::vector<Json>& items() const { return array_; }
    const std::map<std::string, Json>& members() const { return object_; }

private:
    friend class JsonParser;
    Kind kind_ = Kind::Null;
    bool bool_ = false;
    double number_ = 0;
    std::string string_;
    std::vector<Json> array_;
    std::map<std::string, Json> object_;
};

}  // namespace testsupport
