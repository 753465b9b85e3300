// Builds the dialog from the control table: each control is finished (text, font, focus, handler)
// before the next one is made, so that creation order, Tab order and the single recalculation at
// the end of construction all come out right.

#include "ui/Accessibility.h"
#include "ui/ControlRow.h"
#include "ui/DialogLook.h"
#include "ui/ResultColours.h"
#include "ui/Tooltips.h"
#include "ui/WindowPlacement.h"
#include "res/picture.h"

#include <wx/bmpbndl.h>
#include <wx/choice.h>
#include <wx/icon.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

namespace {

// Where the dialog is placed before it is centred, and its outer size, frame included.
constexpr int kInitialX = 192;
constexpr int kInitialY = 122;
constexpr int kOuterWidth = 561;
constexpr int kOuterHeight = 559;
constexpr int kHeaderPointSize = 16;

void ApplyFont(wxWindow* control, FontChange change)
{
    if (change == FontChange::None)
        return;
    wxFont font = control->GetFont();
    font.SetWeight(wxFONTWEIGHT_BOLD);
    if (change == FontChange::Header)
        font.SetPointSize(kHeaderPointSize);
    control->SetFont(font);
}

wxString FromAscii(const char* text)
{
    return wxString::FromAscii(text);
}

} // namespace

void TMainFrm::CreateControls()
{
    // Stores a new control in the member the row names and hands it on.
    const auto keep = [this](auto member, auto* control) {
        this->*member = control;
        return control;
    };

    for (std::size_t index = 0; index < kControlCount; ++index) {
        const ControlRow& row = kControls[index];
        const wxString name = FromAscii(row.name);
        const wxString text = FromAscii(row.text);

        wxWindow* created = std::visit(
            [&](auto target) -> wxWindow* {
                using Kind = decltype(target);
                if constexpr (std::is_same_v<Kind, ChoiceOf>) {
                    auto* choice = keep(target.member,
                                        new wxChoice(this, row.id, row.position, row.size,
                                                     wxSplit(text, '\n', '\0'), row.style,
                                                     wxDefaultValidator, name));
                    if (target.selectFirst)
                        choice->SetSelection(0);
                    Bind(wxEVT_CHOICE, &TMainFrm::OnInputChanged, this, row.id);
                    return choice;
                } else if constexpr (std::is_same_v<Kind, InputOf>) {
                    auto* field = keep(target.member,
                                       new wxTextCtrl(this, row.id, wxString(), row.position,
                                                      row.size, row.style,
                                                      wxTextValidator(wxFILTER_NUMERIC), name));
                    // Written before the handler exists, so no recalculation follows.
                    field->AppendText(text);
                    field->SetFocus();
                    field->SetInsertionPointEnd();
                    Bind(wxEVT_TEXT, &TMainFrm::OnInputChanged, this, row.id);
                    return field;
                } else if constexpr (std::is_same_v<Kind, OutputOf>) {
                    auto* field = keep(target.member,
                                       new wxTextCtrl(this, row.id, wxString(), row.position,
                                                      row.size, row.style, wxDefaultValidator,
                                                      name));
                    field->SetFocus();
                    field->SetInsertionPointEnd();
                    orvenly::ColourAsResult(field);
                    // A result can still be clicked into and copied, but Tab passes it by.
                    field->DisableFocusFromKeyboard();
                    return field;
                } else if constexpr (std::is_same_v<Kind, LabelOf>) {
                    return keep(target.member, new wxStaticText(this, row.id, text, row.position,
                                                                row.size, row.style, name));
                } else if constexpr (std::is_same_v<Kind, BoxOf>) {
                    return keep(target.member, new wxStaticBox(this, row.id, text, row.position,
                                                               row.size, row.style, name));
                } else if constexpr (std::is_same_v<Kind, LineOf>) {
                    return keep(target.member, new wxStaticLine(this, row.id, row.position,
                                                                row.size, row.style, name));
                } else {
                    static_assert(std::is_same_v<Kind, PictureOf>);
                    // The control keeps its own copy of the bitmaps and shows the centre of the
                    // one drawn for its screen's scale.
                    const wxBitmapBundle picture = orvenly::Picture();
                    return keep(target.member, new wxStaticBitmap(this, row.id, picture,
                                                                  row.position, row.size,
                                                                  row.style, name));
                }
            },
            row.target);

        ApplyFont(created, row.font);
        orvenly::FitControlToTheme(created, row.size);
    }

    SetTitle(wxS("Orvenly"));
    SetIcon(wxNullIcon);
    orvenly::PlaceCentredAtOuterSize(this, {kInitialX, kInitialY}, {kOuterWidth, kOuterHeight});
    // Without buttons Escape has nothing to press; make sure it never closes the dialog.
    SetEscapeId(wxID_NONE);
    orvenly::FitLabelsToTextWhenShown(this);
    orvenly::NameFieldsByTheirCaptions(this);
    orvenly::ExplainFigures(this);
    Bind(wxEVT_CLOSE_WINDOW, &TMainFrm::OnCloseWindow, this, wxID_ANY);
}
