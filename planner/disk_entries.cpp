#include "planner/disk_entries.h"

#include "planning/json_writer.h"

#include <charconv>
#include <cstdlib>

namespace orvenly::planner {

namespace {

std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// JSON's number grammar: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool IsJsonNumber(const std::string& text)
{
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i - start;
    };
    if (i < text.size() && text[i] == '-')
        ++i;
    const std::size_t start = i;
    const std::size_t whole = digits();
    if (whole == 0 || (whole > 1 && text[start] == '0'))
        return false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (digits() == 0)
            return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    return i == text.size();
}

// A typed value as the file would hold it: a number where it is one, else the text, which
// the reader then names as not a number.
void WriteValue(planning::JsonWriter& json, const char* key, const std::string& typed)
{
    const std::string text = Trimmed(typed);
    if (text.empty())
        return;
    json.Key(key);
    if (IsJsonNumber(text))
        json.RawNumber(text);
    else
        json.String(text);
}

std::string PriceText(double price)
{
    char digits[64];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, price);
    return std::string(digits, written.ptr);
}

// "disks[3] ("18TB SATA")" names entry 3.
std::optional<std::size_t> EntryIndex(const std::string& label)
{
    const std::string prefix = "disks[";
    if (label.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    return static_cast<std::size_t>(std::strtoul(label.c_str() + prefix.size(), nullptr, 10));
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
    planning::JsonWriter json;
    json.BeginObject().Key("disks").BeginArray();
    for (const DiskFields& disk : disks) {
        json.BeginObject().Key("name").String(disk.name);
        if (!disk.diskClass.empty())
            json.Key("class").String(disk.diskClass);
        WriteValue(json, "raw_gb", disk.rawGb);
        WriteValue(json, "base2_gb", disk.base2Gb);
        WriteValue(json, "right_sized_gb", disk.rightSizedGb);
        WriteValue(json, "price", disk.price);
        json.EndObject();
    }
    json.EndArray().EndObject();

    EntriesCheck check;
    planning::CatalogueFileContents contents = planning::ParseCatalogueFile(file, json.Text());
    if (!contents.error) {
        planning::DiskCatalogue catalogue;
        contents.error = catalogue.Add(file, contents.entries);
    }
    if (contents.error) {
        check.entry = EntryIndex(contents.error->entry);
        check.error = std::move(contents.error);
        return check;
    }
    check.entries = std::move(contents.entries);
    return check;
}

} // namespace orvenly::planner
