#include "planner/exports.h"

#include "planning/plan_text.h"

#include <algorithm>

namespace orvenly::planner {

namespace {

std::string Lower(std::string text)
{
    for (char& c : text)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return text;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

std::optional<ExportKind> ExportKindOf(const std::string& fileName)
{
    const std::string name = Lower(fileName);
    if (EndsWith(name, ".csv"))
        return ExportKind::Csv;
    if (EndsWith(name, ".svg"))
        return ExportKind::Svg;
    if (EndsWith(name, ".html") || EndsWith(name, ".htm"))
        return ExportKind::Report;
    return std::nullopt;
}

ExportResult ExportText(ExportKind kind, const Comparison& comparison, const std::string& /*selected*/)
{
    ExportResult result;
    if (kind != ExportKind::Csv) {
        result.error = "this build writes CSV only";
        return result;
    }
    std::string text = planning::PlanCsvHeader(OutputUnitFromSelection(comparison.inputs.unitSelection));
    for (const planning::PlanRow& row : comparison.rows)
        text += planning::PlanCsvRow(row, comparison.inputs);
    result.text = std::move(text);
    return result;
}

} // namespace orvenly::planner
