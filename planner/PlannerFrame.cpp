// Construction of the planner's window: its menus, its inputs with their captions and
// messages, the table and the picture; the members that plan, open and save, and copy have
// files of their own.

#include "planner/PlannerFrame.h"

#include "planner/Accessibility.h"
#include "planner/AssumptionsEditor.h"
#include "planner/CapacityPicture.h"
#include "planner/CapacityTable.h"
#include "planner/ComparisonModel.h"
#include "planner/Desktop.h"
#include "planner/FieldMessage.h"
#include "planner/ModelPicker.h"
#include "planner/PlannerIds.h"
#include "planner/SafetyPanel.h"
#include "planner/TableLook.h"
#include "planning/plan_text.h"

#include <wx/artprov.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/dcclient.h>
#include <wx/dataview.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/gbsizer.h>
#include <wx/infobar.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/persist/toplevel.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/stdpaths.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/valtext.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace orvenly::planner {

namespace {

// What a message under a field wraps to: about the width of the fields.
constexpr int kMessageWidth = 200;
// Room beside a cell's text.
constexpr int kCellPadding = 14;
// The rows whose texts the columns are fitted to.
constexpr unsigned kMeasuredRows = 1000;
// The height of the pane under the table and its page shown, as the user left them.
constexpr const char* kBottomKey = "/Planner/BottomHeight";
constexpr const char* kPageKey = "/Planner/Page";

constexpr const char* kRecentPath = "/Planner/Recent";
// The disk-model choice's last item, which opens the picker of every model.
const wxString kFindModel = wxS("Find a model\u2026");

wxString Caption(const wxString& mnemonicText)
{
    return mnemonicText + ":";
}

// A caption's text as a screen reader says it: no mnemonic, no colon.
wxString SpokenName(const wxString& mnemonicText)
{
    return wxControl::RemoveMnemonics(mnemonicText);
}

int HeadingWidth(wxWindow* window, const wxString& title, bool sorted)
{
    return window->GetTextExtent(title).x + HeadingRoom(window, sorted);
}

// The bar over the window, one line whatever it says: a long file name is elided in the
// middle, to the bar's width, and the whole message is its tooltip. Several lines, or a line
// wrapped, would push the bar's Close button out of sight.
class NoticeBar : public wxInfoBar
{
public:
    NoticeBar(wxWindow* parent, wxWindowID id) : wxInfoBar(parent, id)
    {
        Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
            event.Skip();
            if (IsShown() && !whole.empty())
                CallAfter([this] { ShowShortened(); });
        });
    }

    void ShowMessage(const wxString& message, int flags = wxICON_INFORMATION) override
    {
        whole = message;
        whole.Replace(wxS("\n"), wxS(" "));
        this->flags = flags;
        SetToolTip(whole);
        ShowShortened();
    }

    // What the bar shows now, shortened or whole.
    const wxString& Shown() const { return shown; }

private:
    void ShowShortened()
    {
        // The icon and the Close button beside the text, and the bar's padding.
        const int room = std::max(GetParent()->GetClientSize().x - FromDIP(120), FromDIP(200));
        wxClientDC dc(this);
        dc.SetFont(GetFont());
        const wxString text = wxControl::Ellipsize(whole, dc, wxELLIPSIZE_MIDDLE, room);
        if (text == shown && IsShown())
            return;
        shown = text;
        wxInfoBar::ShowMessage(shown, flags);
    }

    wxString whole;
    wxString shown;
    int flags = wxICON_INFORMATION;
};

wxTextCtrl* NumberField(wxWindow* parent, wxWindowID id, int width)
{
    return new wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxSize(width, -1));
}

} // namespace

PlannerFrame::PlannerFrame(const PlannerPaths& paths)
    : wxFrame(nullptr, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE, wxS("planner")),
      paths(paths), history(9)
{
    GiveProgramIcon(this);
    classAssumptions = LoadAssumptions(*wxConfigBase::Get());
    CreateMenus();
    CreateStatusBar();
    CreateControls();

    UseCatalogue(std::make_shared<const CatalogueInUse>(
        LoadCatalogue(paths.ownCatalogue.utf8_string(), true)));
    WriteForm(DefaultForm());
    savedText = planning::ScenarioText(ScenarioOfInputs());
    UpdateTitle();
    BindInputs();

    SetMinSize(FromDIP(wxSize(760, 520)));
    // Room for a table of every model above the picture, where the screen has it.
    SetSize(FromDIP(wxSize(1320, 980)));
    FitToScreen();
    Centre();
    // Split once the window is on the screen with its size (FitSash): split before, the pages
    // would be laid out in less than GTK's least size for them.
    sashToFit = true;
    // The size and place the window had when it last closed, where the desktop lets a
    // program place its windows, and still within the screen it opens on.
    if (wxPersistentRegisterAndRestore(this, GetName()))
        FitToScreen();
    // The size as a client size: a window whose whole size was set last is shown only once the
    // window manager has said how large its frame is, and until then GTK lays the menu bar out
    // in a window two pixels wide and complains. The frame is added as it comes; the size is
    // fitted to the screen again once it is known (FitSash).
    SetClientSize(GetClientSize());
    // The pane under the table as the user left it, where the window still has room for it.
    const long bottomHeight = wxConfigBase::Get()->ReadLong(kBottomKey, 0);
    if (bottomHeight > 0)
        rememberedBottom = static_cast<int>(bottomHeight);
    const long page = wxConfigBase::Get()->ReadLong(kPageKey, 0);
    if (page > 0 && page < static_cast<long>(pages->GetPageCount()))
        pages->ChangeSelection(static_cast<std::size_t>(page));
}

