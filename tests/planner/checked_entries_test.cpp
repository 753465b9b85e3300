// The editor's list kept checked edit by edit gives, after every edit, the fault that checking
// the whole list again gives: the same words, the same entry, the same first one.

#include "planner/disk_entries.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace orvenly::planner;

DiskFields Own(std::string name, std::string diskClass = "SATA")
{
    return DiskFields{std::move(name), std::move(diskClass), "4000", "3725.3", "3711", ""};
}

// A built-in model's entry: a price and nothing else.
DiskFields Price(std::string name, std::string price)
{
    return DiskFields{std::move(name), "", "", "", "", std::move(price)};
}

std::string FaultOf(const EntriesCheck& check)
{
    if (!check.error)
        return "(none)";
    return check.error->Text() + " @" + std::to_string(check.entry.value_or(999));
}

struct Edit {
    const char* what;
    std::function<void(CheckedEntries&, std::vector<DiskFields>&)> apply;
};

// The same edit to the kept list and to a plain copy, which CheckEntries reads whole.
Edit Set(std::size_t index, DiskFields disk)
{
    return {"set", [=](CheckedEntries& kept, std::vector<DiskFields>& plain) {
                kept.Set(index, disk);
                plain[index] = disk;
            }};
}
Edit Append(DiskFields disk)
{
    return {"append", [=](CheckedEntries& kept, std::vector<DiskFields>& plain) {
                kept.Append(disk);
                plain.push_back(disk);
            }};
}
Edit Remove(std::size_t index)
{
    return {"remove", [=](CheckedEntries& kept, std::vector<DiskFields>& plain) {
                kept.Remove(index);
                plain.erase(plain.begin() + static_cast<std::ptrdiff_t>(index));
            }};
}

TEST(CheckedEntries, EveryEditGivesTheFaultTheWholeListGives)
{
    const std::string file = "disks.json";
    const std::vector<DiskFields> start = {Own("a"), Own("b"), Own("c"), Price("2TB SATA", "95.5"), Own("d")};
    const std::vector<Edit> edits = {
        Set(4, Own("A ")),                   // the same name as the first, ignoring case and blanks
        Set(2, Own("b")),                    // an earlier one used twice comes first
        Set(3, Own("x", "SATA")),            // fine
        Set(1, Own("2tb sata")),             // a built-in model's name with capacities
        Set(0, DiskFields{"a", "SATA", "4000", "3725.3", "40000", ""}),  // right-sized above raw
        Set(4, Own("", "SSD")),              // no name: each entry's own check before the list's
        Remove(0),                           // the faults move up with their entries
        Set(3, Own("e")),
        Set(0, Own("f")),
        Append(Own("F")),                    // a new entry named as an earlier one
        Append(Price("2TB SATA", "")),       // a built-in model's entry without its price
        Remove(5),
        Remove(4),
        Set(0, Own("g")),
        Append(Price("2TB SATA", "90")),
        Append(Price("2TB SATA", "91")),     // two prices for one built-in model
        Remove(4),
        Set(0, DiskFields{"g", "HDD", "4000", "3725.3", "3711", ""}),  // no such class
        Set(0, Own("g")),
    };
    CheckedEntries kept(file, start);
    std::vector<DiskFields> plain = start;
    EXPECT_EQ(FaultOf(kept.Fault()), FaultOf(CheckEntries(file, plain)));
    std::size_t faults = 0;
    for (std::size_t step = 0; step < edits.size(); ++step) {
        SCOPED_TRACE(std::to_string(step) + ": " + edits[step].what);
        edits[step].apply(kept, plain);
        const EntriesCheck whole = CheckEntries(file, plain);
        EXPECT_EQ(FaultOf(kept.Fault()), FaultOf(whole));
        EXPECT_EQ(FaultOf(kept.Whole()), FaultOf(whole));
        ASSERT_EQ(kept.Size(), plain.size());
        faults += whole.error.has_value();
    }
    // The script goes through faults and out of them: the comparison is of both.
    EXPECT_GT(faults, 5u);
    EXPECT_FALSE(CheckEntries(file, plain).error);
}

} // namespace
