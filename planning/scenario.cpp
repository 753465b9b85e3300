#include "planning/scenario.h"

#include "planning/files.h"
#include "planning/json_reader.h"
#include "planning/json_writer.h"
#include "planning/printable.h"
#include "planning/run.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace orvenly::planning {

namespace {

using Json = nlohmann::json;

constexpr std::string_view kBreakdownKey = "breakdown";
constexpr std::string_view kDisksKey = "disks";

std::size_t OrderOf(std::string_view key)
{
    const OptionRow* row = FindOption(key);
    return row ? static_cast<std::size_t>(row - std::begin(kOptions)) : std::size(kOptions);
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
        const OptionRow* row = FindOption(key);
        if (!row)
            return fail("key \"" + key + "\": not an option of a scenario");
        if (row->form == ValueForm::Disks) {
            if (!value.is_array())
                return fail("key \"" + key + "\": must be a list of disks, as a catalogue file holds them");
            // Checked as the same list in a catalogue file is, entry by entry.
            CatalogueFileContents contents =
                ParseCatalogueFile(file, Json{{std::string(kDisksKey), value}}.dump());
            if (contents.error) {
                read.error = contents.error->Text();
                return read;
            }
            scenario.disks = std::move(contents.entries);
            continue;
        }
        if (key == kBreakdownKey) {
            if (!value.is_boolean())
                return fail("key \"" + key + "\": must be true or false");
            scenario.breakdown = value.get<bool>();
            continue;
        }
        if (row->form == ValueForm::Flag) {
            if (!value.is_boolean())
                return fail("key \"" + key + "\": must be true or false");
            scenario.Set(key, value.get<bool>() ? "true" : "false");
            continue;
        }
        if (value.is_string()) {
            scenario.Set(key, value.get<std::string>());
        } else if ((row->form == ValueForm::Count && value.is_number_integer()) ||
                   (row->form == ValueForm::Amount && value.is_number())) {
            scenario.Set(key, value.dump());
        } else {
            const bool number = row->form == ValueForm::Count || row->form == ValueForm::Amount;
            return fail("key \"" + key + "\": must be text" + (number ? std::string(" or a number") : std::string()));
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
    for (const auto& [key, value] : scenario.values) {
        const OptionRow* row = FindOption(key);
        if (row && row->form == ValueForm::Flag && (value == "true" || value == "false"))
            json.Key(key).Bool(value == "true");
        else
            json.Key(key).String(value);
    }
    if (scenario.breakdown)
        json.Key(kBreakdownKey).Bool(*scenario.breakdown);
    if (scenario.disks) {
        json.Key(kDisksKey);
        WriteCatalogueEntries(json, *scenario.disks);
    }
    json.EndObject();
    return json.Text() + "\n";
}

} // namespace orvenly::planning