void PlannerFrame::FitToScreen()
{
    // Never larger than the work area of the screen the window is on (a size kept from a
    // larger screen included), and never a least size that would push it past it.
    const wxRect area = wxDisplay(this).GetClientArea();
    wxSize least = GetMinSize();
    least.DecTo(area.GetSize());
    if (least != GetMinSize())
        SetMinSize(least);
    wxSize size = GetSize();
    if (size.x <= area.width && size.y <= area.height)
        return;
    size.DecTo(area.GetSize());
    SetSize(size);
    if (!area.Contains(GetRect()))
        Centre();
}

PlannerFrame::~PlannerFrame()
{
    // The table may still ask the model while it goes.
    table->AssociateModel(nullptr);
    LetPagesGo(pages);
}

void PlannerFrame::CreateMenus()
{
    auto* file = new wxMenu;
    file->Append(wxID_NEW, wxS("&New\tCtrl+N"));
    file->Append(wxID_OPEN, wxS("&Open\u2026\tCtrl+O"));
    auto* recent = new wxMenu;
    file->AppendSubMenu(recent, wxS("Open &Recent"));
    file->Append(wxID_SAVE, wxS("&Save\tCtrl+S"));
    file->Append(wxID_SAVEAS, wxS("Save &As\u2026\tCtrl+Shift+S"));
    file->AppendSeparator();
    file->Append(kIdExport, wxS("&Export\u2026\tCtrl+E"));
    file->AppendSeparator();
    file->Append(wxID_EXIT);

    auto* edit = new wxMenu;
    edit->Append(wxID_COPY, wxS("&Copy Row\tCtrl+C"));
    edit->Append(kIdCopyRowCsv, wxS("Copy Row as C&SV"));
    edit->Append(kIdCopyTableText, wxS("Copy &Table as Text"));
    edit->Append(kIdCopyTableCsv, wxS("Copy Table as CS&V"));
    edit->AppendSeparator();
    edit->Append(kIdCopyCommandLine, wxS("Copy as Command &Line\tCtrl+Shift+C"));

    auto* disks = new wxMenu;
    disks->Append(kIdMyDisks, wxS("&My Disks\u2026"));
    disks->Append(kIdAssumptions, wxS("Disk &Assumptions\u2026"));
    disks->AppendSeparator();
    disks->Append(kIdSimulate, wxS("S&imulate the Selected Plan\u2026\tCtrl+I"));

    auto* help = new wxMenu;
    help->Append(kIdGuide, wxS("Planner &Guide\tF1"),
                 wxS("Opens the planner's guide in the web browser: its parts, terms and pictures"));
    help->Append(kIdOpenCalculator, wxS("Open the &Calculator"));
    help->AppendSeparator();
    help->Append(wxID_ABOUT);

    auto* bar = new wxMenuBar;
    bar->Append(file, wxS("&File"));
    bar->Append(edit, wxS("&Edit"));
    bar->Append(disks, wxS("&Disks"));
    bar->Append(help, wxS("&Help"));
    SetMenuBar(bar);

    history.UseMenu(recent);
    wxConfigBase* config = wxConfigBase::Get();
    config->SetPath(kRecentPath);
    history.Load(*config);
    config->SetPath(wxS("/"));

    Bind(wxEVT_MENU, &PlannerFrame::OnNew, this, wxID_NEW);
    Bind(wxEVT_MENU, &PlannerFrame::OnOpen, this, wxID_OPEN);
    Bind(wxEVT_MENU, &PlannerFrame::OnOpenRecent, this, wxID_FILE1, wxID_FILE9);
    Bind(wxEVT_MENU, &PlannerFrame::OnSave, this, wxID_SAVE);
    Bind(wxEVT_MENU, &PlannerFrame::OnSaveAs, this, wxID_SAVEAS);
    Bind(wxEVT_MENU, &PlannerFrame::OnExport, this, kIdExport);
    Bind(wxEVT_MENU, &PlannerFrame::OnQuit, this, wxID_EXIT);
    Bind(wxEVT_MENU, &PlannerFrame::OnCopyRow, this, wxID_COPY);
    Bind(wxEVT_MENU, &PlannerFrame::OnCopyRowCsv, this, kIdCopyRowCsv);
    Bind(wxEVT_MENU, &PlannerFrame::OnCopyTableText, this, kIdCopyTableText);
    Bind(wxEVT_MENU, &PlannerFrame::OnCopyTableCsv, this, kIdCopyTableCsv);
    Bind(wxEVT_MENU, &PlannerFrame::OnCopyCommandLine, this, kIdCopyCommandLine);
    Bind(wxEVT_MENU, &PlannerFrame::OnMyDisks, this, kIdMyDisks);
    Bind(wxEVT_MENU, &PlannerFrame::OnSimulate, this, kIdSimulate);
    Bind(wxEVT_MENU, &PlannerFrame::OnAssumptions, this, kIdAssumptions);
    Bind(wxEVT_MENU, &PlannerFrame::OnOpenCalculator, this, kIdOpenCalculator);
    Bind(wxEVT_MENU, &PlannerFrame::OnGuide, this, kIdGuide);
    Bind(wxEVT_MENU, &PlannerFrame::OnAbout, this, wxID_ABOUT);
    Bind(wxEVT_CLOSE_WINDOW, &PlannerFrame::OnClose, this);
}

