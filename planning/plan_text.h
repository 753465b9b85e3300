#pragma once
// A plan as text: the cells of a table that sets every disk model side by side, and its CSV
// with plain numbers (the unit in the column names) so that a spreadsheet can sum them. The
// twin and the planner window show these same texts.

#include "planning/plan.h"

#include <string>
#include <vector>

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

// The side-by-side table as text, one line per model with a result, in the order given, then a
// line for each model without one saying why: what the twin prints for every model and what
// the planner window copies. Its column titles, and a row's cells as the table shows them
// ("48.16 %", "-" where no price is known); the two cost columns only where prices are.
std::vector<std::string> ComparisonHeadings(OutputUnit unit, bool prices);
std::vector<std::string> ComparisonLine(const PlanRow& row, bool prices);
std::string ComparisonTable(const std::vector<const PlanRow*>& rows, const PlanInputs& inputs);

// Why a row has no result: the reason no total reaches the amount, or the dialog's message.
std::string NoResultReason(const PlanRow& row);

// Text padded with blanks to a width counted in terminal columns, not bytes, so that names
// outside ASCII line up too, wide characters included; to the right for numbers.
std::size_t ShownWidth(const std::string& text);
std::string PaddedText(const std::string& text, std::size_t width, bool right);

std::string CsvField(const std::string& text);

// The header and one row of the planning CSV, and the header and the rows in the order given.
std::string PlanCsvHeader(OutputUnit unit);
std::string PlanCsvRow(const PlanRow& row, const PlanInputs& inputs);
std::string PlanCsv(const std::vector<const PlanRow*>& rows, const PlanInputs& inputs);

// "24 = 2 spare + 3 root-volume + 4 parity + 15 data", with " - N wrapped" where a count wrapped.
std::string DisksText(const DiskRoles& disks);

// "1234.50": money with two decimals.
std::string MoneyText(double amount);

// "RAID-DP" or "RAID 4".
const char* RaidTypeName(RaidType raidType);

} // namespace orvenly::planning
