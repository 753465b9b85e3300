#include "planning/json_reader.h"

#include <set>
#include <vector>

namespace orvenly::planning {

namespace {

using Json = nlohmann::json;

// nlohmann's messages start with its own tag; the rest says where and what.
std::string WithoutTag(const std::string& message)
{
    const std::size_t tag = message.find("] ");
    return tag == std::string::npos ? message : message.substr(tag + 2);
}

// An object or list being read, to know each key's place and to see a key given twice.
struct Open {
    bool object = false;
    std::set<std::string> keys;
    std::string key;        // the object's key being read
    std::size_t index = 0;  // the list's item being read
};

std::string PlaceOf(const std::vector<Open>& open)
{
    std::string place;
    // The innermost one holds the key itself; those around it say where it is.
    for (std::size_t i = 0; i + 1 < open.size(); ++i) {
        if (open[i].object)
            place += (place.empty() ? "" : ".") + open[i].key;
        else
            place += "[" + std::to_string(open[i].index) + "]";
    }
    return place;
}

} // namespace

std::optional<JsonFault> ParseJson(std::string_view text, Json& root)
{
    std::vector<Open> open;
    std::optional<JsonFault> fault;
    const auto itemDone = [&open] {
        if (!open.empty() && !open.back().object)
            ++open.back().index;
    };
    const Json::parser_callback_t callback = [&](int /*depth*/, Json::parse_event_t event, Json& parsed) {
        switch (event) {
        case Json::parse_event_t::object_start:
        case Json::parse_event_t::array_start:
            open.push_back(Open{event == Json::parse_event_t::object_start, {}, {}, 0});
            break;
        case Json::parse_event_t::key:
            if (!open.empty()) {
                Open& object = open.back();
                object.key = parsed.get<std::string>();
                if (!object.keys.insert(object.key).second && !fault)
                    fault = JsonFault{PlaceOf(open), object.key, "given twice"};
            }
            break;
        case Json::parse_event_t::object_end:
        case Json::parse_event_t::array_end:
            if (!open.empty())
                open.pop_back();
            itemDone();
            break;
        case Json::parse_event_t::value:
            itemDone();
            break;
        }
        return true;
    };
    try {
        root = Json::parse(text.begin(), text.end(), callback);
    } catch (const Json::exception& error) {  // a syntax error, or a number beyond a double
        return JsonFault{"", "", "not JSON: " + WithoutTag(error.what())};
    }
    if (fault)
        root = Json();
    return fault;
}

} // namespace orvenly::planning
