// Planning on every keystroke and choice: the inputs are read as the twin reads its command
// line, every model asked for is planned, and the table is updated in place, keeping its
// selection, scroll position and sort order; a bad input is named beside its field, and the
// table keeps the last plan, greyed and marked as not current, until the fields plan again.

#include "planner/PlannerFrame.h"

#include "planner/CapacityPicture.h"
#include "planner/CapacityTable.h"
#include "planner/ComparisonModel.h"
#include "planner/FieldMessage.h"
#include "planner/SafetyPanel.h"
#include "planner/TableLook.h"
#include "planning/amount.h"
#include "planning/plan_text.h"
#include "planning/printable.h"

#include <wx/choice.h>
#include <wx/dataview.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace orvenly::planner {

namespace {

// The rows of the table kept in view, however tall the pages under it want to be.
constexpr int kLeastTableRows = 6;

} // namespace

void PlannerFrame::OnInput(wxCommandEvent& /*event*/)
{
    Recalculate();
}

void PlannerFrame::OnReliabilityBox(wxCommandEvent& /*event*/)
{
    Recalculate();
    if (!reliability->GetValue())
        return;
    // Without page events, and the keys stay with the box: the user may untick it again or go
    // on through the form.
    pages->ChangeSelection(static_cast<std::size_t>(pages->FindPage(safety)));
    if (wxWindow::FindFocus() != reliability)
        reliability->SetFocus();
}

planning::Scenario PlannerFrame::ScenarioOfInputs() const
{
    planning::Scenario values = ScenarioOf(ReadForm());
    // The catalogue the plans use, so that the twin reading the scenario plans the same.
    if (!catalogue->file.empty() && (catalogue->file != paths.ownCatalogue.utf8_string() ||
                                     !catalogue->entries.empty()))
        values.Set("catalogue", catalogue->file);
    // The per-class disk assumptions as the twin reads them, so that a scenario or a command
    // line made from the window plans the same; a scenario's value for every disk over them.
    for (const auto& [key, value] : ScenarioOfAssumptions(classAssumptions).values)
        values.Set(key, value);
    for (const auto& [key, value] : keptKeys.values)
        values.Set(key, value);
    values.breakdown = keptKeys.breakdown;
    return values;
}

void PlannerFrame::Recalculate()
{
    ++recalculations;
    const bool need = askNeed->GetValue();
    total->Enable(!need);
    amount->Enable(need);
    amountUnit->Enable(need);

    // Whatever changed, a simulation of the plan before it no longer applies.
    safety->DropSimulation();
    planning::Scenario values = ScenarioOfInputs();
    // The class assumptions are in the values, as the twin would read them.
    Comparison next = Compare(values, catalogue->catalogue);
    // The field's own reason, quoting what was typed there: the unit is chosen beside it.
    if (next.problem && next.problem->field == Field::Amount) {
        const planning::AmountRead read = planning::ReadAmountNumber(
            amount->GetValue().utf8_string(),
            amountUnit->GetSelection() == 1 ? OutputUnit::Tb : OutputUnit::Gb);
        if (!read.amount)
            next.problem->message = read.problem;
    }
    ShowProblem(next.problem);
    problem = next.problem;
    if (!next.problem) {
        shown.catalogue = catalogue;
        shown.values = std::move(values);
        shown.comparison = std::move(next);
        ShowRows();
    }
    ShowCurrent();
    ShowPicturesCurrent(NotCurrent());
    UpdateTitle();
}

wxString PlannerFrame::PicturesNotCurrent() const
{
    return picturesNotCurrent->IsShown() ? picturesNotCurrent->GetLabel() : wxString();
}

void PlannerFrame::ShowPicturesCurrent(const std::optional<wxString>& why)
{
    // The pages show the table's selected row: not current while the table is not, said in
    // words over them as over the table, and greyed.
    const wxString line =
        why ? wxS("Not current while \u201c") + fieldCaptions[static_cast<std::size_t>(problem->field)] +
                  wxS("\u201d is in error: these show the plan before the change.")
            : wxString();
    if (picturesNotCurrent->GetLabel() != line) {
        picturesNotCurrent->SetLabel(line);
        picturesNotCurrent->SetToolTip(why ? *why : wxString());
        picturesNotCurrent->Show(why.has_value());
        picturesNotCurrent->GetParent()->Layout();
    }
    picture->SetStale(why ? *why : wxString());
    if (breakdown->IsThisEnabled() == why.has_value()) {
        breakdown->Enable(!why);
        safety->Enable(!why);
        safety->Picture()->Refresh();
    }
}

void PlannerFrame::ShowProblem(const std::optional<InputProblem>& problem)
{
    for (std::size_t field = 0; field < kFieldCount; ++field) {
        const bool here = problem && static_cast<std::size_t>(problem->field) == field;
        messages[field]->SetMessage(here ? wxString::FromUTF8(problem->message) : wxString());
    }
}

