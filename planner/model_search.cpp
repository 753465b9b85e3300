#include "planner/model_search.h"

namespace orvenly::planner {

ModelSearch::ModelSearch(const std::vector<planning::DiskModelEntry>& disks) : disks(disks)
{
    keys.reserve(disks.size());
    for (const planning::DiskModelEntry& disk : disks)
        keys.push_back(planning::NameKey(disk.name));
}

std::vector<std::size_t> ModelSearch::Matches(std::string_view text, std::optional<DiskClass> diskClass) const
{
    const std::string wanted = planning::NameKey(text);
    std::vector<std::size_t> found;
    for (std::size_t place = 0; place < disks.size(); ++place) {
        if (diskClass && disks[place].diskClass != *diskClass)
            continue;
        if (wanted.empty() || keys[place].find(wanted) != std::string::npos)
            found.push_back(place);
    }
    return found;
}

} // namespace orvenly::planner
