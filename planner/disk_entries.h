#pragma once
// The user's own disks as the editor holds them, as texts typed into its fields, and their
// check: each entry goes through the catalogue's own check of an entry and the list through
// the catalogue's check of a file's entries, so the editor applies exactly the file reader's
// checks and names faults as it does.

#include "planning/catalogue.h"
#include "planning/file_error.h"

#include <optional>
#include <string>
#include <vector>

namespace orvenly::planner {

struct DiskFields {
    std::string name;
    std::string diskClass;  // "SSD", "SAS", "FC", "SATA"; empty for a built-in model's price
    std::string rawGb;
    std::string base2Gb;
    std::string rightSizedGb;
    std::string price;      // empty: none
};

std::vector<DiskFields> FieldsOf(const std::vector<planning::CatalogueFileEntry>& entries);

struct EntriesCheck {
    std::vector<planning::CatalogueFileEntry> entries;  // when there is no error
    std::optional<planning::FileError> error;
    std::optional<std::size_t> entry;  // the entry the error is in
};
EntriesCheck CheckEntries(const std::string& file, const std::vector<DiskFields>& disks);

} // namespace orvenly::planner
