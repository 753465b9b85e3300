#pragma once
// A freshly constructed and shown planner window per test, with its own catalogue folder and
// settings that touch nothing of the user's, helpers to reach its controls and to drive it
// with real key and mouse events, and the planning engine's answers to compare with.

#include "planner/PlannerFrame.h"
#include "planner/PlannerIds.h"
#include "planning/catalogue.h"
#include "planning/plan.h"
#include "planning/scenario.h"
#include "tests/dialog/Keyboard.h"

#include <gtest/gtest.h>

#include <wx/uiaction.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class wxDataViewCtrl;
class wxTextEntry;

// Two disks of one's own, one with a price, and a price for a built-in model.
extern const char* const kOwnDisks;

class PlannerFixture : public ::testing::Test
{
public:
    // The engine's plans for option values as the twin takes them, with the catalogue file.
    std::vector<orvenly::planning::PlanRow> EnginePlans(const orvenly::planning::Scenario& values);

protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the user's catalogue (nothing for none) and opens the window on it.
    void Open(const std::string& catalogueText = kOwnDisks);
    std::string CatalogueFile() const;
    std::string Folder() const { return folder.string(); }

    wxWindow* Window(int id) const;
    wxTextEntry* Entry(int id) const;
    wxDataViewCtrl* Table() const;
    std::string TextOf(int id) const;

    // Real input through the window system, for the focused control, each key waited on until
    // the window has handled it (the keyboard driver the dialog's tests use too).
    void Focus(int id);
    void TypeChar(int keyCode, int modifiers = wxMOD_NONE) { keys.Press(keyCode, modifiers); }
    void TypeText(const char* text) { keys.Type(text); }
    void SelectAllText() { keys.SelectAll(); }
    // Replaces a field's text as a user would: all of it selected, then typed over; returns
    // once the window has recalculated for the text.
    void TypeInto(int id, const char* text);
    // Puts the text on the clipboard and pastes it over all of the field's text (Ctrl+V), in
    // one edit.
    void PasteInto(int id, const char* text);
    void ClickColumnHeader(unsigned column);
    bool HasKeyboardFocus(int id) const;

    bool WaitFor(const std::function<bool()>& condition, int milliseconds = 2000);
    // Until the window has recalculated since its count was `before`.
    bool WaitForRecalculation(unsigned long before);
    // Until nothing is left for the event loop to do.
    void Settle();

    // What the table shows: each row's cells by model, and the models top to bottom.
    std::vector<std::vector<std::string>> Cells() const;
    std::vector<std::string> ModelsTopToBottom();
    std::string SelectedInView() const;

    orvenly::planner::PlannerFrame* frame = nullptr;
    KeyboardDriver keys;
    // For the mouse; keys go through `keys`.
    wxUIActionSimulator simulator;

private:
    std::filesystem::path folder;
    // The plans' disks point into it.
    std::vector<std::unique_ptr<orvenly::planning::DiskCatalogue>> catalogues;
};

// What a screen reader is told a window is called.
std::string AccessibleName(wxWindow* window);