void PlannerFrame::CreateControls()
{
    auto* panel = new wxPanel(this);
    infoBar = new NoticeBar(panel, kIdInfoBar);

    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    inputs = CreateInputs(panel);
    FitInputs();
    // Taller or shorter, the pane may need its scroll bar's room again, or no longer.
    inputs->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        CallAfter([this] { FitInputs(); });
    });
    columns->Add(inputs, wxSizerFlags().Expand().DoubleBorder(wxALL));
    columns->Add(CreateResults(panel), wxSizerFlags(1).Expand().DoubleBorder(wxTOP | wxBOTTOM | wxRIGHT));

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(infoBar, wxSizerFlags().Expand());
    top->Add(columns, wxSizerFlags(1).Expand());
    panel->SetSizer(top);
}

wxWindow* PlannerFrame::CreateInputs(wxWindow* parent)
{
    // Scrolls where the screen is too short for every field.
    auto* panel = new wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL);
    panel->SetScrollRate(0, panel->FromDIP(10));
    const int fieldWidth = panel->FromDIP(110);
    const int indent = panel->FromDIP(12);

    // Captions and fields are created in the order Tab reaches them, each caption just before
    // its field: GTK pairs a mnemonic with the next control that takes the focus. The messages
    // are created last, so that none is taken for the caption of the field after it.
    struct Row {
        wxStaticText* heading;  // the section the row opens, if any
        Field field;
        wxWindow* caption;
        wxWindow* control;      // the field
        wxSizer* sizer;         // where the field has a companion beside it
        wxString name;          // what a screen reader calls the field
    };
    std::vector<Row> rows;
    wxStaticText* heading = nullptr;
    const auto section = [&](const wxString& text) {
        heading = new wxStaticText(panel, wxID_ANY, text);
        heading->SetFont(heading->GetFont().Bold());
    };
    const auto row = [&](Field field, wxWindow* caption, wxWindow* control, wxSizer* sizer,
                         const wxString& name) {
        rows.push_back({heading, field, caption, control, sizer, name});
        heading = nullptr;
    };
    const auto captioned = [&](Field field, const wxString& text, const std::function<wxWindow*()>& make) {
        auto* caption = new wxStaticText(panel, wxID_ANY, Caption(text));
        row(field, caption, make(), nullptr, SpokenName(text));
    };
    const wxString units[] = {wxS("GB"), wxS("TB")};

    section(wxS("Question"));
    askTotal = new wxRadioButton(panel, kIdAskTotal, Caption(wxS("&Total disks")),
                                 wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    total = NumberField(panel, kIdTotal, fieldWidth);
    row(Field::Total, askTotal, total, nullptr, wxS("Total disks"));
    askNeed = new wxRadioButton(panel, kIdAskNeed, Caption(wxS("&Need at least")));
    amount = NumberField(panel, kIdAmount, fieldWidth);
    amountUnit = new wxChoice(panel, kIdAmountUnit, wxDefaultPosition, wxDefaultSize, 2, units);
    auto* need = new wxBoxSizer(wxHORIZONTAL);
    need->Add(amount, wxSizerFlags().CentreVertical());
    need->Add(amountUnit, wxSizerFlags().CentreVertical().Border(wxLEFT));
    row(Field::Amount, askNeed, amount, need, wxS("Usable capacity needed"));
    captioned(Field::MaxLoss, wxS("&Loss at most (%)"), [&] {
        maxLoss = NumberField(panel, kIdMaxLoss, fieldWidth);
        maxLoss->SetHint(wxS("no bound"));
        maxLoss->SetToolTip(wxS("The highest chance of losing data over the years below that a plan may "
                                "have, in percent. A row above it is marked. Empty: no bound."));
        return maxLoss;
    });
    captioned(Field::Years, wxS("Over (&years)"), [&] {
        years = NumberField(panel, kIdYears, fieldWidth);
        years->SetToolTip(wxS("The years the chance of data loss is counted over: the system's life."));
        return years;
    });

    section(wxS("Disks"));
    captioned(Field::Disk, wxS("Disk &model"), [&] { return disk = new wxChoice(panel, kIdDisk); });
    captioned(Field::Raid, wxS("&RAID type"), [&] {
        const wxString types[] = {wxS("RAID-DP"), wxS("RAID 4")};
        return raid = new wxChoice(panel, kIdRaid, wxDefaultPosition, wxDefaultSize, 2, types);
    });
    captioned(Field::Spares, wxS("&Spare disks"),
              [&] { return spares = NumberField(panel, kIdSpares, fieldWidth); });
    captioned(Field::Root, wxS("R&oot-volume disks"),
              [&] { return root = NumberField(panel, kIdRoot, fieldWidth); });
    captioned(Field::GroupSize, wxS("RAID-&group size"), [&] {
        const wxString sizes[] = {kRecommendedSize, kBestSize};
        return groupSize = new wxComboBox(panel, kIdGroupSize, wxString(), wxDefaultPosition,
                                          wxDefaultSize, 2, sizes, wxCB_DROPDOWN);
    });

    section(wxS("Reserves"));
    captioned(Field::VolumeReserve, wxS("&Volume reserve (%)"),
              [&] { return volumeReserve = NumberField(panel, kIdVolumeReserve, fieldWidth); });
    captioned(Field::AggregateReserve, wxS("&Aggregate reserve (%)"),
              [&] { return aggregateReserve = NumberField(panel, kIdAggregateReserve, fieldWidth); });
    captioned(Field::WaflReserve, wxS("&WAFL reserve (%)"),
              [&] { return waflReserve = NumberField(panel, kIdWaflReserve, fieldWidth); });

    section(wxS("Reliability"));
    {
        // A box in the caption's column, as the question's buttons are; no field beside it.
        reliability = new wxCheckBox(panel, kIdReliability, wxS("Chec&k how safe"));
        reliability->SetToolTip(wxS("Adds each plan's failures tolerated, rebuild time, chance of data loss "
                                    "and MTTDL to the table, and the selected plan's figures under the "
                                    "picture. Always on with a bound on the loss."));
        row(Field::Reliability, reliability, new wxStaticText(panel, wxID_ANY, wxString()),
            nullptr, wxS("Check how safe"));
    }
    captioned(Field::ReplaceHours, wxS("Re&placement delay (h)"), [&] {
        replaceHours = NumberField(panel, kIdReplaceHours, fieldWidth);
        replaceHours->SetToolTip(wxS("Hours until a failed disk is replaced where no hot spare takes "
                                     "its place at once; the rebuild starts after it."));
        return replaceHours;
    });

    section(wxS("Results"));
    captioned(Field::Unit, wxS("&Unit"), [&] {
        return unit = new wxChoice(panel, kIdUnit, wxDefaultPosition, wxDefaultSize, 2, units);
    });
    captioned(Field::Basis, wxS("RG proposal &basis"), [&] {
        const wxString bases[] = {wxS("Optimal Capacity"), wxS("NetApp Recommendations")};
        return basis = new wxChoice(panel, kIdBasis, wxDefaultPosition, wxDefaultSize, 2, bases);
    });

    // Two columns, caption and field; a message shows under its field, in the field's column,
    // only while there is one (a row of hidden windows takes no room).
    // A heading over each section, its captions indented under it (the empty first column and
    // the gap after it), the fields beside them. A message shows under its field only while
    // there is one: a row of hidden windows takes no room.
    auto* grid = new wxGridBagSizer(0, indent);
    grid->SetEmptyCellSize(wxSize(0, 0));
    const int gap = panel->FromDIP(6);
    int at = 0;
    for (const Row& line : rows) {
        if (line.heading) {
            grid->Add(line.heading, wxGBPosition(at, 0), wxGBSpan(1, 3), wxTOP, at == 0 ? 0 : 2 * indent);
            ++at;
        }
        grid->Add(line.caption, wxGBPosition(at, 1), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxTOP, gap);
        const int fieldFlags = wxALIGN_CENTER_VERTICAL | wxEXPAND | wxTOP;
        if (line.sizer)
            grid->Add(line.sizer, wxGBPosition(at, 2), wxDefaultSpan, fieldFlags, gap);
        else
            grid->Add(line.control, wxGBPosition(at, 2), wxDefaultSpan, fieldFlags, gap);
        ++at;
        auto* message = new FieldMessage(panel, wxID_ANY, line.control, panel->FromDIP(kMessageWidth));
        // As the caption reads, without its mnemonic and colon: "Need at least".
        wxString caption = wxControl::RemoveMnemonics(line.caption->GetLabel());
        caption.EndsWith(wxS(":"), &caption);
        fieldCaptions[static_cast<std::size_t>(line.field)] = caption;
        messages[static_cast<std::size_t>(line.field)] = message;
        grid->Add(message, wxGBPosition(at++, 2), wxDefaultSpan, wxEXPAND | wxTOP, gap / 2);
        NameField(line.control, line.name, line.caption);
    }
    NameField(amountUnit, wxS("Unit of the capacity needed"), nullptr);
    // What each field means and what it takes; a screen reader reads the same as the
    // field's description. The question's own buttons say it too.
    const std::pair<wxWindow*, const wchar_t*> tips[] = {
        {askTotal, L"Plans a given number of disks of every model."},
        {total, L"How many disks the aggregate has, spares and root-volume disks included: a whole "
                L"number of disks."},
        {askNeed, L"Finds, for every model, the fewest disks that give at least the usable capacity "
                  L"asked for."},
        {amount, L"The usable capacity the aggregate must give at least, after parity, spares and the "
                 L"reserves: a number above zero, in the unit beside it (GB or TB; 1 TB is 1024 GB)."},
        {amountUnit, L"The unit of the capacity needed: GB, or TB of 1024 GB."},
        {disk, L"The disk model to plan, or all models side by side. \u201cFind a model\u2026\u201d "
               L"searches every model by name and class."},
        {raid, L"RAID-DP: two parity disks in each RAID group. RAID 4: one."},
        {spares, L"Hot spares, kept aside to take a failed disk's place: a whole number of disks, 0 or "
                 L"more. They hold no data."},
        {root, L"Disks given to the system's root volume: a whole number of disks, 0 or more. They "
               L"hold no data of the aggregate."},
        {groupSize, L"Disks in each RAID group, parity disks included: a whole number within the limits "
                    L"of the disk's class and the RAID type; \u201cRecommended\u201d for the class's "
                    L"default size, \u201cBest\u201d for the size that needs fewest disks."},
        {volumeReserve, L"The share kept back for the volumes, of what the aggregate reserve leaves: a "
                        L"whole percentage."},
        {aggregateReserve, L"The share of the data disks' right-sized capacity kept back for the aggregate, "
                           L"taken first: a whole percentage."},
        {waflReserve, L"The share the file system keeps for itself, of what the volume reserve leaves, "
                      L"taken last: a whole percentage."},
        {unit, L"The unit the table and the picture show capacities in: GB, or TB of 1024 GB."},
        {basis, L"What the calculator's own proposal of RAID groups, in the status line and under "
                L"the picture, is based on: the most capacity, or the recommended group sizes."},
    };
    for (const auto& [control, tip] : tips)
        control->SetToolTip(wxString(tip));
    panel->SetSizer(grid);
    return panel;
}

