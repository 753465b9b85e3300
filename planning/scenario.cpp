#include "planning/scenario.h"

#include "planning/files.h"
#include "planning/json_reader.h"
#include "planning/json_writer.h"
#include "planning/printable.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace orvenly::planning {

namespace {

using Json = nlohmann::json;

constexpr std::string_view kBreakdownKey = "breakdown";

// Keys whose value may also be written as a number.
bool TakesNumber(std::string_view key)
{
    for (std::string_view numeric : {"total", "need", "spares", "root", "group-size",
                                     "volume-reserve", "aggregate-reserve", "wafl-reserve"}) {
        if (key == numeric)
            return true;
    }
    return false;
}

std::size_t OrderOf(std::string_view key)
{
    return static_cast<std::size_t>(std::find(std::begin(kScenarioKeys), std::end(kScenarioKeys), key) -
                                    std::begin(kScenarioKeys));
}

} // namespace

const std::string* Scenario::Find(std::string_view key) const
{
    for (const auto& [name, value] : values) {
        if (name == key)
            return &value;
    }
    return nullptr;
}

void Scenario::Set(std::string_view key, std::string value)
{
    for (auto& [name, existing] : values) {
        if (name == key) {
            existing = std::move(value);
            return;
        }
    }
    const auto at = std::find_if(values.begin(), values.end(), [&](const auto& pair) {
        return OrderOf(pair.first) > OrderOf(key);
    });
    values.emplace(at, std::string(key), std::move(value));
}

void Scenario::Erase(std::string_view key)
{
    values.erase(std::remove_if(values.begin(), values.end(),
                                [&](const auto& pair) { return pair.first == key; }),
                 values.end());
}

ScenarioRead ParseScenario(const std::string& file, std::string_view text)
{
    ScenarioRead read;
    const auto fail = [&](const std::string& problem) {
        read.scenario.reset();
        read.error = Printable(file + ": " + problem);
        return read;
    };
    Json root;
    if (const std::optional<JsonFault> fault = ParseJson(text, root))
        return fail(fault->key.empty() ? fault->problem
                                       : "key \"" + (fault->where.empty() ? "" : fault->where + ".") +
                                             fault->key + "\": " + fault->problem);
    if (!root.is_object())
        return fail("a scenario is one JSON object of option names and values");

    Scenario scenario;
    for (const auto& item : root.items()) {
        const std::string& key = item.key();
        const Json& value = item.value();
        if (OrderOf(key) == std::size(kScenarioKeys))
            return fail("key \"" + key + "\": not an option of a scenario");
        if (key == kBreakdownKey) {
            if (!value.is_boolean())
                return fail("key \"" + key + "\": must be true or false");
            scenario.breakdown = value.get<bool>();
            continue;
        }
        if (value.is_string()) {
            scenario.Set(key, value.get<std::string>());
        } else if (TakesNumber(key) && (value.is_number_integer() || (key == "need" && value.is_number()))) {
            scenario.Set(key, value.dump());
        } else {
            return fail("key \"" + key + "\": must be text" +
                        (TakesNumber(key) ? std::string(" or a number") : std::string()));
        }
    }
    if (scenario.Find("total") && scenario.Find("need"))
        return fail("keys \"total\" and \"need\": a scenario asks one of them");
    read.scenario = std::move(scenario);
    return read;
}

ScenarioRead ReadScenario(const std::string& utf8Path)
{
    const ReadResult file = ReadWholeFile(utf8Path);
    if (!file.contents) {
        ScenarioRead read;
        read.error = utf8Path + ": cannot be read: " + file.error;
        return read;
    }
    return ParseScenario(utf8Path, *file.contents);
}

std::string ScenarioText(const Scenario& scenario)
{
    JsonWriter json(2);
    json.BeginObject();
    for (const auto& [key, value] : scenario.values)
        json.Key(key).String(value);
    if (scenario.breakdown)
        json.Key(kBreakdownKey).Bool(*scenario.breakdown);
    json.EndObject();
    return json.Text() + "\n";
}

} // namespace orvenly::planning
