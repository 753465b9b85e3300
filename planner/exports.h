#pragma once
// What the planner writes to files: the comparison as the twin's planning CSV, the capacity
// picture as SVG and a report as HTML. The window's File > Export and the exports without a
// window write the same bytes.

#include "planner/comparison.h"

#include <optional>
#include <string>

namespace orvenly::planner {

enum class ExportKind { Csv, Svg, Report };

// The kind a file name asks for by its extension (".csv", ".svg", ".html" or ".htm").
std::optional<ExportKind> ExportKindOf(const std::string& fileName);

struct ExportResult {
    std::optional<std::string> text;
    std::string error;  // why there is none
};

// The file's text for every model of the comparison, in catalogue order; the picture and the
// report are of `selected` (a model's name), or of the model the twin's table shows first.
ExportResult ExportText(ExportKind kind, const Comparison& comparison, const std::string& selected);

} // namespace orvenly::planner