wxWindow* PlannerFrame::CreateResults(wxWindow* parent)
{
    // The table over the pages of the selected row, the sash between them: the user gives
    // either the room they want, and the table takes what the window gains.
    splitter = new wxSplitterWindow(parent, kIdSplitter, wxDefaultPosition, wxDefaultSize,
                                    wxSP_LIVE_UPDATE | wxSP_3DSASH);
    splitter->SetMinimumPaneSize(FromDIP(120));
    splitter->SetSashGravity(1.0);
    // The table's and the pictures' own widths scroll within it: they never squeeze the
    // inputs beside it.
    splitter->SetMinSize(FromDIP(wxSize(360, 360)));

    auto* top = new wxPanel(splitter);
    auto* tableCaption = new wxStaticText(top, wxID_ANY, wxS("&Comparison"));
    tableCaption->SetFont(tableCaption->GetFont().Bold());
    table = new wxDataViewCtrl(top, kIdTable, wxDefaultPosition, wxDefaultSize,
                               wxDV_SINGLE | wxDV_ROW_LINES | wxDV_HORIZ_RULES);
    model = new ComparisonModel;
    table->AssociateModel(model);
    model->DecRef();  // the table holds it from here
    const std::vector<const planning::PlanColumn*>& columns = ComparisonModel::Columns();
    // As wide as the headings at first; the figures widen them as they come (FitColumns).
    for (unsigned column = 0; column < columns.size(); ++column) {
        const bool names = columns[column]->names;
        const wxString title =
            wxString::FromUTF8(planning::ColumnHeading(*columns[column], OutputUnit::Gb));
        table->AppendTextColumn(title, column, wxDATAVIEW_CELL_INERT,
                                HeadingWidth(top, title, column == ComparisonModel::kDisks),
                                names ? wxALIGN_LEFT : wxALIGN_RIGHT,
                                wxDATAVIEW_COL_SORTABLE | wxDATAVIEW_COL_RESIZABLE);
    }
    // The twin's order: fewest disks first, then the most usable capacity.
    table->GetColumn(ComparisonModel::kDisks)->SetSortOrder(true);
    KeepTableReadable(table);
    NameTable(table, wxS("Comparison of disk models"), tableCaption);
    // Said in words, not only by the greyed rows: a screen reader reads the line.
    notCurrent = new wxStaticText(top, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                  wxST_ELLIPSIZE_END);
    notCurrent->Hide();
    auto* topSizer = new wxBoxSizer(wxVERTICAL);
    topSizer->Add(tableCaption, wxSizerFlags().Border(wxBOTTOM));
    topSizer->Add(notCurrent, wxSizerFlags().Expand().Border(wxBOTTOM));
    topSizer->Add(table, wxSizerFlags(1).Expand());
    top->SetSizer(topSizer);

    // Under the table, a page each for the selected row's capacity and its safety: both
    // whole at the window's size, rather than one below the other and out of sight.
    // Made at a size their contents fit in: laid out at a default size of a few pixels, GTK
    // would be asked to fit the panel's buttons and scroll bars into less than their least.
    const wxSize roomy = FromDIP(wxSize(800, 600));
    auto* bottom = new wxPanel(splitter, wxID_ANY, wxDefaultPosition, roomy);
    pages = new wxNotebook(bottom, kIdResultPages, wxDefaultPosition, roomy);
    picturesNotCurrent = new wxStaticText(bottom, wxID_ANY, wxString(), wxDefaultPosition,
                                          wxDefaultSize, wxST_ELLIPSIZE_END);
    picturesNotCurrent->Hide();
    auto* bottomSizer = new wxBoxSizer(wxVERTICAL);
    bottomSizer->Add(picturesNotCurrent, wxSizerFlags().Expand().Border(wxTOP));
    bottomSizer->Add(pages, wxSizerFlags(1).Expand().Border(wxTOP));
    bottom->SetSizer(bottomSizer);

    // The picture heads itself ("Where the capacity goes"); its numbers beside it where there
    // is room for both, else under it. Scrolls where the page is too short.
    capacityPage = new wxScrolledWindow(pages, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                        wxVSCROLL | wxTAB_TRAVERSAL);
    capacityPage->SetScrollRate(0, FromDIP(10));
    picture = new CapacityPicture(capacityPage);
    breakdown = new CapacityTable(capacityPage);
    KeepTableReadable(breakdown);
    NameField(picture, wxS("Picture of where the capacity goes"), nullptr);
    NameTable(breakdown, wxS("Where the capacity goes"), nullptr);
    breakdownWidth = breakdown->WholeWidth();
    breakdown->SetMinSize(wxSize(breakdownWidth, breakdown->WholeHeight()));
    capacitySizer = new wxBoxSizer(wxHORIZONTAL);
    capacitySizer->Add(picture, wxSizerFlags(1).Expand().Border(wxALL));
    capacitySizer->Add(breakdown, wxSizerFlags().Expand().Border(wxTOP | wxBOTTOM | wxRIGHT));
    capacityPage->SetSizer(capacitySizer);
    capacityPage->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        FitBottom();
        event.Skip();
    });
    pages->AddPage(capacityPage, wxS("Where the capacity goes"), true);
    safety = new SafetyPanel(pages);
    pages->AddPage(safety, wxS("How safe"));
    NameField(pages, wxS("The selected plan"), nullptr);

    splitter->Initialize(top);
    bottom->Hide();

    // A marked row's sentences as the pointer rests on it.
    table->GetMainWindow()->Bind(wxEVT_MOTION, [this](wxMouseEvent& event) {
        event.Skip();
        wxDataViewItem item;
        wxDataViewColumn* column = nullptr;
        table->HitTest(event.GetPosition(), item, column);
        const wxString tip =
            item.IsOk() ? wxString::FromUTF8(model->MarksAt(model->GetRow(item))) : wxString();
        wxWindow* area = table->GetMainWindow();
        if (area->GetToolTipText() != tip) {
            if (tip.empty())
                area->UnsetToolTip();
            else
                area->SetToolTip(tip);
        }
    });
    // Tried again as the window comes to the screen with its size.
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        event.Skip();
        if (sashToFit)
            FitSash();
    });
    table->Bind(wxEVT_DATAVIEW_SELECTION_CHANGED, &PlannerFrame::OnSelectionChanged, this);
    table->Bind(wxEVT_DATAVIEW_COLUMN_SORTED, &PlannerFrame::OnColumnSorted, this);
    return splitter;
}

