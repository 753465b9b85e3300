// A table longer than the screen: a keystroke tells the view of the changed rows on and near
// the screen at once and of the others soon after, each once, and keeps the selection (the
// screen following it) and the order, with every cell the engine's.

#include "tests/planner/PlannerFixture.h"

#include "planner/ComparisonModel.h"
#include "planning/plan_text.h"

#include <wx/dataview.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

namespace {

using namespace orvenly;
using planner::ComparisonModel;
using LongTableTest = PlannerFixture;

// Enough models of one's own that a change of every figure is more than the view is told at once.
constexpr unsigned kOwnModels = 600;

std::string ManyDisks()
{
    static const char* const classes[] = {"SSD", "SAS", "FC", "SATA"};
    std::string text = "{\"disks\": [\n";
    for (unsigned i = 0; i < kOwnModels; ++i) {
        const unsigned raw = 500 + (i * 37) % 20000;
        // Whole numbers: the tests run in a decimal-comma locale too.
        text += "{\"name\": \"own disk " + std::to_string(i) + "\", \"class\": \"" + classes[i % 4] +
                "\", \"raw_gb\": " + std::to_string(raw) + ", \"base2_gb\": " + std::to_string(raw * 9313 / 10000) +
                ", \"right_sized_gb\": " + std::to_string(raw * 92 / 100) + "}" + (i + 1 < kOwnModels ? ",\n" : "\n");
    }
    return text + "]}\n";
}

// The rows the view is told have changed, as it is told of them.
class Heard : public wxDataViewModelNotifier
{
public:
    explicit Heard(std::shared_ptr<std::multiset<unsigned>> rows) : rows(std::move(rows)) {}
    bool ItemAdded(const wxDataViewItem&, const wxDataViewItem&) override { return true; }
    bool ItemDeleted(const wxDataViewItem&, const wxDataViewItem&) override { return true; }
    bool ItemChanged(const wxDataViewItem& item) override
    {
        rows->insert(static_cast<ComparisonModel*>(GetOwner())->GetRow(item));
        return true;
    }
    bool ValueChanged(const wxDataViewItem&, unsigned) override { return true; }
    bool Cleared() override { return true; }
    void Resort() override {}

private:
    std::shared_ptr<std::multiset<unsigned>> rows;
};

std::vector<std::vector<std::string>> CellsOf(const std::vector<planning::PlanRow>& rows)
{
    std::vector<std::vector<std::string>> cells;
    for (const planning::PlanRow& row : rows)
        cells.push_back(planning::ComparisonLine(row, true));
    return cells;
}

std::set<unsigned> ChangedRows(const std::vector<std::vector<std::string>>& before,
                               const std::vector<std::vector<std::string>>& after)
{
    std::set<unsigned> changed;
    for (unsigned row = 0; row < std::min(before.size(), after.size()); ++row) {
        if (before[row] != after[row])
            changed.insert(row);
    }
    return changed;
}

planning::Scenario Total(const char* total)
{
    planning::Scenario values;
    values.Set("disk", "all");
    values.Set("total", total);
    return values;
}

TEST_F(LongTableTest, TheRowsOnTheScreenAreToldAtOnceAndTheOthersSoonAfterEachOnce)
{
    Open(ManyDisks());
    auto* model = static_cast<ComparisonModel*>(Table()->GetModel());
    const std::vector<planning::PlanRow> first = EnginePlans(Total("20"));
    const std::vector<planning::PlanRow> second = EnginePlans(Total("21"));
    ASSERT_EQ(first.size(), kOwnModels + planning::DiskCatalogue().Disks().size());
    ASSERT_TRUE(model->Show(first, -1, true));  // the window's models, every change told at once
    const std::set<unsigned> changed = ChangedRows(CellsOf(first), CellsOf(second));
    ASSERT_GT(changed.size(), ComparisonModel::kChangedAtOnce);

    auto heard = std::make_shared<std::multiset<unsigned>>();
    auto* notifier = new Heard(heard);
    model->AddNotifier(notifier);
    // Unsorted, so that the screen's rows are the catalogue's: 300 to 319, a page either side.
    ASSERT_TRUE(model->Show(second, -1, true, ComparisonModel::Screen{300, 20}));
    std::set<unsigned> inView;
    for (unsigned row : changed) {
        if (row >= 280 && row < 340)
            inView.insert(row);
    }
    EXPECT_EQ(std::set<unsigned>(heard->begin(), heard->end()), inView);
    EXPECT_EQ(heard->size(), inView.size());
    EXPECT_EQ(model->ChangesUntold(), changed.size() - inView.size());
    // Every cell is the new plan's already, told or not.
    const std::vector<std::vector<std::string>> expected = CellsOf(second);
    EXPECT_EQ(Cells(), expected);

    // The same plan again changes nothing, and what is still untold stays so, once.
    ASSERT_TRUE(model->Show(second, -1, true, ComparisonModel::Screen{0, 20}));
    EXPECT_EQ(model->ChangesUntold(), changed.size() - inView.size());

    EXPECT_TRUE(WaitFor([&] { return model->ChangesUntold() == 0; }));
    EXPECT_EQ(std::set<unsigned>(heard->begin(), heard->end()), changed);
    EXPECT_EQ(heard->size(), changed.size());

    // Without a screen (a window not shown yet) every change is told at once, as before.
    heard->clear();
    ASSERT_TRUE(model->Show(first, -1, true));
    EXPECT_EQ(std::set<unsigned>(heard->begin(), heard->end()), changed);
    EXPECT_EQ(model->ChangesUntold(), 0u);
    model->RemoveNotifier(notifier);
}

TEST_F(LongTableTest, AKeystrokeKeepsTheSelectionInSightAndTheOrder)
{
    Open(ManyDisks());
    auto* model = static_cast<ComparisonModel*>(Table()->GetModel());
    const auto sorting = [&] {
        const wxDataViewColumn* column = Table()->GetSortingColumn();
        return std::make_pair(column ? static_cast<int>(column->GetModelColumn()) : -1,
                              column ? column->IsSortOrderAscending() : true);
    };
    const auto [column, ascending] = sorting();
    const std::vector<unsigned> order = model->ShownOrder(column, ascending);
    // A row's place in the order shown (past the end for none).
    const auto at = [&](const wxDataViewItem& item) {
        return item.IsOk() ? std::find(order.begin(), order.end(), model->GetRow(item)) - order.begin()
                           : static_cast<std::ptrdiff_t>(order.size());
    };
    // Far down the table, clear of its first and last screens, each key waited on as the view
    // scrolls (it measures the rows it passes as it goes).
    Focus(planner::kIdTable);
    TypeChar(WXK_END);
    ASSERT_TRUE(WaitFor([&] { return at(Table()->GetSelection()) + 1 == static_cast<std::ptrdiff_t>(order.size()); }));
    for (int row = 0; row < 40; ++row)
        TypeChar(WXK_UP);
    ASSERT_TRUE(WaitFor([&] {
        const auto top = at(Table()->GetTopItem());
        const auto selected = at(Table()->GetSelection());
        return top > 100 && selected >= top && selected < top + Table()->GetCountPerPage();
    })) << "top " << at(Table()->GetTopItem()) << ", selected " << at(Table()->GetSelection());
    Settle();
    const std::string chosen = SelectedInView();
    ASSERT_FALSE(chosen.empty());
    ASSERT_EQ(frame->SelectedModel(), chosen);
    const std::vector<std::vector<std::string>> before = Cells();

    auto heard = std::make_shared<std::multiset<unsigned>>();
    auto* notifier = new Heard(heard);
    model->AddNotifier(notifier);
    TypeInto(planner::kIdTotal, "40");
    EXPECT_EQ(SelectedInView(), chosen);
    EXPECT_EQ(frame->SelectedModel(), chosen);
    // Sorted again, the screen follows the selected row: it stays in sight, below the top.
    {
        const std::vector<unsigned> now = model->ShownOrder(column, ascending);
        const auto at = [&](const wxDataViewItem& item) {
            return std::find(now.begin(), now.end(), model->GetRow(item)) - now.begin();
        };
        const auto selected = at(Table()->GetSelection());
        const auto shownTop = at(Table()->GetTopItem());
        EXPECT_GE(selected, shownTop);
        EXPECT_LT(selected, shownTop + Table()->GetCountPerPage());
    }
    EXPECT_EQ(sorting(), std::make_pair(column, ascending));
    const std::vector<std::vector<std::string>> expected = CellsOf(EnginePlans(Total("40")));
    EXPECT_EQ(Cells(), expected);
    const std::set<unsigned> changed = ChangedRows(before, expected);
    ASSERT_GT(changed.size(), ComparisonModel::kChangedAtOnce);
    // Typed key by key, the text plans on the way too: every change is told, some twice.
    EXPECT_TRUE(WaitFor([&] { return model->ChangesUntold() == 0; }));
    const std::set<unsigned> told(heard->begin(), heard->end());
    EXPECT_TRUE(std::includes(told.begin(), told.end(), changed.begin(), changed.end()));
    model->RemoveNotifier(notifier);
}

} // namespace
