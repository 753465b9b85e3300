#pragma once
// A saved run: the twin's options by name, with their values as given, as one JSON object.
// Reading one back and running it gives the identical run.
//
//   {"disk": "600GB SAS", "raid": "dp", "need": "100 TB", "spares": "2", ...}
//
// The keys it may hold, and the order they are written in, are planning/run.h's options. It may
// carry the disks of one's own it plans with ("disks", as a catalogue file holds them), so that
// it plans the same wherever it is opened.

#include "planning/catalogue.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvenly::planning {

struct Scenario {
    // Option name and value as given, in the options' order.
    std::vector<std::pair<std::string, std::string>> values;
    std::optional<bool> breakdown;
    std::optional<std::vector<CatalogueFileEntry>> disks;

    const std::string* Find(std::string_view key) const;
    void Set(std::string_view key, std::string value);
    void Erase(std::string_view key);
};

struct ScenarioRead {
    std::optional<Scenario> scenario;
    std::string error;  // names the file and the key
};

// Text values are strings; the counts and percentages may also be whole numbers and the amount
// a number, both taken as their decimal text; "breakdown" is true or false; "disks" a list of
// disks, checked as a catalogue file's are.
ScenarioRead ParseScenario(const std::string& file, std::string_view text);
ScenarioRead ReadScenario(const std::string& utf8Path);

std::string ScenarioText(const Scenario& scenario);

} // namespace orvenly::planning
