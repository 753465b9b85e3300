#include "planner/disk_entries.h"

#include <charconv>

namespace orvenly::planner {

namespace {

// A typed value as an entry's field: absent when blank, a number where it reads as one, else
// the text, which the check then names as not a number.
std::optional<planning::EntryFields::Value> ValueOf(const std::string& typed)
{
    if (typed.find_first_not_of(" \t") == std::string::npos)
        return std::nullopt;
    if (const std::optional<double> number = planning::EntryNumber(typed))
        return planning::EntryFields::Value(*number);
    const std::size_t first = typed.find_first_not_of(" \t");
    return planning::EntryFields::Value(typed.substr(first, typed.find_last_not_of(" \t") - first + 1));
}

std::string PriceText(double price)
{
    char digits[64];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, price);
    return std::string(digits, written.ptr);
}

} // namespace

std::vector<DiskFields> FieldsOf(const std::vector<planning::CatalogueFileEntry>& entries)
{
    std::vector<DiskFields> disks;
    for (const planning::CatalogueFileEntry& entry : entries) {
        DiskFields fields;
        fields.name = entry.name;
        if (entry.diskClass)
            fields.diskClass = std::string(planning::ClassName(*entry.diskClass));
        if (entry.capacities) {
            fields.rawGb = planning::CapacityText(entry.capacities->rawGb);
            fields.base2Gb = planning::CapacityText(entry.capacities->base2Gb);
            fields.rightSizedGb = planning::CapacityText(entry.capacities->rightSizedGb);
        }
        if (entry.price)
            fields.price = PriceText(*entry.price);
        disks.push_back(std::move(fields));
    }
    return disks;
}

EntriesCheck CheckEntries(const std::string& file, const std::vector<DiskFields>& disks)
{
    EntriesCheck check;
    std::vector<planning::CatalogueFileEntry> entries;
    for (std::size_t index = 0; index < disks.size(); ++index) {
        const DiskFields& disk = disks[index];
        planning::EntryFields fields;
        fields.name = disk.name;
        if (!disk.diskClass.empty())
            fields.diskClass = planning::EntryFields::Value(disk.diskClass);
        fields.rawGb = ValueOf(disk.rawGb);
        fields.base2Gb = ValueOf(disk.base2Gb);
        fields.rightSizedGb = ValueOf(disk.rightSizedGb);
        fields.price = ValueOf(disk.price);
        planning::EntryCheck entry = planning::CheckEntry(fields);
        if (entry.fault) {
            check.error = planning::FileError{file, planning::EntryLabel(index, disk.name),
                                              std::move(entry.fault->field),
                                              std::move(entry.fault->problem)};
            check.entry = index;
            return check;
        }
        entries.push_back(std::move(entry.entry));
    }

    // What only the whole list shows: names used twice, entries for built-in models.
    planning::DiskCatalogue catalogue;
    std::size_t failed = 0;
    if (std::optional<planning::FileError> error = catalogue.Add(file, entries, &failed)) {
        check.error = std::move(error);
        check.entry = failed;
        return check;
    }
    check.entries = std::move(entries);
    return check;
}

} // namespace orvenly::planner
