#pragma once
// A plan as text: the cells of a table that sets every disk model side by side, and its CSV
// with plain numbers (the unit in the column names) so that a spreadsheet can sum them. The
// twin and the planner window show these same texts.

#include "planning/plan.h"

#include <string>

namespace orvenly::planning {

struct ComparisonCells {
    std::string disk;
    std::string disks;       // the total, found or given
    std::string groups;      // the RAID groups the parity count implies
    std::string raw;         // with two decimals, in the unit of the totals
    std::string usable;
    std::string efficiency;  // usable as a share of raw, percent, two decimals
    std::string cost;        // empty where no price is known
    std::string costPerTb;   // per usable TB; empty where no price or nothing usable
};

// Empty cells but the name where the row has no result.
ComparisonCells CellsOf(const PlanRow& row);

std::string CsvField(const std::string& text);

// The header and one row of the planning CSV.
std::string PlanCsvHeader(OutputUnit unit);
std::string PlanCsvRow(const PlanRow& row, const PlanInputs& inputs);

// "24 = 2 spare + 3 root-volume + 4 parity + 15 data", with " - N wrapped" where a count wrapped.
std::string DisksText(const DiskRoles& disks);

// "1234.50": money with two decimals.
std::string MoneyText(double amount);

// "RAID-DP" or "RAID 4".
const char* RaidTypeName(RaidType raidType);

} // namespace orvenly::planning