void PlannerFrame::ShowRows()
{
    UpdateColumns();
    const auto [column, ascending] = SortOrder();
    // What the table shows now, for a long table to hear first of the rows on the screen;
    // where the view cannot say, it hears of every row at once.
    std::optional<ComparisonModel::Screen> screen;
    const wxDataViewItem top = table->IsShownOnScreen() ? table->GetTopItem() : wxDataViewItem();
    const int page = top.IsOk() ? table->GetCountPerPage() : 0;
    if (page > 0)
        screen = ComparisonModel::Screen{model->GetRow(top), static_cast<unsigned>(page)};
    if (model->Show(shown.comparison.rows, column, ascending, screen))
        KeepSelection();
    else
        RestoreSelection();
    FitColumns();
    ShowSelected();
}

void PlannerFrame::UpdateColumns()
{
    const OutputUnit unit = OutputUnitFromSelection(shown.comparison.inputs.unitSelection);
    // The price columns only where the catalogue knows a price.
    const std::vector<planning::DiskModelEntry>& disks = catalogue->catalogue.Disks();
    const bool prices = std::any_of(disks.begin(), disks.end(),
                                    [](const planning::DiskModelEntry& entry) { return entry.price; });
    const std::optional<planning::ReliabilityOptions>& reliability = shown.comparison.inputs.reliability;
    const double years = reliability ? reliability->missionYears : planning::kDefaultMissionYears;
    const std::vector<const planning::PlanColumn*>& columns = ComparisonModel::Columns();
    bool shownChanged = false;
    for (unsigned column = 0; column < columns.size(); ++column) {
        wxDataViewColumn* shownColumn = table->GetColumn(column);
        const wxString title = wxString::FromUTF8(planning::ColumnHeading(*columns[column], unit, years));
        if (shownColumn->GetTitle() != title)
            shownColumn->SetTitle(title);
        const bool hidden = !planning::ShownWith(*columns[column], prices, reliability.has_value(), false);
        if (shownColumn->IsHidden() != hidden) {
            shownColumn->SetHidden(hidden);
            shownChanged = true;
        }
    }
    if (shownChanged)
        FitColumnsAfterShowing(table);
}

std::pair<int, bool> PlannerFrame::SortOrder() const
{
    const wxDataViewColumn* sorting = table->GetSortingColumn();
    if (!sorting)
        return {-1, true};
    return {static_cast<int>(sorting->GetModelColumn()), sorting->IsSortOrderAscending()};
}

std::vector<const planning::PlanRow*> PlannerFrame::RowsAsShown() const
{
    const auto [column, ascending] = SortOrder();
    std::vector<const planning::PlanRow*> rows;
    for (unsigned row : model->ShownOrder(column, ascending))
        rows.push_back(&shown.comparison.rows[row]);
    return rows;
}

void PlannerFrame::RestoreSelection()
{
    // The same model as before where it is still planned, else the first row shown.
    std::optional<unsigned> row = selectedName ? model->RowOf(*selectedName) : std::nullopt;
    if (!row && model->RowCount() > 0) {
        const std::vector<const planning::PlanRow*> rows = RowsAsShown();
        row = static_cast<unsigned>(rows.front() - shown.comparison.rows.data());
    }
    selecting = true;
    if (row) {
        const wxDataViewItem item = model->GetItem(*row);
        table->Select(item);
        table->EnsureVisible(item);
        selectedName = model->NameAt(*row);
    } else {
        table->UnselectAll();
        selectedName.reset();
    }
    selecting = false;
}

void PlannerFrame::KeepSelection()
{
    // The generic table (Windows) keeps the selected position when rows are sorted again,
    // rather than the selected row; the selection follows the model instead.
    const std::optional<unsigned> row = selectedName ? model->RowOf(*selectedName) : std::nullopt;
    if (!row)
        return;
    const wxDataViewItem item = model->GetItem(*row);
    if (table->GetSelection() == item)
        return;
    selecting = true;
    table->UnselectAll();
    table->Select(item);
    table->SetCurrentItem(item);
    selecting = false;
}

void PlannerFrame::OnColumnSorted(wxDataViewEvent& event)
{
    KeepSelection();
    // Room for the arrow in the heading it has moved to, and none left in the one it has left.
    FitColumns(true);
    event.Skip();
}

const planning::PlanRow* PlannerFrame::SelectedRow() const
{
    if (!selectedName)
        return nullptr;
    const std::optional<unsigned> row = model->RowOf(*selectedName);
    return row ? &shown.comparison.rows[*row] : nullptr;
}