void PlannerFrame::FitColumns(bool arrowMoved)
{
    // The longest text of each column measured, not every one: figures are drawn in digits
    // of one width. Of a long catalogue, the first rows only: a keystroke must not wait on
    // ten thousand of them, and a wider figure further down is still whole once widened by hand.
    const std::vector<const planning::PlanColumn*>& columns = ComparisonModel::Columns();
    const unsigned rows = std::min(model->RowCount(), kMeasuredRows);
    const int padding = table->FromDIP(kCellPadding);
    fittedWidths.resize(columns.size(), 0);
    for (unsigned column = 0; column < columns.size(); ++column) {
        wxDataViewColumn* shown = table->GetColumn(column);
        if (shown->IsHidden())
            continue;
        wxString longest;
        for (unsigned row = 0; row < rows; ++row) {
            wxVariant value;
            model->GetValueByRow(value, row, column);
            const wxString text = value.GetString();
            if (text.length() > longest.length())
                longest = text;
        }
        const int wanted = std::max(HeadingWidth(table, shown->GetTitle(), shown->IsSortKey()),
                                    longest.empty() ? 0 : table->GetTextExtent(longest).x + padding);
        // Widened, and narrowed only where the arrow has left it and it still has the width given
        // here: the columns hold still as figures change, and one the user made wider stays so.
        const int now = shown->GetWidth();
        if (now < wanted || (arrowMoved && now == fittedWidths[column])) {
            shown->SetWidth(wanted);
            fittedWidths[column] = wanted;
        }
    }
}

