#pragma once
// How safe the selected row's layout is: its reliability figures in words, the first-order
// formula with its numbers, the shares of the loss rate, a small picture of the chance of loss
// over the years for this layout and its neighbours, and a simulation run on request on a
// worker thread, whose result is dropped when the plan changes.

#include "planner/SimulationRunner.h"
#include "planner/safety.h"

#include <wx/panel.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class wxButton;
class wxTextCtrl;
class wxGauge;
class wxStaticText;

namespace orvenly::planner {

// The picture of planning/reliability_chart.h, drawn with a graphics context: sharp at every
// scale, in the desktop's colours, its curves told apart by their dashes too.
class ReliabilityPicture : public wxWindow
{
public:
    explicit ReliabilityPicture(wxWindow* parent);
    void SetChart(std::optional<planning::ReliabilityChart> shown);
    const std::optional<planning::ReliabilityChart>& Chart() const { return chart; }

protected:
    wxSize DoGetBestClientSize() const override;

private:
    void OnPaint(wxPaintEvent& event);
    std::optional<planning::ReliabilityChart> chart;
};

class SafetyPanel : public wxPanel
{
public:
    explicit SafetyPanel(wxWindow* parent);

    // Shows the figures, or without them why there are none. A change of figures drops any
    // simulation and its result.
    void ShowFigures(std::optional<SafetyFigures> figures, const wxString& whyNone = wxString());

    // Runs the simulation of the shown layout; Cancel keeps what it reached.
    void StartSimulation();
    void CancelSimulation();
    bool Simulating() const { return runner.Running(); }
    // Nothing more of any simulation is still to come from its thread.
    bool SimulationStopped() const { return runner.WorkerStopped(); }
    // The missions the current simulation had run at its last report.
    std::uint64_t SimulatedRuns() const { return reached; }
    // Stops any simulation and forgets its result: the plan it was of has changed.
    void DropSimulation();
    // How many missions a simulation runs, as if typed into its field (tests use fewer).
    void SetSimulationRuns(std::uint64_t runs);
    // The simulation's runs and threads as the fields hold them and the settings keep them:
    // a value as the twin's --simulate and --threads read it, else why not.
    struct SimulationChoice {
        std::optional<planning::SimulationSettings> settings;
        std::string problem;
    };
    SimulationChoice ChosenSimulation() const;
    // Every core, up to eight: a simulation's threads where none are chosen.
    static unsigned DefaultThreads();

    // The texts shown, for the tests and the screen reader.
    wxString FiguresText() const;
    wxString SimulationText() const;
    ReliabilityPicture* Picture() const { return picture; }

protected:
    wxSize DoGetBestClientSize() const override;

private:
    int WordsWidth() const;
    // Sets a label wrapped to the words' column, and wraps it again when the panel's width
    // changes.
    void SetWrapped(wxStaticText* text, const wxString& label);
    void Rewrap();
    void ShowSimulating(bool on);

    std::optional<SafetyFigures> figures;
    wxWindow* words = nullptr;
    wxStaticText* heading = nullptr;
    wxStaticText* lines = nullptr;
    wxStaticText* formula = nullptr;
    ReliabilityPicture* picture = nullptr;
    wxButton* simulate = nullptr;
    wxButton* cancel = nullptr;
    wxGauge* progress = nullptr;
    wxStaticText* simulated = nullptr;
    wxTextCtrl* runsField = nullptr;
    wxTextCtrl* threadsField = nullptr;
    wxString linesText;
    wxString formulaText;
    wxString simulatedText;
    int wrappedFor = -1;
    std::uint64_t reached = 0;
    SimulationRunner runner;
};

} // namespace orvenly::planner
