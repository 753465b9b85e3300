#pragma once
// Choosing one disk model out of however many the catalogue holds: a search by name, a class
// filter, and a list that draws only the rows in view. "All models" comes first while nothing
// narrows the list. Enter or a double click chooses the selected row.

#include "planner/model_search.h"

#include <wx/dialog.h>

#include <optional>
#include <string>
#include <vector>

class wxButton;
class wxChoice;
class wxListCtrl;
class wxTextCtrl;

namespace orvenly::planner {

class ModelPicker : public wxDialog
{
public:
    // `disks` outlives the dialog; `current` is the model chosen now, empty for all models.
    ModelPicker(wxWindow* parent, const std::vector<planning::DiskModelEntry>& disks,
                const std::string& current);

    // Once ended with wxID_OK: the model chosen, empty for all models.
    const std::string& Chosen() const { return chosen; }
    // The rows listed, top to bottom, as their names read ("All models" for all).
    std::vector<std::string> Listed() const;

    static constexpr std::size_t kAllModels = static_cast<std::size_t>(-1);

private:
    class ModelList;

    void Filter();
    void Select(long row);
    void Choose();
    void OnSearchKey(wxKeyEvent& event);

    const std::vector<planning::DiskModelEntry>& disks;
    ModelSearch search;
    std::vector<std::size_t> rows;  // places in the catalogue; kAllModels for all
    std::string chosen;

    wxTextCtrl* searchField = nullptr;
    wxChoice* classFilter = nullptr;
    ModelList* list = nullptr;
    wxButton* chooseButton = nullptr;
};

} // namespace orvenly::planner
