// One recalculation of the planner window's whole table and the repaint it brings, on a live
// window: 18 built-in models and 20 of one's own, disks needed for a target, the best group
// size; the target typed alternates between two amounts so that every figure changes. Needs an
// X display (run under xvfb-run without one).

#include "planner/CapacityPicture.h"
#include "planner/PlannerFrame.h"
#include "planner/PlannerIds.h"
#include "planner/safety.h"
#include "planning/catalogue.h"
#include "planning/files.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/init.h>
#include <wx/memconf.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace orvenly;

planner::PlannerFrame* g_frame = nullptr;
wxTextCtrl* g_amount = nullptr;

// The same 20 disks of one's own as planning_bench's whole table.
std::string OwnCatalogue()
{
    std::vector<planning::CatalogueFileEntry> own;
    for (int i = 0; i < 20; ++i) {
        const DiskCapacities& base = kDiskCatalogue[static_cast<std::size_t>(i) % kDiskCatalogue.size()].capacities;
        const float scale = 1.0f + static_cast<float>(i) * 0.37f;
        own.push_back({"own disk " + std::to_string(i), static_cast<DiskClass>(i % 4),
                       DiskCapacities{base.base2Gb * scale, base.rightSizedGb * scale, base.rawGb * scale},
                       100.0 + i});
    }
    return planning::CatalogueFileText(own);
}

// What a keystroke in the amount does (the field's text event plans every model), then the
// window painted before the next one.
void TypeAmountAndPaint(bool other)
{
    g_amount->SetValue(other ? wxS("101") : wxS("100"));
    g_frame->Update();
}

void BM_RecalculateAndRepaint(benchmark::State& state)
{
    bool other = false;
    for (auto _ : state) {
        other = !other;
        TypeAmountAndPaint(other);
    }
    state.counters["models"] = static_cast<double>(g_frame->Shown().rows.size());
}
BENCHMARK(BM_RecalculateAndRepaint)->Unit(benchmark::kMillisecond);

// The recalculation alone, its repaint left to the next loop.
void BM_RecalculateOnly(benchmark::State& state)
{
    bool other = false;
    for (auto _ : state) {
        other = !other;
        g_amount->SetValue(other ? wxS("101") : wxS("100"));
    }
    g_frame->Update();
}
BENCHMARK(BM_RecalculateOnly)->Unit(benchmark::kMillisecond);

// Each of many alternating keystrokes timed on its own: the median and the slowest tenth.
void ReportKeystrokes(int count, const char* what)
{
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        const auto start = std::chrono::steady_clock::now();
        TypeAmountAndPaint(i % 2 == 1);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    std::printf("recalculation and repaint of %zu models%s, %d keystrokes: median %.2f ms, 90th percentile %.2f ms, "
                "slowest %.2f ms\n",
                g_frame->Shown().rows.size(), what, count, times[times.size() / 2], times[times.size() * 9 / 10],
                times.back());
}

} // namespace

int main(int argc, char** argv)
{
    wxApp::SetInstance(new wxApp);
    int toolkitArgc = 1;
    if (!wxEntryStart(toolkitArgc, argv))
        return 2;
    wxTheApp->CallOnInit();
    wxConfigBase::Set(new wxMemoryConfig);

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "orvenly-planner-bench";
    std::filesystem::create_directories(folder);
    const std::string catalogue = (folder / "disks.json").string();
    if (planning::WriteFileAtomically(catalogue, OwnCatalogue()))
        return 2;

    planner::PlannerPaths paths;
    paths.ownCatalogue = wxString::FromUTF8(catalogue);
    g_frame = new planner::PlannerFrame(paths);
    g_frame->Show(true);
    // Disks needed for a target, with the best group size: Need at least, "best".
    auto* need = static_cast<wxRadioButton*>(g_frame->FindWindow(planner::kIdAskNeed));
    need->SetValue(true);
    wxCommandEvent choose(wxEVT_RADIOBUTTON, planner::kIdAskNeed);
    choose.SetEventObject(need);
    need->ProcessWindowEvent(choose);
    static_cast<wxComboBox*>(g_frame->FindWindow(planner::kIdGroupSize))->SetValue(wxS("best"));
    g_amount = static_cast<wxTextCtrl*>(g_frame->FindWindow(planner::kIdAmount));
    for (int i = 0; i < 50; ++i)
        wxYield();

    ReportKeystrokes(201, "");
    // The same with the reliability columns, the How safe panel of the selected row (its
    // neighbours planned too) and a bound on the loss that the search keeps to.
    auto* figures = static_cast<wxCheckBox*>(g_frame->FindWindow(planner::kIdReliability));
    figures->SetValue(true);
    wxCommandEvent tick(wxEVT_CHECKBOX, planner::kIdReliability);
    tick.SetEventObject(figures);
    figures->ProcessWindowEvent(tick);
    for (int i = 0; i < 20; ++i)
        wxYield();
    ReportKeystrokes(201, " with reliability");
    auto* bound = static_cast<wxTextCtrl*>(g_frame->FindWindow(planner::kIdMaxLoss));
    bound->SetValue(wxS("0.01"));
    for (int i = 0; i < 20; ++i)
        wxYield();
    ReportKeystrokes(201, " with reliability and a bound of 0.01 %");
    {
        // Of that, the How safe panel's figures for the selected row and its neighbours.
        const planner::Comparison& shown = g_frame->Shown();
        const auto start = std::chrono::steady_clock::now();
        constexpr int kTimes = 50;
        std::size_t layouts = 0;
        for (int i = 0; i < kTimes; ++i)
            layouts += planner::SafetyOf(shown.rows.front(), shown.inputs)->layouts.size();
        std::printf("the panel's figures and neighbours of one row: %.2f ms (%zu layouts)\n",
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kTimes,
                    layouts / kTimes);
    }
    bound->SetValue(wxString());
    figures->SetValue(false);
    figures->ProcessWindowEvent(tick);
    for (int i = 0; i < 20; ++i)
        wxYield();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    g_frame->Destroy();
    wxYield();
    std::filesystem::remove_all(folder);
    wxEntryCleanup();
    return 0;
}
