#include "tests/cli/CliJson.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace {

using Json = nlohmann::ordered_json;

std::optional<std::int32_t> Count(const Json& value)
{
    if (value.is_null())
        return std::nullopt;
    if (!value.is_number_integer())
        throw std::runtime_error("not a whole number: " + value.dump());
    return value.get<std::int32_t>();
}

std::optional<JsonCapacity> Capacity(const Json& value)
{
    if (value.is_null())
        return std::nullopt;
    const Json& number = value.at("value");
    if (!number.is_number_float() || value.size() != 3)
        throw std::runtime_error("not a capacity: " + value.dump());
    return JsonCapacity{value.at("text").get<std::string>(), number.get<double>(),
                        value.at("unit").get<std::string>()};
}

JsonResult FromObject(const Json& object)
{
    if (!object.is_object())
        throw std::runtime_error("not an object: " + object.dump());
    JsonResult result;
    for (const auto& item : object.items())
        result.fields.push_back(item.key());
    result.totalDisks = Count(object.at("total_disks"));
    result.raw = Capacity(object.at("total_raw_capacity"));
    result.base2 = Capacity(object.at("total_base2_capacity"));
    result.rightSized = Capacity(object.at("total_right_size_capacity"));
    result.usable = Capacity(object.at("usable_capacity"));

    const Json& limits = object.at("recommended_rg_sizes");
    result.limitsText = limits.at("text").get<std::string>();
    result.defaultSize = Count(limits.at("default"));
    result.maxSize = Count(limits.at("max"));
    result.minSize = Count(limits.at("min"));

    const Json& layout = object.at("best_rg_sizes");
    result.layoutText = layout.at("text").get<std::string>();
    result.groups = Count(layout.at("groups"));
    result.groupSize = Count(layout.at("group_size"));
    result.extraGroupSize = Count(layout.at("extra_group_size"));

    const Json& message = object.at("message");
    if (!message.is_null())
        result.message = message.get<std::string>();
    result.disk = object.at("disk").get<std::string>();
    result.raidGroupSize = Count(object.at("raid_group_size"));
    result.canonical = object.dump();
    return result;
}

} // namespace

JsonResult ParseJsonResult(const std::string& text)
{
    return FromObject(Json::parse(text));
}

std::vector<JsonResult> ParseJsonSweep(const std::string& text)
{
    const Json array = Json::parse(text);
    if (!array.is_array())
        throw std::runtime_error("not an array");
    std::vector<JsonResult> results;
    for (const Json& object : array)
        results.push_back(FromObject(object));
    return results;
}

std::string JsonAt(const std::string& text, const std::string& pointer)
{
    const Json document = Json::parse(text);
    const Json::json_pointer at(pointer);
    return document.contains(at) ? document.at(at).dump() : std::string();
}

std::vector<std::string> JsonElements(const std::string& text)
{
    const Json array = Json::parse(text);
    if (!array.is_array())
        throw std::runtime_error("not an array");
    std::vector<std::string> elements;
    for (const Json& element : array)
        elements.push_back(element.dump());
    return elements;
}