void PlannerFrame::FitBottom()
{
    // The picture never narrower than its texts need; its numbers beside it where the page
    // has room for both, else under it.
    const int least = PictureLeastWidth();
    picture->SetMinSize(wxSize(least, -1));
    const int border = wxSizerFlags::GetDefaultBorder();
    const int room = capacityPage->GetClientSize().x;
    const int orientation = room >= least + breakdownWidth + 3 * border ? wxHORIZONTAL : wxVERTICAL;
    if (capacitySizer->GetOrientation() != orientation) {
        capacitySizer->SetOrientation(orientation);
        wxSizerItem* numbers = capacitySizer->GetItem(breakdown);
        // Under the picture as wide as its columns, not stretched across the page.
        numbers->SetFlag(orientation == wxHORIZONTAL ? wxEXPAND | wxTOP | wxBOTTOM | wxRIGHT
                                                     : wxLEFT | wxBOTTOM | wxRIGHT);
        capacitySizer->GetItem(picture)->SetProportion(orientation == wxHORIZONTAL ? 1 : 0);
        capacityPage->Layout();
        capacityPage->FitInside();
    }
    // The window's least width follows, once the results have their real width.
    if (pages->IsShownOnScreen())
        CallAfter([this] { KeepPictureWhole(false); });
}

