#include "planner/AssumptionsEditor.h"

#include "planner/Accessibility.h"
#include "planner/PlannerIds.h"
#include "planning/reliability.h"

#include <wx/button.h>
#include <wx/config.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace orvenly::planner {

namespace {

constexpr const char* kFieldKeys[] = {"afr", "ber", "rebuild-rate"};
constexpr const char* kFieldTitles[] = {"AFR (%)", "BER", "Rebuild (MB/s)"};

wxString Key(std::size_t diskClass, std::size_t field)
{
    return wxS("/Planner/Assumptions/") + wxString::FromUTF8(std::string(kDiskClasses[diskClass].name)) + wxS("/") +
           kFieldKeys[field];
}

std::optional<double>& Of(ClassAssumption& own, std::size_t field)
{
    return field == 0 ? own.afrPercent : field == 1 ? own.ber : own.rebuildMBs;
}

double DefaultOf(std::size_t diskClass, std::size_t field)
{
    const DiskClassRow& row = kDiskClasses[diskClass];
    return field == 0 ? row.annualFailurePercent : field == 1 ? row.readErrorsPerBit : row.rebuildMbPerSecond;
}

} // namespace

AssumptionsEditor::AssumptionsEditor(wxWindow* parent, const ClassAssumptions& current)
    : wxDialog(parent, wxID_ANY, wxS("Disk Assumptions")), accepted(current)
{
    auto* grid = new wxFlexGridSizer(4, FromDIP(wxSize(12, 6)));
    grid->Add(new wxStaticText(this, wxID_ANY, wxS("Class")));
    for (const char* title : kFieldTitles)
        grid->Add(new wxStaticText(this, wxID_ANY, title));
    for (std::size_t diskClass = 0; diskClass < kDiskClasses.size(); ++diskClass) {
        const wxString className = wxString::FromUTF8(std::string(kDiskClasses[diskClass].name));
        grid->Add(new wxStaticText(this, wxID_ANY, className), wxSizerFlags().CentreVertical());
        for (std::size_t field = 0; field < 3; ++field) {
            auto* text = new wxTextCtrl(this, kIdAssumptionField + static_cast<int>(diskClass * 3 + field));
            const std::optional<double>& value = Of(accepted[diskClass], field);
            if (value)
                text->ChangeValue(wxString::FromUTF8(planning::FormatSignificant(*value, 6)));
            // The class's default where nothing is typed.
            text->SetHint(wxString::FromUTF8(planning::FormatSignificant(DefaultOf(diskClass, field), 6)));
            NameField(text, wxString(kFieldTitles[field]) + wxS(" for ") + className, nullptr);
            fields[diskClass][field] = text;
            grid->Add(text, wxSizerFlags().Expand());
        }
    }
    message = new wxStaticText(this, kIdAssumptionMessage, wxString());
    auto* reset = new wxButton(this, kIdAssumptionReset, wxS("&Reset to Defaults"));
    reset->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        for (auto& row : fields)
            for (wxTextCtrl* text : row)
                text->ChangeValue(wxString());
        message->SetLabel(wxString());
    });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
        if (Read())
            event.Skip();
    }, wxID_OK);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY,
                                wxS("Each disk class's figures for the reliability of a plan; empty: the "
                                    "class's default. A disk's own figures and a scenario's come first.")),
               wxSizerFlags().Border());
    sizer->Add(grid, wxSizerFlags().Border());
    sizer->Add(message, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(reset);
    buttons->AddStretchSpacer();
    buttons->Add(CreateButtonSizer(wxOK | wxCANCEL));
    sizer->Add(buttons, wxSizerFlags().Expand().Border());
    SetSizerAndFit(sizer);
}

bool AssumptionsEditor::Read()
{
    ClassAssumptions next;
    for (std::size_t diskClass = 0; diskClass < kDiskClasses.size(); ++diskClass) {
        for (std::size_t field = 0; field < 3; ++field) {
            const AssumptionRead read = ReadAssumption(static_cast<AssumptionField>(field), static_cast<DiskClass>(diskClass),
                                                       fields[diskClass][field]->GetValue().utf8_string());
            if (read.problem) {
                message->SetLabel(wxString::FromUTF8(*read.problem));
                fields[diskClass][field]->SetFocus();
                Layout();
                return false;
            }
            Of(next[diskClass], field) = read.value;
        }
    }
    accepted = next;
    return true;
}

ClassAssumptions LoadAssumptions(wxConfigBase& config)
{
    ClassAssumptions loaded;
    for (std::size_t diskClass = 0; diskClass < kDiskClasses.size(); ++diskClass) {
        for (std::size_t field = 0; field < 3; ++field) {
            wxString text;
            if (!config.Read(Key(diskClass, field), &text))
                continue;
            // A value edited by hand that does not read is left out: the class's default.
            const AssumptionRead read =
                ReadAssumption(static_cast<AssumptionField>(field), static_cast<DiskClass>(diskClass), text.utf8_string());
            Of(loaded[diskClass], field) = read.value;
        }
    }
    return loaded;
}

void SaveAssumptions(wxConfigBase& config, ClassAssumptions assumptions)
{
    for (std::size_t diskClass = 0; diskClass < kDiskClasses.size(); ++diskClass) {
        for (std::size_t field = 0; field < 3; ++field) {
            const std::optional<double>& value = Of(assumptions[diskClass], field);
            if (value)
                config.Write(Key(diskClass, field), wxString::FromUTF8(planning::FormatSignificant(*value, 17)));
            else
                config.DeleteEntry(Key(diskClass, field));
        }
    }
    config.Flush();
}

} // namespace orvenly::planner
