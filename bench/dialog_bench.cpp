// Recalculate on a live dialog, against writing the texts it shows straight into the widgets,
// with and without the event loop that follows.
// Needs an X display (run under xvfb-run without one).

#include "ui/ControlIds.h"
#include "ui/MainFrm.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/init.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>

#include <array>
#include <map>
#include <cstdio>

namespace {

namespace ids = orvenly::ids;

constexpr std::array<int, 4> kOutputIds{ids::txtTotalRightSizeCapacity, ids::txtTotalBase2Capacity,
                                        ids::txtUsableCapacity, ids::txtTotalRawCapacity};
constexpr std::array<int, 3> kLabelIds{ids::lbStatus, ids::lbNetAppRecommendedStatus,
                                       ids::lbBestRaidGroupSizesBasedOnSelection};

TMainFrm* g_dialog = nullptr;

// Looked up once: finding a window by id is not part of what is measured.
template <class T>
T* Control(int id)
{
    static std::map<int, wxWindow*> found;
    wxWindow*& window = found[id];
    if (!window)
        window = g_dialog->FindWindow(id);
    return static_cast<T*>(window);
}

// What a keystroke in the total field does: the field's text event reaches the handler.
void SendTextEvent()
{
    wxCommandEvent event(wxEVT_TEXT, ids::txtTotalDisks);
    event.SetEventObject(Control<wxTextCtrl>(ids::txtTotalDisks));
    g_dialog->ProcessWindowEvent(event);
}

void PickUnit(int selection)
{
    wxChoice* unit = Control<wxChoice>(ids::cbOutputUnitFormat);
    unit->SetSelection(selection);
    wxCommandEvent event(wxEVT_CHOICE, ids::cbOutputUnitFormat);
    event.SetEventObject(unit);
    event.SetInt(selection);
    g_dialog->ProcessWindowEvent(event);
}

struct ShownTexts {
    std::array<wxString, 4> outputs;
    std::array<wxString, 3> labels;
};

ShownTexts CurrentTexts()
{
    ShownTexts texts;
    for (std::size_t i = 0; i < kOutputIds.size(); ++i)
        texts.outputs[i] = Control<wxTextCtrl>(kOutputIds[i])->GetValue();
    for (std::size_t i = 0; i < kLabelIds.size(); ++i)
        texts.labels[i] = Control<wxStaticText>(kLabelIds[i])->GetLabel();
    return texts;
}

void WriteStraight(const ShownTexts& texts)
{
    for (std::size_t i = 0; i < kOutputIds.size(); ++i)
        Control<wxTextCtrl>(kOutputIds[i])->ChangeValue(texts.outputs[i]);
    for (std::size_t i = 0; i < kLabelIds.size(); ++i)
        Control<wxStaticText>(kLabelIds[i])->SetLabel(texts.labels[i]);
}

void BM_RecalculateUnchanged(benchmark::State& state)
{
    for (auto _ : state)
        SendTextEvent();
}
BENCHMARK(BM_RecalculateUnchanged);

void BM_WriteStraightUnchanged(benchmark::State& state)
{
    const ShownTexts texts = CurrentTexts();
    for (auto _ : state)
        WriteStraight(texts);
}
BENCHMARK(BM_WriteStraightUnchanged);

void BM_RecalculateUnitToggle(benchmark::State& state)
{
    int unit = 0;
    for (auto _ : state) {
        unit = 1 - unit;
        PickUnit(unit);
    }
    PickUnit(0);
}
BENCHMARK(BM_RecalculateUnitToggle);

void BM_WriteStraightUnitToggle(benchmark::State& state)
{
    PickUnit(1);
    const ShownTexts terabytes = CurrentTexts();
    PickUnit(0);
    const ShownTexts gigabytes = CurrentTexts();
    bool tb = false;
    for (auto _ : state) {
        tb = !tb;
        WriteStraight(tb ? terabytes : gigabytes);
    }
    WriteStraight(gigabytes);
}
BENCHMARK(BM_WriteStraightUnitToggle);

// The same two, each pick followed by a turn of the event loop as a user's is: there GTK does
// what it put off, the redrawing and, after a new tooltip, a query of where the pointer is.
void BM_RecalculateUnitToggleAndLoop(benchmark::State& state)
{
    int unit = 0;
    for (auto _ : state) {
        unit = 1 - unit;
        PickUnit(unit);
        wxYield();
    }
    PickUnit(0);
    wxYield();
}
BENCHMARK(BM_RecalculateUnitToggleAndLoop);

void BM_WriteStraightUnitToggleAndLoop(benchmark::State& state)
{
    PickUnit(1);
    const ShownTexts terabytes = CurrentTexts();
    PickUnit(0);
    const ShownTexts gigabytes = CurrentTexts();
    wxYield();
    bool tb = false;
    for (auto _ : state) {
        tb = !tb;
        WriteStraight(tb ? terabytes : gigabytes);
        wxYield();
    }
    WriteStraight(gigabytes);
    wxYield();
}
BENCHMARK(BM_WriteStraightUnitToggleAndLoop);

// GTK's own change notifications count what really reached the widgets: an entry reports only
// a real change, a label every time its text is set, any widget every time its tooltip is set.
void CountWrite(int* writes)
{
    ++*writes;
}

void ReportWidgetWrites()
{
    const char* names[] = {"txtTotalRightSizeCapacity", "txtTotalBase2Capacity",
                           "txtUsableCapacity",         "txtTotalRawCapacity",
                           "lbStatus",                  "lbNetAppRecommendedStatus",
                           "lbBestRaidGroupSizesBasedOnSelection"};
    std::printf("widget writes in one recalculation with unchanged inputs:\n");
    for (std::size_t i = 0; i < std::size(names); ++i) {
        const int id = i < 4 ? kOutputIds[i] : kLabelIds[i - 4];
        GtkWidget* widget = GTK_WIDGET(g_dialog->FindWindow(id)->GetHandle());
        int texts = 0;
        int tooltips = 0;
        const gulong text = g_signal_connect_swapped(widget, i < 4 ? "changed" : "notify::label",
                                                     G_CALLBACK(CountWrite), &texts);
        const gulong tooltip = g_signal_connect_swapped(widget, "notify::tooltip-text",
                                                        G_CALLBACK(CountWrite), &tooltips);
        SendTextEvent();
        g_signal_handler_disconnect(widget, text);
        g_signal_handler_disconnect(widget, tooltip);
        std::printf("  %-38s text %d, tooltip %d\n", names[i], texts, tooltips);
    }
}

} // namespace

int main(int argc, char** argv)
{
    wxApp::SetInstance(new wxApp);
    // The toolkit gets no arguments: the benchmark's own options are not for it.
    int toolkitArgc = 1;
    if (!wxEntryStart(toolkitArgc, argv))
        return 2;
    wxTheApp->CallOnInit();
    g_dialog = new TMainFrm(nullptr, ids::dialog, wxS("WxDialog1"));
    g_dialog->Show(true);
    for (int i = 0; i < 20; ++i)
        wxYield();

    ReportWidgetWrites();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    delete g_dialog;
    wxEntryCleanup();
    return 0;
}