int PlannerFrame::PictureLeastWidth() const
{
    return FromDIP(picture->LeastWidth()) + picture->GetSize().x - picture->GetClientSize().x;
}

void PlannerFrame::KeepPictureWhole(bool grow)
{
    // The window never so narrow that the picture's texts are cut, where the screen is wide
    // enough; its numbers fold under it first.
    if (!capacityPage->IsShownOnScreen() || capacityPage->GetClientSize().x <= 0)
        return;
    const int needed = PictureLeastWidth() + 2 * wxSizerFlags::GetDefaultBorder();
    const int width = GetSize().x - capacityPage->GetClientSize().x + needed;
    const wxRect area = wxDisplay(this).GetClientArea();
    const wxSize least(std::min(std::max(FromDIP(760), width), area.width),
                       std::min(FromDIP(520), area.height));
    if (least != GetMinSize())
        SetMinSize(least);
    // Widened only after a change of the user's: while a window manager first places the
    // window its size is not yet the one it will have.
    if (grow && GetSize().x < least.x)
        SetSize(wxSize(least.x, GetSize().y));
}

void PlannerFrame::BindInputs()
{
    // Bound once the fields hold their first values: setting them sends no events to plan on.
    for (wxWindow* field : std::initializer_list<wxWindow*>{total, amount, spares, root, groupSize,
                                                            volumeReserve, aggregateReserve, waflReserve,
                                                            maxLoss, years, replaceHours})
        field->Bind(wxEVT_TEXT, &PlannerFrame::OnInput, this);
    for (wxWindow* choice : std::initializer_list<wxWindow*>{amountUnit, raid, unit, basis})
        choice->Bind(wxEVT_CHOICE, &PlannerFrame::OnInput, this);
    disk->Bind(wxEVT_CHOICE, &PlannerFrame::OnDiskChoice, this);
    groupSize->Bind(wxEVT_COMBOBOX, &PlannerFrame::OnInput, this);
    askTotal->Bind(wxEVT_RADIOBUTTON, &PlannerFrame::OnInput, this);
    askNeed->Bind(wxEVT_RADIOBUTTON, &PlannerFrame::OnInput, this);
    reliability->Bind(wxEVT_CHECKBOX, &PlannerFrame::OnReliabilityBox, this);
}

FormValues PlannerFrame::ReadForm() const
{
    FormValues form;
    form.disk = diskModel;
    form.raid = raid->GetSelection();
    form.askNeed = askNeed->GetValue();
    form.total = total->GetValue().utf8_string();
    form.amount = amount->GetValue().utf8_string();
    form.amountUnit = amountUnit->GetSelection();
    form.spares = spares->GetValue().utf8_string();
    form.root = root->GetValue().utf8_string();
    form.groupSize = groupSize->GetValue().utf8_string();
    form.volumeReserve = volumeReserve->GetValue().utf8_string();
    form.aggregateReserve = aggregateReserve->GetValue().utf8_string();
    form.waflReserve = waflReserve->GetValue().utf8_string();
    form.unit = unit->GetSelection();
    form.basis = basis->GetSelection();
    form.reliability = reliability->GetValue();
    form.maxLoss = maxLoss->GetValue().utf8_string();
    form.years = years->GetValue().utf8_string();
    form.replaceHours = replaceHours->GetValue().utf8_string();
    return form;
}

void PlannerFrame::WriteForm(const FormValues& form)
{
    // ChangeValue and SetSelection send no events: the form is planned once, at the end.
    FillDiskChoice(form.disk);
    raid->SetSelection(form.raid);
    (form.askNeed ? askNeed : askTotal)->SetValue(true);
    total->ChangeValue(wxString::FromUTF8(form.total));
    amount->ChangeValue(wxString::FromUTF8(form.amount));
    amountUnit->SetSelection(form.amountUnit);
    spares->ChangeValue(wxString::FromUTF8(form.spares));
    root->ChangeValue(wxString::FromUTF8(form.root));
    groupSize->ChangeValue(wxString::FromUTF8(form.groupSize));
    volumeReserve->ChangeValue(wxString::FromUTF8(form.volumeReserve));
    aggregateReserve->ChangeValue(wxString::FromUTF8(form.aggregateReserve));
    waflReserve->ChangeValue(wxString::FromUTF8(form.waflReserve));
    unit->SetSelection(form.unit);
    basis->SetSelection(form.basis);
    reliability->SetValue(form.reliability);
    maxLoss->ChangeValue(wxString::FromUTF8(form.maxLoss));
    years->ChangeValue(wxString::FromUTF8(form.years));
    replaceHours->ChangeValue(wxString::FromUTF8(form.replaceHours));
    Recalculate();
}

