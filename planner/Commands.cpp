// The commands of the Edit, Disks and Help menus and File > Export: copying rows, the table
// and the twin's command line, the editor of the user's own disks, the calculator and the
// About box.

#include "planner/PlannerFrame.h"

#include "planner/DiskEditor.h"
#include "planner/Desktop.h"
#include "planner/Exports.h"
#include "planning/command_line.h"
#include "planning/plan_text.h"
#include "planning/report_html.h"

#include <wx/aboutdlg.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/dataobj.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>

namespace orvenly::planner {

namespace {

wxString Utf8(const std::string& text)
{
    return wxString::FromUTF8(text);
}

// Ctrl+C and the other editing keys belong to the field that has the focus.
wxTextEntry* FocusedTextEntry()
{
    wxWindow* focus = wxWindow::FindFocus();
    if (auto* text = dynamic_cast<wxTextCtrl*>(focus))
        return text;
    if (auto* combo = dynamic_cast<wxComboBox*>(focus))
        return combo;
    // GTK keeps the focus on the entry inside a combo box.
    if (auto* combo = focus ? dynamic_cast<wxComboBox*>(focus->GetParent()) : nullptr)
        return combo;
    return nullptr;
}

} // namespace

void PlannerFrame::CopyText(const std::string& text)
{
    if (!wxTheClipboard->Open())
        return;
    wxTheClipboard->SetData(new wxTextDataObject(Utf8(text)));
    wxTheClipboard->Close();
    // Kept for other programs after this one has closed, where the desktop can.
    wxTheClipboard->Flush();
}

wxString PlannerFrame::CommandLineOfSelection() const
{
    const planning::PlanRow* row = SelectedRow();
    if (!row)
        return wxString();
    std::vector<std::string> words{paths.twin.utf8_string()};
    for (std::string& word : planning::TwinArguments(shown.values, row->disk->name))
        words.push_back(std::move(word));
    return Utf8(planning::CommandLine(words, CommandQuoting()));
}

void PlannerFrame::OnCopyRow(wxCommandEvent& /*event*/)
{
    if (wxTextEntry* entry = FocusedTextEntry()) {
        entry->Copy();
        return;
    }
    if (const planning::PlanRow* row = SelectedRow())
        CopyText(planning::ComparisonTable({row}, shown.comparison.inputs));
}

void PlannerFrame::OnCopyRowCsv(wxCommandEvent& /*event*/)
{
    if (const planning::PlanRow* row = SelectedRow())
        CopyText(planning::PlanCsv({row}, shown.comparison.inputs));
}

void PlannerFrame::OnCopyTableText(wxCommandEvent& /*event*/)
{
    CopyText(planning::ComparisonTable(RowsAsShown(), shown.comparison.inputs));
}

void PlannerFrame::OnCopyTableCsv(wxCommandEvent& /*event*/)
{
    CopyText(planning::PlanCsv(RowsAsShown(), shown.comparison.inputs));
}

void PlannerFrame::OnCopyCommandLine(wxCommandEvent& /*event*/)
{
    const wxString line = CommandLineOfSelection();
    if (!line.empty())
        CopyText(line.utf8_string());
}

void PlannerFrame::OnExport(wxCommandEvent& /*event*/)
{
    // The kinds in the order the dialog offers them, each with its extension.
    static const char* const kExtensions[] = {".html", ".csv", ".svg", ".png"};
    const wxString name = scenarioFile.empty() ? wxS("plan") : wxFileName(scenarioFile).GetName();
    wxFileDialog dialog(this, wxS("Export"), wxFileName(scenarioFile).GetPath(), name + kExtensions[0],
                        wxS("HTML report (*.html)|*.html|CSV table (*.csv)|*.csv|"
                            "SVG picture (*.svg)|*.svg|PNG picture (*.png)|*.png"),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const int kind = std::max(0, dialog.GetFilterIndex());
    std::string path = dialog.GetPath().utf8_string();
    const std::string extension = kExtensions[kind];
    if (wxFileName(dialog.GetPath()).GetExt().Lower() != wxString(extension.substr(1)))
        path += extension;

    const std::vector<const planning::PlanRow*> rows = RowsAsShown();
    const planning::PlanRow* selected = SelectedRow();
    std::optional<std::string> error;
    if (kind == 1) {
        error = ExportCsv(path, rows, shown.comparison.inputs);
    } else if (kind == 0) {
        planning::PlanReport report;
        report.inputs = planning::ReportInputs(shown.values);
        report.rows = rows;
        report.selected = selected;
        report.plan = shown.comparison.inputs;
        error = ExportReport(path, report);
    } else if (!selected) {
        error = "no model is selected to picture";
    } else {
        error = kind == 2 ? ExportSvg(path, *selected) : ExportPng(path, *selected);
    }
    if (error)
        wxMessageBox(Utf8(path + ": " + *error), wxS("Cannot Export"), wxOK | wxICON_ERROR, this);
}

void PlannerFrame::OnMyDisks(wxCommandEvent& /*event*/)
{
    // Read again: the file may have been changed, or broken, since it was last read.
    UseCatalogue(std::make_shared<const CatalogueInUse>(
        LoadCatalogue(catalogue->file, catalogue->file == paths.ownCatalogue.utf8_string())));
    Recalculate();
    DiskEditor editor(this, catalogue->file, catalogue->entries, catalogue->error);
    if (editor.ShowModal() != wxID_SAVE)
        return;
    UseCatalogue(std::make_shared<const CatalogueInUse>(LoadCatalogue(catalogue->file, false)));
    Recalculate();
}

void PlannerFrame::OnOpenCalculator(wxCommandEvent& /*event*/)
{
    // The program itself, by its path: no shell reads the name.
    const wxString program = paths.calculator;
    const wchar_t* argv[] = {program.wc_str(), nullptr};
    if (wxExecute(argv, wxEXEC_ASYNC) == 0)
        wxMessageBox(program + wxS(": cannot be started"), wxS("Cannot Open the Calculator"),
                     wxOK | wxICON_ERROR, this);
}

void PlannerFrame::OnAbout(wxCommandEvent& /*event*/)
{
    wxAboutDialogInfo about;
    about.SetName(wxS("Orvenly Planner"));
    about.SetVersion(wxS(ORVENLY_VERSION));
    about.SetDescription(wxS("Plans the disks of a storage aggregate: every disk model side by side, "
                             "the disks a usable capacity needs and where the capacity goes, "
                             "with the calculator's arithmetic."));
    about.SetCopyright(wxS("\u00a9 2026 The Orvenly developers"));
    about.SetLicence(wxS("All rights reserved. No licence has been granted for this software: its "
                         "programs, sources, documentation and artwork may not be copied, modified or "
                         "distributed without the written permission of the copyright holders."));
    wxAboutBox(about, this);
}

} // namespace orvenly::planner