void PlannerFrame::ShowSelected()
{
    const planning::PlanRow* row = SelectedRow();
    const int leastWidth = picture->LeastWidth();
    picture->SetBreakdown(row);
    breakdown->SetBreakdown(row);
    std::optional<SafetyFigures> figures;
    if (row) {
        // The run's options, the class assumptions in them, for the row's neighbours too.
        figures = SafetyOf(*row, shown.comparison.inputs);
    }
    const wxString whyNone = !shown.comparison.inputs.reliability
                                 ? wxS("Tick \u201cCheck how safe\u201d, or give a bound on the loss, for "
                                       "the selected plan\u2019s figures.")
                             : row ? wxS("No figures: the selected model has no plan.")
                                   : wxString();
    safety->ShowFigures(std::move(figures), whyNone);
    ShowSafety(shown.comparison.inputs.reliability.has_value());
    if (picture->LeastWidth() != leastWidth) {
        FitBottom();
        picture->GetParent()->Layout();
        if (IsShownOnScreen())
            CallAfter([this] { KeepPictureWhole(true); });
    }
    // While a field is in error the status bar keeps saying so.
    if (problem)
        return;
    wxString status;
    if (row && !planning::HasResult(*row)) {
        status = wxString::FromUTF8(planning::Printable(row->disk->name) + ": " +
                                    planning::Printable(planning::NoResultReason(*row)));
    } else if (row) {
        // The size the plan used, and the dialog's own proposal for that many disks, which
        // follows the proposal basis rather than the size.
        status = wxString::FromUTF8(planning::Printable(row->disk->name) + ": RAID-group size " +
                                    std::to_string(row->groupSize.value_or(0))) +
                 wxS("; proposed for ") + basis->GetStringSelection() + wxS(": ") +
                 wxString::FromUTF8(row->shown.layoutLine);
    }
    if (GetStatusBar()->GetStatusText() != status)
        SetStatusText(status);
}

void PlannerFrame::ShowSafety(bool show)
{
    // The How safe page is always there, saying how to ask for its figures; its tab says
    // when they are there.
    if (show == figuresAsked)
        return;
    figuresAsked = show;
    const int page = pages->FindPage(safety);
    pages->SetPageText(static_cast<std::size_t>(page), show ? wxS("How safe \u2022") : wxS("How safe"));
}

int PlannerFrame::TableLeast() const
{
    // The caption over the table, its headings and a few rows.
    const int row = table->GetCharHeight() + table->FromDIP(10);
    return table->GetPosition().y + row + table->FromDIP(10) + kLeastTableRows * row;
}

int PlannerFrame::BottomWanted() const
{
    // The tabs, and the taller of the pages as it shows whole.
    const int border = wxSizerFlags::GetDefaultBorder();
    // The numbers folded under the picture are scrolled to.
    const int capacity = FromDIP(picture->NaturalSize()).y + 2 * border;
    const int page = std::max(capacity, safety->GetMinSize().y + 2 * border);
    // The tabs: a line of text in their padding.
    const int tabs = pages->GetCharHeight() + pages->FromDIP(22);
    const int line = picturesNotCurrent->IsShown() ? picturesNotCurrent->GetSize().y + border : 0;
    return page + tabs + border + line;
}

void PlannerFrame::FitSash()
{
    // The pane under the table as tall as the user left it, or as its pages need, where the
    // table keeps its least height, once the window is on the screen with its size.
    if (!sashToFit || !IsShownOnScreen())
        return;
    // Now with the window manager's frame around it.
    FitToScreen();
    const int total = splitter->GetClientSize().y;
    if (total <= 0)
        return;
    sashToFit = false;
    if (!splitter->IsSplit()) {
        wxWindow* bottomPane = pages->GetParent();
        bottomPane->SetSize(wxSize(splitter->GetClientSize().x, BottomWanted()));
        // The How safe page's controls placed for a page's size before GTK first sizes it:
        // laid out for the few pixels a new panel has, its buttons and scroll bar would be
        // given less than their least.
        safety->GetSizer()->SetDimension(wxPoint(0, 0), wxSize(splitter->GetClientSize().x, BottomWanted()));
        splitter->SplitHorizontally(splitter->GetWindow1(), bottomPane, total / 2);
    }
    int bottom = rememberedBottom > 0 ? rememberedBottom : BottomWanted();
    rememberedBottom = 0;
    bottom = std::min(bottom, total - TableLeast() - splitter->GetSashSize());
    bottom = std::max(bottom, splitter->GetMinimumPaneSize());
    splitter->SetSashPosition(std::max(splitter->GetMinimumPaneSize(), total - bottom - splitter->GetSashSize()));
}

void PlannerFrame::OnSelectionChanged(wxDataViewEvent& /*event*/)
{
    if (selecting)
        return;
    const wxDataViewItem item = table->GetSelection();
    if (item.IsOk())
        selectedName = model->NameAt(model->GetRow(item));
    ShowSelected();
}

} // namespace orvenly::planner