void PlannerFrame::FillDiskChoice(const std::string& selection)
{
    const planning::DiskModelEntry* model = selection.empty() ? nullptr : catalogue->catalogue.Find(selection);
    diskModel = model ? model->name : std::string();
    wxArrayString names;
    names.Add(wxS("All models"));
    if (model)
        names.Add(wxString::FromUTF8(model->name));
    names.Add(kFindModel);
    disk->Set(names);
    disk->SetSelection(model ? 1 : 0);
    FitInputs();
}

void PlannerFrame::FitInputs()
{
    // As wide as the widest field and caption, with room for the scroll bar where the pane is
    // too short for every field: a field is reached by scrolling down, never cut at the side.
    // Where every field is in view, that room goes to the table.
    if (!inputs || !inputs->GetSizer())
        return;
    const wxSize content = inputs->GetSizer()->CalcMin();
    const bool scrolls = content.y > inputs->GetClientSize().y;
    const wxSize least(content.x + (scrolls ? wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, inputs) : 0), -1);
    if (inputs->GetMinSize() != least) {
        inputs->SetMinSize(least);
        if (inputs->GetParent()->GetSizer())
            inputs->GetParent()->Layout();
    }
}

void PlannerFrame::OnDiskChoice(wxCommandEvent& /*event*/)
{
    const int chosen = disk->GetSelection();
    if (chosen == static_cast<int>(disk->GetCount()) - 1) {
        // The choice keeps showing what is planned until the picker says otherwise; opened
        // once the choice has finished with the event.
        disk->SetSelection(diskModel.empty() ? 0 : 1);
        CallAfter([this] { ChooseModel(); });
        return;
    }
    const std::string model = chosen > 0 ? disk->GetString(static_cast<unsigned>(chosen)).utf8_string() : std::string();
    if (model == diskModel)
        return;
    diskModel = model;
    Recalculate();
}

void PlannerFrame::ChooseModel()
{
    // Kept alive while the picker lists its models, whatever the window reads meanwhile.
    const std::shared_ptr<const CatalogueInUse> listed = catalogue;
    ModelPicker picker(this, listed->catalogue.Disks(), diskModel);
    const bool chosen = picker.ShowModal() == wxID_OK;
    disk->SetFocus();
    if (!chosen || listed != catalogue || picker.Chosen() == diskModel)
        return;
    FillDiskChoice(picker.Chosen());
    Recalculate();
}

void PlannerFrame::SaveSettings()
{
    wxConfigBase* config = wxConfigBase::Get();
    if (splitter->IsSplit()) {
        config->Write(kBottomKey, splitter->GetClientSize().y - splitter->GetSashPosition() - splitter->GetSashSize());
        config->Write(kPageKey, pages->GetSelection());
    }
    config->SetPath(kRecentPath);
    history.Save(*config);
    config->SetPath(wxS("/"));
    FlushSettings(*config);
}

namespace {

constexpr const char* kGuideName = "planner-guide.html";

// Where the guide is looked for, first to last: installed beside the program's data, in the
// build tree beside the program, in the program's own folder (a portable copy).
std::vector<wxString> GuidePlaces(const wxString& programFolder)
{
    const wxString folder = wxFileName::DirName(programFolder).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
    const wxString sep = wxFileName::GetPathSeparator();
    return {folder + wxS("..") + sep + wxS("share") + sep + wxS("orvenly") + sep + kGuideName,
            folder + wxS("share") + sep + wxS("orvenly") + sep + kGuideName, folder + kGuideName};
}

} // namespace

std::optional<wxString> PlannerFrame::GuideFile(const wxString& programFolder)
{
    for (const wxString& place : GuidePlaces(programFolder)) {
        wxFileName file(place);
        file.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
        if (file.FileExists())
            return file.GetFullPath();
    }
    return std::nullopt;
}

void PlannerFrame::OnGuide(wxCommandEvent& /*event*/)
{
    const wxString folder = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
    const std::optional<wxString> guide = GuideFile(folder);
    if (!guide) {
        wxString places;
        for (const wxString& place : GuidePlaces(folder)) {
            wxFileName file(place);
            file.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
            places += wxS("\n") + file.GetFullPath();
        }
        wxMessageBox(wxS("The planner's guide is not installed with this copy of the planner. It was "
                         "looked for as:") + places,
                     wxS("No Guide"), wxOK | wxICON_INFORMATION, this);
        return;
    }
    if (!wxLaunchDefaultBrowser(wxFileName::FileNameToURL(*guide)))
        wxMessageBox(*guide + wxS(": no web browser could be started to show it."),
                     wxS("Cannot Open the Guide"), wxOK | wxICON_ERROR, this);
}

std::optional<std::string> PlannerFrame::SelectedModel() const
{
    return selectedName;
}

wxString PlannerFrame::MessageBeside(Field field) const
{
    return messages[static_cast<std::size_t>(field)]->Text();
}

} // namespace orvenly::planner
