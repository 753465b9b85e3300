#pragma once
// The planner's main window: the inputs on the left, the table of every disk model planned for
// them on the right, and below it where the selected model's capacity goes. Every keystroke
// and choice plans again, through the same reader and the same plans as the twin.

#include "planner/assumptions.h"
#include "planner/comparison.h"
#include "planner/form_values.h"

#include <wx/filehistory.h>
#include <wx/frame.h>
// Not declared ahead: on some ports wxInfoBar is another name for the generic bar.
#include <wx/infobar.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class wxCheckBox;
class wxChoice;
class wxComboBox;
class wxDataViewCtrl;
class wxDataViewEvent;
class wxNotebook;
class wxRadioButton;
class wxScrolledWindow;
class wxSplitterWindow;
class wxStaticText;
class wxTextCtrl;
class CapacityPicture;
class CapacityTable;
class wxBoxSizer;
class wxButton;

namespace orvenly::planner {

enum class Discarding;  // planner/Desktop.h

class ComparisonModel;
class FieldMessage;
class SafetyPanel;

// Where the planner finds what it works with.
struct PlannerPaths {
    wxString ownCatalogue;  // the user's own disks (disks.json in their configuration folder)
    wxString twin;          // orvenly-cli, as the copied command line starts it
    wxString calculator;    // orvenly, opened from the Help menu
};

class PlannerFrame : public wxFrame
{
public:
    explicit PlannerFrame(const PlannerPaths& paths);
    ~PlannerFrame() override;

    // Opens a scenario, or says why it cannot (the window is then as it was).
    std::optional<wxString> OpenScenario(const wxString& path);
    // Saves the inputs as a scenario, or says why they could not be saved.
    std::optional<wxString> SaveScenario(const wxString& path);
    bool IsModified() const;

    // What the window shows, for its tests and benchmarks.
    const Comparison& Shown() const { return shown.comparison; }
    std::optional<std::string> SelectedModel() const;
    wxString MessageBeside(Field field) const;
    wxString CommandLineOfSelection() const;
    // Why the table is not the plan of what the fields say, while a field is in error:
    // "Need at least: an amount above zero, ...". Every action that uses the plan refuses then.
    std::optional<wxString> NotCurrent() const;
    // File > Export after its dialog: the name typed and the filter chosen. Says why nothing
    // was written, or gives the file written.
    std::optional<wxString> ExportTo(const wxString& typed, int filterIndex,
                                     wxString* written = nullptr);
    // What the bar over the window says of the user's own disks; empty while it is closed.
    wxString CatalogueNotice() const;
    // What it says of the scenario opened, where the window plans it otherwise than the file
    // says (both RAID types); empty while it is closed or says nothing of the kind.
    wxString ScenarioNotice() const;
    unsigned long RecalculationCount() const { return recalculations; }
    // The picture of the selected row, for the tests and the benchmark.
    CapacityPicture* Picture() const { return picture; }
    // The "How safe" panel of the selected row.
    SafetyPanel* Safety() const { return safety; }
    // The pages under the table: where the capacity goes, and how safe the plan is.
    wxNotebook* ResultPages() const { return pages; }
    // What the table and the pictures under it are cut off by, while it is not current; empty
    // while they are current.
    wxString PicturesNotCurrent() const;
    // The local guide Help opens, where one is found for the program in `programFolder`:
    // installed, or in the build tree.
    static std::optional<wxString> GuideFile(const wxString& programFolder);

private:
    // What the table shows: the plans and the catalogue and option values they were made with.
    struct Planned {
        std::shared_ptr<const CatalogueInUse> catalogue;
        planning::Scenario values;
        Comparison comparison;
    };

    void CreateMenus();
    void CreateControls();
    wxWindow* CreateInputs(wxWindow* parent);
    wxWindow* CreateResults(wxWindow* parent);
    void BindInputs();

    FormValues ReadForm() const;
    void WriteForm(const FormValues& form);
    planning::Scenario ScenarioOfInputs() const;
    void UseCatalogue(std::shared_ptr<const CatalogueInUse> catalogue);
    // The disk-model choice holds all models, the model chosen and a way to the picker, which
    // lists the rest: a choice of ten thousand models would take minutes to fill.
    void FillDiskChoice(const std::string& selection);
    void OnDiskChoice(wxCommandEvent& event);
    void ChooseModel();

    void Recalculate();
    void ShowProblem(const std::optional<InputProblem>& problem);
    void ShowRows();
    void UpdateColumns();
    // Shows whether the table is current, and enables the actions that use the plan only then.
    void ShowCurrent();
    // Refuses the action `id` while the table is not current, saying why in the status bar.
    bool RefusedWhileNotCurrent(int id);
    void RestoreSelection();
    void KeepSelection();
    void ShowSelected();
    void ShowSafety(bool show);
    // Greys the picture and the How safe panel, with the reason over them, while the table
    // is not current: they show its selected row.
    void ShowPicturesCurrent(const std::optional<wxString>& why);
    void FitSash();
    // The bottom pane's height that shows its page whole, and the least the table keeps.
    int BottomWanted() const;
    int TableLeast() const;
    void FitBottom();
    // `grow`: widen the window too where it is narrower than that.
    void KeepPictureWhole(bool grow);
    int PictureLeastWidth() const;
    // Each column of the table at least as wide as its heading and the figures it shows. Once
    // the sort arrow has moved, a column still as wide as this last made it is narrowed too.
    void FitColumns(bool arrowMoved = false);
    void FitInputs();
    // The opening size and place: the size asked for, within the screen's work area.
    void FitToScreen();
    void UpdateTitle();
    const planning::PlanRow* SelectedRow() const;
    std::vector<const planning::PlanRow*> RowsAsShown() const;
    // The model column the table is sorted by (-1: none) and whether ascending.
    std::pair<int, bool> SortOrder() const;

