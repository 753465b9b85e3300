#include "planner/Exports.h"

#include "planner/CapacityPicture.h"
#include "planning/capacity_chart.h"
#include "planning/chart_svg.h"
#include "planning/files.h"
#include "planning/plan_text.h"

#include <wx/frame.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <cstdlib>
#include <ctime>

namespace orvenly::planner {

namespace {

std::string NoPicture(const planning::PlanRow& row)
{
    return "no capacity to picture: " +
           (row.unreachable ? *row.unreachable : row.shown.status.value_or("no result"));
}

} // namespace

std::optional<std::string> ExportCsv(const std::string& utf8Path,
                                     const std::vector<const planning::PlanRow*>& rows,
                                     const planning::PlanInputs& inputs)
{
    return planning::WriteFileAtomically(utf8Path, planning::PlanCsvFile(rows, inputs));
}

std::optional<std::string> ExportSvg(const std::string& utf8Path, const planning::PlanRow& row)
{
    const std::optional<planning::CapacityChart> chart = planning::ChartOf(row);
    if (!chart)
        return NoPicture(row);
    return planning::WriteFileAtomically(utf8Path, planning::ChartSvg(*chart));
}

std::optional<std::string> ExportPng(const std::string& utf8Path, const planning::PlanRow& row,
                                     const wxSize& size, double scale)
{
    if (!planning::HasResult(row))
        return NoPicture(row);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    // A hidden window of its own gives the picture the toolkit's font, and leaves the planner's
    // windows alone.
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxString());
    auto* picture = new CapacityPicture(frame);
    picture->SetBreakdown(&row);
    const wxSize natural = picture->NaturalSize();
    const wxSize shown(size.x > 0 ? size.x : natural.x, size.y > 0 ? size.y : natural.y);
    const wxImage image = picture->Render(shown, scale).ConvertToImage();
    frame->Destroy();

    wxMemoryOutputStream stream;
    if (!image.IsOk() || !image.SaveFile(stream, wxBITMAP_TYPE_PNG))
        return std::string("the picture could not be encoded as PNG");
    std::string bytes(stream.GetLength(), '\0');
    stream.CopyTo(bytes.data(), bytes.size());
    return planning::WriteFileAtomically(utf8Path, bytes);
}

std::optional<std::string> ExportReport(const std::string& utf8Path, planning::PlanReport report)
{
    if (report.date.empty())
        report.date = ReportDate();
    if (report.version.empty())
        report.version = ORVENLY_VERSION;
    return planning::WriteFileAtomically(utf8Path, planning::ReportHtml(report));
}

std::string ReportDate()
{
    std::time_t now = std::time(nullptr);
    const char* fixed = std::getenv("SOURCE_DATE_EPOCH");
    const bool reproducible = fixed && *fixed;
    if (reproducible)
        now = static_cast<std::time_t>(std::strtoll(fixed, nullptr, 10));
    const std::tm* day = reproducible ? std::gmtime(&now) : std::localtime(&now);
    char text[16] = "";
    if (day)
        std::strftime(text, sizeof text, "%Y-%m-%d", day);
    return text;
}

} // namespace orvenly::planner
