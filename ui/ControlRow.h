#pragma once
// One row of the control table: what to create, where, and which member keeps it.

#include "ui/MainFrm.h"

#include <wx/gdicmn.h>

#include <variant>

class wxBitmap;

// The member pointer's wrapper says what kind of control the row makes and how it is set up.
struct ChoiceOf {
    wxChoice* TMainFrm::*member;
    bool selectFirst;  // the disk-type choice starts without a selection
};
struct InputOf {
    wxTextCtrl* TMainFrm::*member;
};
struct OutputOf {
    wxTextCtrl* TMainFrm::*member;
};
struct LabelOf {
    wxStaticText* TMainFrm::*member;
};
struct BoxOf {
    wxStaticBox* TMainFrm::*member;
};
struct LineOf {
    wxStaticLine* TMainFrm::*member;
};
struct PictureOf {
    wxStaticBitmap* TMainFrm::*member;
};

using ControlTarget =
    std::variant<ChoiceOf, InputOf, OutputOf, LabelOf, BoxOf, LineOf, PictureOf>;

enum class FontChange { None, Bold, Header };

struct TMainFrm::ControlRow {
    wxWindowID id;
    ControlTarget target;
    const char* name;
    // A label's text, an input's default text, or a choice's items separated by '\n'.
    const char* text;
    wxPoint position;
    wxSize size;
    long style;
    FontChange font;
};
