#include "planning/json_writer.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace orvenly::planning {

void JsonWriter::NewLine(std::size_t level)
{
    out += '\n';
    out.append(level * static_cast<std::size_t>(indent), ' ');
}

void JsonWriter::BeforeValue()
{
    if (afterKey) {
        afterKey = false;
        return;
    }
    if (levels.empty())
        return;
    Level& level = levels.back();
    if (level.members++ > 0)
        out += ',';
    if (indent >= 0)
        NewLine(levels.size());
}

void JsonWriter::Open(char bracket)
{
    BeforeValue();
    out += bracket;
    levels.push_back({bracket == '{', 0});
}

void JsonWriter::Close(char bracket)
{
    const bool empty = levels.back().members == 0;
    levels.pop_back();
    if (!empty && indent >= 0)
        NewLine(levels.size());
    out += bracket;
}

JsonWriter& JsonWriter::BeginObject()
{
    Open('{');
    return *this;
}

JsonWriter& JsonWriter::EndObject()
{
    Close('}');
    return *this;
}

JsonWriter& JsonWriter::BeginArray()
{
    Open('[');
    return *this;
}

JsonWriter& JsonWriter::EndArray()
{
    Close(']');
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key)
{
    BeforeValue();
    WriteString(key);
    out += indent >= 0 ? ": " : ":";
    afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view text)
{
    BeforeValue();
    WriteString(text);
    return *this;
}

// Escaped as dump() escapes without ensure_ascii: quotes, backslashes and control characters;
// everything else, UTF-8 included, as it is. Runs that need no escape are copied at once: a
// sweep writes millions of short texts.
void JsonWriter::WriteString(std::string_view text)
{
    const auto plain = [](char c) {
        return c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20;
    };
    out += '"';
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && plain(text[end]))
            ++end;
        out.append(text.data() + start, end - start);
        if (end == text.size())
            break;
        const char c = text[end];
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: {
            static constexpr char kHex[] = "0123456789abcdef";
            const char escaped[] = {'\\', 'u', '0', '0', kHex[static_cast<unsigned char>(c) >> 4],
                                    kHex[static_cast<unsigned char>(c) & 0xf]};
            out.append(escaped, sizeof escaped);
        }
        }
        start = end + 1;
    }
    out += '"';
}

JsonWriter& JsonWriter::Number(double value)
{
    if (!std::isfinite(value))
        return Null();
    char digits[64];
    char* end = nlohmann::detail::to_chars(digits, digits + sizeof digits, value);
    return RawNumber(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

JsonWriter& JsonWriter::Integer(std::int64_t value)
{
    char digits[24];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    return RawNumber(std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)));
}

JsonWriter& JsonWriter::Bool(bool value)
{
    return RawNumber(value ? "true" : "false");
}

JsonWriter& JsonWriter::Null()
{
    return RawNumber("null");
}

JsonWriter& JsonWriter::RawNumber(std::string_view digits)
{
    BeforeValue();
    out += digits;
    return *this;
}

void JsonWriter::Clear()
{
    out.clear();
    levels.clear();
    afterKey = false;
}

} // namespace orvenly::planning
