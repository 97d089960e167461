#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace selvane::date {

class JsonArray;

// One JSON object on one line, built member by member, in the order added; an object
// or an array as a member's value is added whole, once it is complete. Numbers never
// depend on the locale. Names are the program's own and go in as they stand.
class JsonObject {
public:
    JsonObject();

    void Add(std::string_view name, std::int64_t value);
    void Add(std::string_view name, int value) { Add(name, std::int64_t{value}); }
    void AddBool(std::string_view name, bool value) { Member(name, value ? "true" : "false"); }

    // The shortest text that reads back as the same double; null for inf and nan.
    void Add(std::string_view name, double value);
    void Add(std::string_view name, std::optional<double> value);

    // UTF-8 text, with the control characters (C0, DEL and C1) escaped.
    void Add(std::string_view name, std::string_view text);
    void Add(std::string_view name, const char* text) { Add(name, std::string_view(text)); }

    void Add(std::string_view name, const JsonObject& object);
    void Add(std::string_view name, const JsonArray& array);

    void AddNull(std::string_view name);

    // The object's text, from its opening to its closing brace; an object no longer
    // needed gives its own text up rather than a copy.
    std::string Text() const& { return m_text + '}'; }
    std::string Text() &&
    {
        m_text += '}';
        return std::move(m_text);
    }

private:
    friend class JsonArray;

    std::string& Key(std::string_view name);
    // The member's name and its value's text, appended at once.
    void Member(std::string_view name, std::string_view value);

    std::string m_text = "{";  // the members so far, without the closing brace
};

// A JSON array of objects, in the order added.
class JsonArray {
public:
    void Add(const JsonObject& object);

    std::string Text() const { return m_text + ']'; }

private:
    friend class JsonObject;

    std::string m_text = "[";  // the elements so far, without the closing bracket
};

}  // namespace selvane::date
