#pragma once
// The twin's JSON read back into plain values, so that the tests compare strings and numbers and
// the JSON library is compiled once. Anything not of the documented shape (a missing field, a
// number where text belongs, a float where a count belongs) throws.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct JsonCapacity {
    std::string text;
    double value;
    std::string unit;
};

struct JsonResult {
    std::vector<std::string> fields;  // the object's field names in their order
    std::optional<std::int32_t> totalDisks;
    // The four totals, empty where the JSON has null.
    std::optional<JsonCapacity> raw, base2, rightSized, usable;
    std::string limitsText;
    std::optional<std::int32_t> defaultSize, maxSize, minSize;
    std::string layoutText;
    std::optional<std::int32_t> groups, groupSize, extraGroupSize;
    std::optional<std::string> message;
    std::string disk;                           // the model's name
    std::optional<std::int32_t> raidGroupSize;  // the size used
    // The object written again in one canonical form, to compare two objects whole.
    std::string canonical;
};

JsonResult ParseJsonResult(const std::string& text);

// One value of a JSON text by JSON pointer ("/breakdown/capacity/usable"), written compactly;
// "" when the pointer names nothing.
std::string JsonAt(const std::string& text, const std::string& pointer);
// A JSON array's elements, each written compactly.
std::vector<std::string> JsonElements(const std::string& text);
std::vector<JsonResult> ParseJsonSweep(const std::string& text);