    bool ConfirmDiscard(const wxString& before, Discarding what);
    bool Save();
    bool SaveAs();
    void OpenAndReport(const wxString& path);
    void CopyText(const std::string& text);
    void SaveSettings();

    void OnInput(wxCommandEvent& event);
    // Ticked by the user: the figures asked for are shown, the How safe page brought to the front.
    void OnReliabilityBox(wxCommandEvent& event);
    void OnSelectionChanged(wxDataViewEvent& event);
    void OnColumnSorted(wxDataViewEvent& event);
    void OnNew(wxCommandEvent& event);
    void OnOpen(wxCommandEvent& event);
    void OnOpenRecent(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnSaveAs(wxCommandEvent& event);
    void OnExport(wxCommandEvent& event);
    void OnQuit(wxCommandEvent& event);
    void OnCopyRow(wxCommandEvent& event);
    void OnCopyRowCsv(wxCommandEvent& event);
    void OnCopyTableText(wxCommandEvent& event);
    void OnCopyTableCsv(wxCommandEvent& event);
    void OnCopyCommandLine(wxCommandEvent& event);
    void OnMyDisks(wxCommandEvent& event);
    void OnSimulate(wxCommandEvent& event);
    void OnAssumptions(wxCommandEvent& event);
    void OnOpenCalculator(wxCommandEvent& event);
    void OnGuide(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    PlannerPaths paths;
    std::shared_ptr<const CatalogueInUse> catalogue;
    // The user's starting points for each disk class's reliability figures.
    ClassAssumptions classAssumptions;
    Planned shown;
    // The scenario file, and its text as last opened or saved: what "unsaved" compares with.
    wxString scenarioFile;
    std::string savedText;
    // Keys of an opened scenario the window has no field for, kept for saving it again.
    planning::Scenario keptKeys;
    std::optional<std::string> selectedName;
    std::string diskModel;  // the model the fields plan, empty for all
    // The field in error at the last recalculation, if any: the table shows an earlier plan.
    std::optional<InputProblem> problem;
    std::array<wxString, kFieldCount> fieldCaptions;
    int exportKind = 0;  // the kind last exported, which the next export offers first
    wxString notice;
    wxString scenarioNotice;
    bool selecting = false;  // the selection is being set, not chosen
    bool sashToFit = false;  // the bottom's height follows the pages once the window has its size
    bool figuresAsked = false;  // the How safe figures are asked for
    int rememberedBottom = 0;   // the bottom's height as the user last left it
    unsigned long recalculations = 0;
    wxFileHistory history;

    wxInfoBar* infoBar = nullptr;
    wxSplitterWindow* splitter = nullptr;
    wxRadioButton* askTotal = nullptr;
    wxRadioButton* askNeed = nullptr;
    wxTextCtrl* total = nullptr;
    wxTextCtrl* amount = nullptr;
    wxChoice* amountUnit = nullptr;
    wxChoice* disk = nullptr;
    wxChoice* raid = nullptr;
    wxTextCtrl* spares = nullptr;
    wxTextCtrl* root = nullptr;
    wxComboBox* groupSize = nullptr;
    wxTextCtrl* volumeReserve = nullptr;
    wxTextCtrl* aggregateReserve = nullptr;
    wxTextCtrl* waflReserve = nullptr;
    wxChoice* unit = nullptr;
    wxChoice* basis = nullptr;
    wxCheckBox* reliability = nullptr;
    wxTextCtrl* maxLoss = nullptr;
    wxTextCtrl* years = nullptr;
    wxTextCtrl* replaceHours = nullptr;
    std::array<FieldMessage*, kFieldCount> messages{};
    wxDataViewCtrl* table = nullptr;
    wxStaticText* notCurrent = nullptr;  // over the table, while it is not current
    ComparisonModel* model = nullptr;  // owned by the table
    CapacityPicture* picture = nullptr;
    CapacityTable* breakdown = nullptr;
    SafetyPanel* safety = nullptr;
    wxNotebook* pages = nullptr;
    wxScrolledWindow* capacityPage = nullptr;
    wxBoxSizer* capacitySizer = nullptr;  // the picture and its numbers, beside or under it
    wxStaticText* picturesNotCurrent = nullptr;  // over the pages, while the table is not current
    wxWindow* inputs = nullptr;
    int breakdownWidth = 0;  // the table of numbers with every column whole
    // The width FitColumns last gave each column, 0 where it gave none.
    std::vector<int> fittedWidths;
};

} // namespace orvenly::planner
