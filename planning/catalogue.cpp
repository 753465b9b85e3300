#include "planning/catalogue.h"

#include "planning/files.h"
#include "planning/json_reader.h"
#include "planning/json_writer.h"
#include "planning/printable.h"
#include "planning/unicode_text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <tuple>
#include <unordered_map>

namespace orvenly::planning {

namespace {

using Json = nlohmann::json;

constexpr const char* kDisksKey = "disks";
constexpr const char* kNameKey = "name";
constexpr const char* kClassKey = "class";
constexpr const char* kRawKey = "raw_gb";
constexpr const char* kBase2Key = "base2_gb";
constexpr const char* kRightSizedKey = "right_sized_gb";
constexpr const char* kPriceKey = "price";
constexpr const char* kAfrKey = "afr_percent";
constexpr const char* kBerKey = "ber";
constexpr const char* kRebuildKey = "rebuild_mb_s";

// A price that the cost of the most disks a plan counts, 2^31 - 1, still holds finitely.
constexpr double kMaxPrice = std::numeric_limits<double>::max() / 2147483648.0;

std::string MaxPriceText()
{
    char digits[32];
    const std::to_chars_result written =
        std::to_chars(digits, digits + sizeof digits, kMaxPrice, std::chars_format::scientific, 3);
    return std::string(digits, written.ptr);
}

std::size_t EditDistance(const std::string& a, const std::string& b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// A capacity as the catalogue holds it: the nearest single-precision value, above zero and
// finite there.
std::optional<float> SinglePrecision(double value)
{
    if (!(value > 0) || !std::isfinite(value))
        return std::nullopt;
    if (value > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
    const float single = static_cast<float>(value);
    if (!(single > 0) || std::isinf(single))
        return std::nullopt;
    return single;
}

EntryFields::Value ValueOf(const Json& value)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_string())
        return value.get<std::string>();
    return std::monostate();
}

const double* NumberIn(const EntryFields::Value& value)
{
    return std::get_if<double>(&value);
}

// Reads the fields of one entry one at a time, in whatever order they come, as a file and the
// disk editor give them: the one place that knows what each field takes.
class EntryReader
{
public:
    explicit EntryReader(std::string name) { entry.name = std::move(name); }

    static bool Reads(const std::string& key)
    {
        return key == kClassKey || key == kRawKey || key == kBase2Key || key == kRightSizedKey ||
               key == kPriceKey || key == kAfrKey || key == kBerKey || key == kRebuildKey;
    }

    std::optional<EntryFault> Name() const
    {
        if (NameKey(entry.name).empty())
            return EntryFault{kNameKey, "must not be empty"};
        return std::nullopt;
    }

    // One field other than the name; a key it does not read is the caller's to refuse.
    std::optional<EntryFault> Field(const std::string& key, const EntryFields::Value& value)
    {
        if (key == kClassKey) {
            const std::string* name = std::get_if<std::string>(&value);
            if (!name)
                return EntryFault{key, "must be text: " + ClassList()};
            entry.diskClass = ClassFromName(*name);
            if (!entry.diskClass)
                return EntryFault{key, "unknown class \"" + *name + "\" (" + ClassList() + ")"};
        } else if (key == kRawKey || key == kBase2Key || key == kRightSizedKey) {
            const double* number = NumberIn(value);
            if (!number)
                return EntryFault{key, "must be a number of GB"};
            const std::optional<float> single = SinglePrecision(*number);
            if (!single)
                return EntryFault{key, "must be a number of GB above zero that single precision holds"};
            const std::size_t at = key == kRawKey ? 0 : key == kBase2Key ? 1 : 2;
            (at == 0 ? capacities.rawGb : at == 1 ? capacities.base2Gb : capacities.rightSizedGb) = *single;
            given[at] = true;
        } else if (key == kPriceKey) {
            const double* number = NumberIn(value);
            if (!number || !std::isfinite(*number) || *number < 0)
                return EntryFault{key, "must be a number, zero or more"};
            if (*number > kMaxPrice)
                return EntryFault{key, "must be at most " + MaxPriceText() +
                                           ", so that the cost of as many disks as a plan can hold stays a number"};
            entry.price = *number;
        } else if (key == kAfrKey) {
            const double* number = NumberIn(value);
            if (!number || !(*number > 0 && *number < 100))
                return EntryFault{key, "must be a number of percent above 0 and below 100"};
            entry.afrPercent = *number;
        } else if (key == kBerKey) {
            const double* number = NumberIn(value);
            if (!number || !(*number > 0 && *number < 1))
                return EntryFault{key, "must be a number of errors per bit read above 0 and below 1"};
            entry.ber = *number;
        } else if (key == kRebuildKey) {
            const double* number = NumberIn(value);
            if (!number || !std::isfinite(*number) || !(*number > 0))
                return EntryFault{key, "must be a number of MB/s above 0"};
            entry.rebuildMBs = *number;
        }
        return std::nullopt;
    }

