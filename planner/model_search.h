#pragma once
// Finding disk models by name among however many the catalogue holds: each name's key is made
// once, and a search reads the keys in catalogue order.

#include "planning/catalogue.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvenly::planner {

class ModelSearch
{
public:
    // `disks` outlives the search.
    explicit ModelSearch(const std::vector<planning::DiskModelEntry>& disks);

    // The places of the models whose name holds `text` as names are compared (case folded,
    // blanks dropped), of `diskClass` where one is given, in catalogue order.
    std::vector<std::size_t> Matches(std::string_view text, std::optional<DiskClass> diskClass) const;

private:
    const std::vector<planning::DiskModelEntry>& disks;
    std::vector<std::string> keys;
};

} // namespace orvenly::planner
