#pragma once
// A saved run: the twin's options by name, with their values as given, as one JSON object.
// Reading one back and running it gives the identical run.
//
//   {"disk": "600GB SAS", "raid": "dp", "need": "100 TB", "spares": "2", ...}

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvenly::planning {

// The keys a scenario may hold, in the order they are written: the twin's option names
// without their dashes.
inline constexpr std::string_view kScenarioKeys[] = {
    "disk", "raid", "total", "need", "spares", "root", "group-size", "volume-reserve",
    "aggregate-reserve", "wafl-reserve", "unit", "basis", "catalogue", "format", "breakdown",
};

struct Scenario {
    // Option name and value as given, in kScenarioKeys order.
    std::vector<std::pair<std::string, std::string>> values;
    std::optional<bool> breakdown;

    const std::string* Find(std::string_view key) const;
    void Set(std::string_view key, std::string value);
    void Erase(std::string_view key);
};

struct ScenarioRead {
    std::optional<Scenario> scenario;
    std::string error;  // names the file and the key
};

// Text values are strings; the counts and percentages may also be whole numbers and the amount
// a number, both taken as their decimal text; "breakdown" is true or false.
ScenarioRead ParseScenario(const std::string& file, std::string_view text);
ScenarioRead ReadScenario(const std::string& utf8Path);

std::string ScenarioText(const Scenario& scenario);

} // namespace orvenly::planning
