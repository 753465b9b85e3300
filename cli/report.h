#pragma once
// What the command-line twin prints for one calculation: the dialog's own texts, one per line
// with the dialog's caption; or a CSV row; or JSON, the same texts with the numbers they show.

#include "model/recalculation.h"
#include "planning/json_writer.h"
#include "planning/plan.h"
#include "planning/simulation.h"

#include <string>

namespace orvenly::cli {

// The four totals and the two RAID-group lines, or the message and the two lines.
std::string Report(const DisplayedResult& shown);

// One row per calculation, as the dialog shows it.
std::string CsvHeader();
std::string CsvRow(const DisplayedResult& shown);

// One JSON object: the dialog's texts with the numbers they show, the disk model and the
// RAID-group size used; with `planning`, what was asked for, the breakdown and the price.
// README's section on the twin describes its fields.
// With the row's reliability figures, a "reliability" object (and the simulation's where given).
void WriteJson(planning::JsonWriter& json, const planning::PlanRow& row,
               const planning::PlanInputs& inputs, bool planning,
               const planning::SimulationResult* simulation = nullptr);

} // namespace orvenly::cli
