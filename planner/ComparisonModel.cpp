#include "planner/ComparisonModel.h"

#include "planning/catalogue.h"
#include "planning/decimal.h"
#include "planning/plan_flags.h"
#include "planning/reliability_chart.h"
#include "planning/run.h"

#include <wx/settings.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace orvenly::planner {

namespace {

// Relative luminance and contrast ratio as WCAG defines them.
double Luminance(const wxColour& colour)
{
    const auto linear = [](unsigned char channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.Red()) + 0.7152 * linear(colour.Green()) +
           0.0722 * linear(colour.Blue());
}

double Contrast(const wxColour& a, const wxColour& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The rows' text moved toward their background, as far as it still reads at 4.5:1 (with a
// margin), in whatever theme: greyed, never unreadable.
wxColour NotCurrentColour()
{
    const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOXTEXT);
    const wxColour background = wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX);
    constexpr double kLeast = 5.0;
    for (int step = 12; step > 0; --step) {
        const double t = step / 20.0;
        const auto mix = [t](unsigned char a, unsigned char b) {
            return static_cast<unsigned char>(std::lround(a * (1 - t) + b * t));
        };
        const wxColour muted(mix(text.Red(), background.Red()), mix(text.Green(), background.Green()),
                             mix(text.Blue(), background.Blue()));
        if (Contrast(muted, background) >= kLeast)
            return muted;
    }
    return text;
}

bool AboveBound(const planning::PlanRow& row)
{
    return planning::HasResult(row) && row.reliability && row.reliability->withinBound &&
           !*row.reliability->withinBound;
}

} // namespace

std::string DiskCellOf(const planning::PlanRow& row)
{
    std::string cell = row.disk->name;
    if (planning::HasResult(row) && !planning::PlanFlags(row).empty())
        cell += std::string("  ") + kCheckMark;
    if (AboveBound(row))
        cell += std::string("  ") + kAboveBoundMark;
    return cell;
}

std::string MarkSentencesOf(const planning::PlanRow& row)
{
    std::string text;
    if (planning::HasResult(row)) {
        for (const planning::PlanFlag& flag : planning::PlanFlags(row))
            text += (text.empty() ? "" : "\n") + flag.sentence;
    }
    if (AboveBound(row) && row.reliability) {
        text += (text.empty() ? "" : "\n") + std::string("A chance of data loss of ") +
                planning::PercentText(row.reliability->result.lossProbabilityMission) + " in " +
                planning::FormatSignificant(row.reliability->result.missionYears, 3) +
                " years, above the bound.";
        if (row.outsideBound)
            text += " " + *row.outsideBound;
    }
    return text;
}

const std::vector<const planning::PlanColumn*>& ComparisonModel::Columns()
{
    static const std::vector<const planning::PlanColumn*> columns = [] {
        std::vector<const planning::PlanColumn*> shown = planning::ComparisonColumns();
        for (const planning::PlanColumn* column : planning::EveryComparisonColumn()) {
            if (column->reliabilityOnly)
                shown.push_back(column);
        }
        return shown;
    }();
    return columns;
}

unsigned ComparisonModel::ColumnOf(std::string_view key)
{
    const std::vector<const planning::PlanColumn*>& columns = Columns();
    for (unsigned column = 0; column < columns.size(); ++column) {
        if (columns[column]->key == key)
            return column;
    }
    return static_cast<unsigned>(columns.size());
}

unsigned ComparisonModel::ColumnCount()
{
    return static_cast<unsigned>(Columns().size());
}

ComparisonModel::Line ComparisonModel::LineOf(const planning::PlanRow& row, const Line* before)
{
    Line line;
    line.name = row.disk->name;
    line.nameKey = before && before->name == line.name ? before->nameKey : planning::NameKey(line.name);
    line.result = planning::HasResult(row) && row.breakdown;
    line.marks = MarkSentencesOf(row);
    const std::vector<const planning::PlanColumn*>& columns = Columns();
    line.cells.reserve(columns.size());
    line.keys.assign(columns.size(), 0.0);
    for (std::size_t column = 0; column < columns.size(); ++column) {
        line.cells.push_back(columns[column]->names ? DiskCellOf(row) : planning::ShownCell(*columns[column], row));
        if (line.result && columns[column]->sortKey)
            line.keys[column] = columns[column]->sortKey(row);
    }
    return line;
}

