// Windows controls keep UTF-16, which is what wxString holds too: there is no cheaper way to
// read them than the one wx takes.

#include "ui/NativeText.h"

namespace orvenly::native {

std::optional<std::string> FieldText(const wxTextCtrl* /*field*/)
{
    return std::nullopt;
}

std::optional<bool> FieldShows(const wxTextCtrl* /*field*/, std::string_view /*utf8*/)
{
    return std::nullopt;
}

std::optional<bool> LabelShows(const wxStaticText* /*label*/, std::string_view /*utf8*/)
{
    return std::nullopt;
}

} // namespace orvenly::native
