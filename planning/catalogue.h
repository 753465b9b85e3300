#pragma once
// Every disk model a plan can use: the dialog's 18, then the user's own from a catalogue file,
// with prices where the user gave them. Names are unique ignoring case and blanks, and a model
// is found by its name written either way.

#include "model/disk_catalogue.h"
#include "planning/file_error.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace orvenly::planning {

class JsonWriter;

struct DiskModelEntry {
    std::string name;
    DiskClass diskClass = kDiskClassUnknown;
    DiskCapacities capacities{};
    std::optional<double> price;  // per disk, in the user's currency
    bool builtIn = false;
    // The disk's own reliability figures, over its class's defaults; empty: the class's.
    std::optional<double> afrPercent{};  // failures per drive-year, percent
    std::optional<double> ber{};         // unrecoverable read errors per bit read
    std::optional<double> rebuildMBs{};  // rebuild rate, 10^6 bytes per second
};

// One entry of a catalogue file as written: a disk of the user's own (class and the three
// capacities, a price if known), or a price for one of the built-in models (name and price).
struct CatalogueFileEntry {
    std::string name;
    std::optional<DiskClass> diskClass;
    std::optional<DiskCapacities> capacities;
    std::optional<double> price;
    // A disk of one's own may give its reliability figures (afr_percent, ber, rebuild_mb_s).
    std::optional<double> afrPercent{};
    std::optional<double> ber{};
    std::optional<double> rebuildMBs{};
};

// One entry's fields as given, before any check: what a file holds under each key or what the
// disk editor has typed. A value is a number, a text, or anything else (a file's true, null, ...).
struct EntryFields {
    using Value = std::variant<std::monostate, double, std::string>;
    std::string name;
    std::optional<Value> diskClass;
    std::optional<Value> rawGb;
    std::optional<Value> base2Gb;
    std::optional<Value> rightSizedGb;
    std::optional<Value> price;
    std::optional<Value> afrPercent{};
    std::optional<Value> ber{};
    std::optional<Value> rebuildMBs{};
};

// The first fault of an entry: the field (its key in a file) and what is wrong with it.
struct EntryFault {
    std::string field;
    std::string problem;
};

struct EntryCheck {
    CatalogueFileEntry entry;  // when there is no fault
    std::optional<EntryFault> fault;
};

// The file reader's checks of one entry on its own, in the order it makes them for an entry
// with these keys: the name, then the fields in the order of their keys, then the capacities
// missing beside one that is given.
EntryCheck CheckEntry(const EntryFields& fields);

// A number typed where an entry holds one, read as a file's number: JSON's grammar, with
// blanks around it. Empty where the text is not such a number; a number beyond a double reads
// as an infinity, which no field takes.
std::optional<double> EntryNumber(std::string_view text);

// How errors name entry `index` of a file: "disks[3]", with its name when it has one.
std::string EntryLabel(std::size_t index, const std::string& name);

class DiskCatalogue
{
public:
    // The built-in models, in the dialog's order, without prices.
    DiskCatalogue();

    const std::vector<DiskModelEntry>& Disks() const { return disks; }
    const DiskModelEntry* Find(std::string_view name) const;
    // The names closest to a name that names no model, closest first.
    std::vector<std::string> NearestNames(std::string_view name, std::size_t count = 3) const;

    // Adds a file's disks after the models already here and its prices to the built-in ones.
    // On an error nothing changes; `failedEntry`, when given, is set to the entry at fault.
    std::optional<FileError> Add(const std::string& file, const std::vector<CatalogueFileEntry>& entries,
                                 std::size_t* failedEntry = nullptr);

private:
    std::vector<DiskModelEntry> disks;
    // Each model's place by its name's key, for look-ups in constant time.
    std::unordered_map<std::string, std::size_t> places;
};

// The entries of a catalogue file's text, checked for shape and types; `file` names it in errors.
struct CatalogueFileContents {
    std::vector<CatalogueFileEntry> entries;
    std::optional<FileError> error;
};
CatalogueFileContents ParseCatalogueFile(const std::string& file, std::string_view text);

// Reads a catalogue file and adds it to the catalogue; on any error the catalogue is unchanged.
std::optional<FileError> LoadCatalogueFile(const std::string& utf8Path, DiskCatalogue& catalogue);

// The text of a catalogue file holding these entries, as ParseCatalogueFile reads it back.
std::string CatalogueFileText(const std::vector<CatalogueFileEntry>& entries);

// The entries as the list a catalogue file's "disks" holds, where a scenario carries them too.
void WriteCatalogueEntries(JsonWriter& json, const std::vector<CatalogueFileEntry>& entries);

// A capacity as a catalogue file writes it: the shortest decimal that reads back as the same
// single-precision value, so 16763.8 stays 16763.8.
std::string CapacityText(float gigabytes);

// A name as names are compared: Unicode case folding with compatibility forms (NFKC_Casefold),
// blanks dropped.
std::string NameKey(std::string_view name);

// A class's name from the class table ("SSD", "SAS", ...), empty for none; and back, in any case.
std::string_view ClassName(DiskClass diskClass);
std::optional<DiskClass> ClassFromName(std::string_view name);
// Every class's name, as a sentence lists them: "SSD, SAS, FC or SATA".
std::string ClassList();

} // namespace orvenly::planning