    // After the fields: the three capacities come together or not at all.
    std::optional<EntryFault> Finish()
    {
        if (given[0] && given[1] && given[2]) {
            // The raw capacity is the disk's whole: formatting takes from it, and the same bytes
            // counted in binary units are fewer.
            if (capacities.rightSizedGb > capacities.rawGb)
                return EntryFault{kRightSizedKey, "must not be above raw_gb (" + CapacityText(capacities.rawGb) + ")"};
            if (capacities.base2Gb > capacities.rawGb)
                return EntryFault{kBase2Key, "must not be above raw_gb (" + CapacityText(capacities.rawGb) + ")"};
            entry.capacities = capacities;
        } else if (given[0] || given[1] || given[2]) {
            const char* keys[] = {kRawKey, kBase2Key, kRightSizedKey};
            for (std::size_t i = 0; i < 3; ++i) {
                if (!given[i])
                    return EntryFault{keys[i], "missing"};
            }
        }
        return std::nullopt;
    }

    CatalogueFileEntry entry;

private:
    DiskCapacities capacities{};
    bool given[3] = {false, false, false};  // raw, base-2, right-sized
};

} // namespace

EntryCheck CheckEntry(const EntryFields& fields)
{
    EntryCheck check;
    EntryReader reader(fields.name);
    check.fault = reader.Name();
    // The order a file's reader meets the keys in: sorted.
    const std::pair<const char*, const std::optional<EntryFields::Value>*> inKeyOrder[] = {
        {kAfrKey, &fields.afrPercent}, {kBase2Key, &fields.base2Gb},   {kBerKey, &fields.ber},
        {kClassKey, &fields.diskClass}, {kPriceKey, &fields.price},    {kRawKey, &fields.rawGb},
        {kRebuildKey, &fields.rebuildMBs}, {kRightSizedKey, &fields.rightSizedGb},
    };
    for (const auto& [key, value] : inKeyOrder) {
        if (!check.fault && *value)
            check.fault = reader.Field(key, **value);
    }
    if (!check.fault)
        check.fault = reader.Finish();
    if (!check.fault)
        check.entry = std::move(reader.entry);
    return check;
}

std::optional<double> EntryNumber(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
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
        return std::nullopt;
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (digits() == 0)
            return std::nullopt;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digits() == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;

    double value = 0;
    const std::from_chars_result read = std::from_chars(text.data(), text.data() + text.size(), value);
    if (read.ec == std::errc::result_out_of_range) {
        // Too small reads as the zero it rounds to, too large as an infinity: neither is taken.
        // (Only so long a mantissa as no one types could make a negative exponent large.)
        const std::size_t exponent = text.find_first_of("eE");
        const bool negative = text.front() == '-';
        const bool tiny = exponent != std::string_view::npos ? text[exponent + 1] == '-'
                                                             : text[negative ? 1 : 0] == '0';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
        return negative ? -value : value;
    }
    return value;
}

std::string EntryLabel(std::size_t index, const std::string& name)
{
    std::string label = std::string(kDisksKey) + "[" + std::to_string(index) + "]";
    if (!name.empty())
        label += " (" + Quoted(name) + ")";
    return label;
}

std::string NameKey(std::string_view name)
{
    // A name that is not UTF-8 (it can only come from a command line) is compared byte by byte,
    // ASCII letters folded.
    const std::optional<std::string> folded = FoldedText(name);
    std::string key;
    for (const char c : folded ? std::string_view(*folded) : name) {
        if (c == ' ' || c == '\t')
            continue;
        key += folded || c < 'A' || c > 'Z' ? c : static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

std::string_view ClassName(DiskClass diskClass)
{
    const DiskClassRow* row = DiskClassRowOf(diskClass);
    return row ? row->name : std::string_view();
}

std::optional<DiskClass> ClassFromName(std::string_view name)
{
    const std::string key = NameKey(name);
    for (DiskClass diskClass = 0; diskClass < kDiskClassCount; ++diskClass) {
        if (key == NameKey(ClassName(diskClass)))
            return diskClass;
    }
    return std::nullopt;
}

std::string ClassList()
{
    std::string list;
    for (DiskClass diskClass = 0; diskClass < kDiskClassCount; ++diskClass) {
        if (diskClass > 0)
            list += diskClass + 1 == kDiskClassCount ? " or " : ", ";
        list += ClassName(diskClass);
    }
    return list;
}

DiskCatalogue::DiskCatalogue()
{
    for (const DiskModel& model : kDiskCatalogue) {
        DiskModelEntry entry;
        entry.name = std::string(model.name);
        entry.diskClass = DiskClassOf(model.name);
        entry.capacities = model.capacities;
        entry.builtIn = true;
        places.emplace(NameKey(entry.name), disks.size());
        disks.push_back(std::move(entry));
    }
}

const DiskModelEntry* DiskCatalogue::Find(std::string_view name) const
{
    const auto found = places.find(NameKey(name));
    return found == places.end() ? nullptr : &disks[found->second];
}

std::vector<std::string> DiskCatalogue::NearestNames(std::string_view name, std::size_t count) const
{
    const std::string key = NameKey(name);
    // Names that hold what was typed first ("4TB SATA" for both 4 TB models), then by edit
    // distance.
    std::vector<std::tuple<bool, std::size_t, std::size_t>> ranked;  // not held, distance, index
    for (std::size_t i = 0; i < disks.size(); ++i) {
        const std::string other = NameKey(disks[i].name);
        ranked.emplace_back(other.find(key) == std::string::npos, EditDistance(key, other), i);
    }
    std::stable_sort(ranked.begin(), ranked.end());
    std::vector<std::string> names;
    for (std::size_t i = 0; i < ranked.size() && i < count; ++i)
        names.push_back(disks[std::get<2>(ranked[i])].name);
    return names;
}

std::optional<FileError> DiskCatalogue::Add(const std::string& file,
                                            const std::vector<CatalogueFileEntry>& entries,
                                            std::size_t* failedEntry)
{
    std::vector<DiskModelEntry> added = disks;
    // Keys looked up in a table, so that a file of ten thousand disks reads in linear time: the
    // models already here, and where each name was first seen in this file, to name both places
    // of a duplicate.
    std::unordered_map<std::string, std::size_t> listed = places;
    listed.reserve(disks.size() + entries.size());
    std::unordered_map<std::string, std::size_t> seen;
    seen.reserve(entries.size());
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const CatalogueFileEntry& entry = entries[index];
        const std::string label = EntryLabel(index, entry.name);
        std::string key = NameKey(entry.name);
        const auto fault = [&](std::string field, std::string problem) {
            if (failedEntry)
                *failedEntry = index;
            return FileError{file, label, std::move(field), std::move(problem)};
        };
        if (const auto earlier = seen.find(key); earlier != seen.end())
            return fault(kNameKey, "the same name as " +
                                       EntryLabel(earlier->second, entries[earlier->second].name) +
                                       " (names are compared ignoring case and blanks)");

        const auto found = listed.find(key);
        seen.emplace(key, index);
        const auto existing =
            found == listed.end() ? added.end() : added.begin() + static_cast<std::ptrdiff_t>(found->second);
        if (existing != added.end()) {
            if (!existing->builtIn)
                return fault(kNameKey,
                             "the same name as the disk \"" + existing->name + "\" already listed");
            if (entry.diskClass || entry.capacities || entry.afrPercent || entry.ber || entry.rebuildMBs)
                return fault(entry.diskClass    ? kClassKey
                             : entry.capacities ? kRawKey
                             : entry.afrPercent ? kAfrKey
                             : entry.ber        ? kBerKey
                                                : kRebuildKey,
                             "\"" + existing->name + "\" is a built-in model: only its price can be given");
            if (!entry.price)
                return fault(kPriceKey, "missing (an entry for the built-in model \"" + existing->name +
                                            "\" gives its price)");
            existing->price = entry.price;
            continue;
        }
        if (!entry.diskClass)
            return fault(kClassKey, "missing");
        if (!entry.capacities)
            return fault(kRawKey, "missing");
        DiskModelEntry disk;
        disk.name = entry.name;
        disk.diskClass = *entry.diskClass;
        disk.capacities = *entry.capacities;
        disk.price = entry.price;
        disk.afrPercent = entry.afrPercent;
        disk.ber = entry.ber;
        disk.rebuildMBs = entry.rebuildMBs;
        listed.emplace(std::move(key), added.size());
        added.push_back(std::move(disk));
    }
    disks = std::move(added);
    places = std::move(listed);
    return std::nullopt;
}

CatalogueFileContents ParseCatalogueFile(const std::string& file, std::string_view text)
{
    CatalogueFileContents contents;
    const auto fail = [&](std::string entry, std::string field, std::string problem) {
        contents.entries.clear();
        contents.error = FileError{file, std::move(entry), std::move(field), std::move(problem)};
        return contents;
    };

    Json root;
    if (std::optional<JsonFault> fault = ParseJson(text, root))
        return fail(std::move(fault->where), std::move(fault->key), std::move(fault->problem));
    if (!root.is_object())
        return fail("", "", "must be a JSON object with the key \"disks\"");
    for (const auto& item : root.items()) {
        if (item.key() != kDisksKey)
            return fail("", item.key(), "unknown key (the file holds only \"disks\")");
    }
    if (!root.contains(kDisksKey))
        return fail("", kDisksKey, "missing");
    const Json& disks = root[kDisksKey];
    if (!disks.is_array())
        return fail("", kDisksKey, "must be a list of disks");

    for (std::size_t index = 0; index < disks.size(); ++index) {
        const Json& object = disks[index];
        if (!object.is_object())
            return fail(EntryLabel(index, ""), "", "must be an object with name, class and capacities");

        const auto name = object.find(kNameKey);
        if (name == object.end())
            return fail(EntryLabel(index, ""), kNameKey, "missing");
        if (!name->is_string())
            return fail(EntryLabel(index, ""), kNameKey, "must be text");
        EntryReader reader(name->get<std::string>());
        const std::string label = EntryLabel(index, reader.entry.name);
        if (std::optional<EntryFault> fault = reader.Name())
            return fail(label, fault->field, fault->problem);
        for (const auto& item : object.items()) {
            const std::string& key = item.key();
            if (key == kNameKey)
                continue;
            if (!EntryReader::Reads(key))
                return fail(label, key,
                            "unknown key (an entry has name, class, raw_gb, base2_gb, "
                            "right_sized_gb, price, afr_percent, ber and rebuild_mb_s)");
            if (std::optional<EntryFault> fault = reader.Field(key, ValueOf(item.value())))
                return fail(label, fault->field, fault->problem);
        }
        if (std::optional<EntryFault> fault = reader.Finish())
            return fail(label, fault->field, fault->problem);
        contents.entries.push_back(std::move(reader.entry));
    }
    return contents;
}

std::optional<FileError> LoadCatalogueFile(const std::string& utf8Path, DiskCatalogue& catalogue)
{
    const ReadResult read = ReadWholeFile(utf8Path);
    if (!read.contents)
        return FileError{utf8Path, "", "", "cannot be read: " + read.error};
    const CatalogueFileContents contents = ParseCatalogueFile(utf8Path, *read.contents);
    if (contents.error)
        return contents.error;
    return catalogue.Add(utf8Path, contents.entries);
}

std::string CatalogueFileText(const std::vector<CatalogueFileEntry>& entries)
{
    JsonWriter json(2);
    json.BeginObject();
    json.Key(kDisksKey);
    WriteCatalogueEntries(json, entries);
    json.EndObject();
    return json.Text() + "\n";
}

void WriteCatalogueEntries(JsonWriter& json, const std::vector<CatalogueFileEntry>& entries)
{
    json.BeginArray();
    for (const CatalogueFileEntry& entry : entries) {
        json.BeginObject();
        json.Key(kNameKey).String(entry.name);
        if (entry.diskClass)
            json.Key(kClassKey).String(ClassName(*entry.diskClass));
        if (entry.capacities) {
            json.Key(kRawKey).RawNumber(CapacityText(entry.capacities->rawGb));
            json.Key(kBase2Key).RawNumber(CapacityText(entry.capacities->base2Gb));
            json.Key(kRightSizedKey).RawNumber(CapacityText(entry.capacities->rightSizedGb));
        }
        if (entry.price)
            json.Key(kPriceKey).Number(*entry.price);
        if (entry.afrPercent)
            json.Key(kAfrKey).Number(*entry.afrPercent);
        if (entry.ber)
            json.Key(kBerKey).Number(*entry.ber);
        if (entry.rebuildMBs)
            json.Key(kRebuildKey).Number(*entry.rebuildMBs);
        json.EndObject();
    }
    json.EndArray();
}

std::string CapacityText(float gigabytes)
{
    // The reader goes through double first; where that could round the other way, the float's
    // exact value is written instead.
    char digits[64];
    std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, gigabytes);
    double read = 0;
    std::from_chars(digits, written.ptr, read);
    if (static_cast<float>(read) != gigabytes)
        written = std::to_chars(digits, digits + sizeof digits, static_cast<double>(gigabytes));
    return std::string(digits, written.ptr);
}

} // namespace orvenly::planning
