#include "planning/file_error.h"
#include "planning/printable.h"

namespace orvenly::planning {

std::string FileError::Text() const
{
    std::string text = file + ": ";
    if (!entry.empty())
        text += entry + ": ";
    if (!field.empty())
        text += field + ": ";
    // The file's name and the names quoted come from the user: shown escaped.
    return Printable(text + problem);
}

} // namespace orvenly::planning