bool ComparisonModel::Show(const std::vector<planning::PlanRow>& rows, int sortColumn, bool ascending,
                           std::optional<Screen> screen)
{
    std::vector<Line> next;
    next.reserve(rows.size());
    for (std::size_t row = 0; row < rows.size(); ++row)
        next.push_back(LineOf(rows[row], row < lines.size() ? &lines[row] : nullptr));
    PlaceInDisplayOrder(rows, next);

    const bool sameModels =
        next.size() == lines.size() &&
        std::equal(next.begin(), next.end(), lines.begin(),
                   [](const Line& a, const Line& b) { return a.name == b.name; });
    if (!sameModels) {
        lines = std::move(next);
        untold.assign(lines.size(), false);
        untoldCount = 0;
        teller.Stop();
        lastSortColumn = -2;
        Reset(RowCount());
        return false;
    }
    // Only Show changes the rows: the order it left them in still holds for the same sort.
    const std::vector<unsigned> before = sortColumn == lastSortColumn && ascending == lastAscending
                                             ? std::move(lastOrder)
                                             : ShownOrder(sortColumn, ascending);
    std::vector<unsigned> changed;
    for (unsigned row = 0; row < RowCount(); ++row) {
        if (next[row] == lines[row])
            continue;
        lines[row] = std::move(next[row]);
        changed.push_back(row);
    }
    // Each row told costs the toolkit a search through every row; a long table is told of the
    // rows it shows, a page either side, and the others later, so that each still hears of
    // every change (screen readers keep what they have read of a row until then).
    std::vector<bool> inView;
    if (screen && changed.size() > kChangedAtOnce) {
        inView.assign(lines.size(), false);
        const auto top = std::find(before.begin(), before.end(), screen->topRow);
        const std::size_t at = static_cast<std::size_t>(top - before.begin());
        const std::size_t page = std::max(screen->rows, 1u);
        const std::size_t first = at > page ? at - page : 0;
        const std::size_t last = std::min(before.size(), at + 2 * page);
        for (std::size_t position = first; position < last; ++position)
            inView[before[position]] = true;
    }
    for (unsigned row : changed) {
        if (inView.empty() || inView[row]) {
            if (untold[row]) {
                untold[row] = false;
                --untoldCount;
            }
            RowChanged(row);
        } else if (!untold[row]) {
            untold[row] = true;
            ++untoldCount;
        }
    }
    if (untoldCount > 0 && !teller.IsRunning())
        teller.StartOnce(1);
    // Sorting again costs the view a redraw of every row: only where the order changed.
    std::vector<unsigned> after = changed.empty() ? before : ShownOrder(sortColumn, ascending);
    if (after != before)
        Resort();
    lastOrder = std::move(after);
    lastSortColumn = sortColumn;
    lastAscending = ascending;
    return true;
}

void ComparisonModel::TellChanged(std::size_t count)
{
    for (unsigned row = 0; row < RowCount() && count > 0 && untoldCount > 0; ++row) {
        if (!untold[row])
            continue;
        untold[row] = false;
        --untoldCount;
        --count;
        RowChanged(row);
    }
}

void ComparisonModel::Teller::Notify()
{
    model.TellChanged(kChangedPerTurn);
    if (model.ChangesUntold() > 0)
        StartOnce(1);
}

std::optional<unsigned> ComparisonModel::RowOf(const std::string& name) const
{
    for (unsigned row = 0; row < RowCount(); ++row) {
        if (lines[row].name == name)
            return row;
    }
    return std::nullopt;
}

std::vector<unsigned> ComparisonModel::ShownOrder(int column, bool ascending) const
{
    std::vector<unsigned> order(lines.size());
    std::iota(order.begin(), order.end(), 0u);
    if (column >= 0) {
        std::stable_sort(order.begin(), order.end(), [&](unsigned a, unsigned b) {
            return CompareRows(a, b, static_cast<unsigned>(column), ascending) < 0;
        });
    }
    return order;
}

wxString ComparisonModel::GetColumnType(unsigned /*column*/) const
{
    return wxS("string");
}

void ComparisonModel::GetValueByRow(wxVariant& value, unsigned row, unsigned column) const
{
    value = wxString::FromUTF8(lines[row].cells[column]);
}

bool ComparisonModel::SetValueByRow(const wxVariant& /*value*/, unsigned /*row*/, unsigned /*column*/)
{
    return false;  // the table only shows
}

bool ComparisonModel::SetCurrent(bool isCurrent)
{
    if (current == isCurrent)
        return false;
    current = isCurrent;
    return true;
}

bool ComparisonModel::GetAttrByRow(unsigned row, unsigned /*column*/, wxDataViewItemAttr& attr) const
{
    // A model with no result says why in the status bar when selected; here it only stands back.
    const bool italic = !lines[row].result;
    if (!italic && current)
        return false;
    if (italic)
        attr.SetItalic(true);
    if (!current)
        attr.SetColour(NotCurrentColour());
    return true;
}

int ComparisonModel::Compare(const wxDataViewItem& first, const wxDataViewItem& second,
                             unsigned column, bool ascending) const
{
    return CompareRows(GetRow(first), GetRow(second), column, ascending);
}

void ComparisonModel::PlaceInDisplayOrder(const std::vector<planning::PlanRow>& rows, std::vector<Line>& lines)
{
    const std::vector<const planning::PlanRow*> order = planning::DisplayOrderOf(rows);
    for (unsigned place = 0; place < order.size(); ++place)
        lines[static_cast<std::size_t>(order[place] - rows.data())].displayPlace = place;
}

int ComparisonModel::CompareRows(unsigned first, unsigned second, unsigned column,
                                 bool ascending) const
{
    const Line& a = lines[first];
    const Line& b = lines[second];
    const auto sign = [](auto x, auto y) { return x < y ? -1 : x > y ? 1 : 0; };
    // Models without a result stay at the end whichever way the column sorts.
    if (a.result != b.result)
        return a.result ? -1 : 1;
    const planning::PlanColumn& shown = *Columns()[column];
    int order = 0;
    if (!shown.sortKey)
        order = a.nameKey.compare(b.nameKey);
    else if (a.result)
        order = sign(a.keys[column], b.keys[column]);
    if (order != 0)
        return ascending ? order : -order;
    // Equal in the column: as the run orders its table, either way the column sorts, so that
    // the window's first order (by disks) is the run's display order.
    return sign(a.displayPlace, b.displayPlace);
}

} // namespace orvenly::planner
