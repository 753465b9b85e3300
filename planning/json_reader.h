#pragma once
// Reading the JSON of the files a user keeps. An object that gives one key twice is a bad file,
// not one whose last value silently wins.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace orvenly::planning {

// What is wrong with a file's JSON.
struct JsonFault {
    std::string where;    // the object holding the key: "disks[1]", or empty for the top level
    std::string key;      // the key given twice; empty for text that is no JSON
    std::string problem;  // "given twice", or "not JSON: " and the parser's reason
};

// The JSON value of the text in root, or why there is none.
std::optional<JsonFault> ParseJson(std::string_view text, nlohmann::json& root);

} // namespace orvenly::planning
