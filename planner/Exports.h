#pragma once
// The planner's exports, each written whole or not at all: the table as CSV, the capacity
// picture as SVG and PNG, and the plan as one HTML report. Each returns empty on success, else
// why the file could not be written (the file named is then untouched).

#include "planning/plan.h"
#include "planning/report_html.h"

#include <wx/gdicmn.h>

#include <optional>
#include <string>
#include <vector>

namespace orvenly::planner {

// The planning CSV of the rows, in the table's order.
std::optional<std::string> ExportCsv(const std::string& utf8Path,
                                     const std::vector<const planning::PlanRow*>& rows,
                                     const planning::PlanInputs& inputs);

// The row's capacity picture; a row without a result has none to export.
std::optional<std::string> ExportSvg(const std::string& utf8Path, const planning::PlanRow& row);

// The picture at its natural size (or `size`, in device-independent pixels) on `scale` times as
// many pixels, in the desktop's current colours. Needs the toolkit running.
std::optional<std::string> ExportPng(const std::string& utf8Path, const planning::PlanRow& row,
                                     const wxSize& size = wxDefaultSize, double scale = 2);

// The report: inputs, the rows, the selected row's picture, the date (today unless given) and
// this program's version.
std::optional<std::string> ExportReport(const std::string& utf8Path, planning::PlanReport report);

// One kind of export, as the File menu offers it and the command line names it. Every kind is
// written from the whole plan: the rows in the table's order, the row pictured (`selected`), the
// inputs and, for the report, the inputs' labels.
struct ExportKind {
    const char* extension;    // "html": the name's ending, without its dot
    const char* description;  // "HTML report", as the file dialog's filter names it
    const char* option;       // "--export-report", as orvenly-planner takes it
    const char* help;         // what the option's help says it writes
    bool picture;             // pictures one row: the selected one, or the first shown
    bool toolkit;             // needs the toolkit running (the PNG's fonts)
    std::optional<std::string> (*write)(const std::string& utf8Path,
                                        const planning::PlanReport& plan);
};

// The kinds in the order the File menu's dialog offers them.
const std::vector<ExportKind>& ExportKinds();
// The kind a file name ends in (any case), if it is one of them.
const ExportKind* ExportKindOfName(const std::string& utf8Name);
// The file dialog's filters, one per kind in the table's order: "HTML report (*.html)|*.html|...".
std::string ExportFilters();

// What File > Export writes for the name typed and the filter chosen: the kind follows the name's
// extension where it is one of the kinds, else the chosen filter, whose extension is added.
struct ExportTarget {
    std::string path;
    const ExportKind* kind = nullptr;
};
ExportTarget ExportTargetOf(const std::string& utf8Typed, int filterIndex);

// Today as the report writes it, "2024-05-31"; SOURCE_DATE_EPOCH, where set, fixes the day (in
// UTC), so that a build or a test can reproduce a report.
std::string ReportDate();

} // namespace orvenly::planner
