#include "planning/file_error.h"

namespace orvenly::planning {

std::string FileError::Text() const
{
    std::string text = file + ": ";
    if (!entry.empty())
        text += entry + ": ";
    if (!field.empty())
        text += field + ": ";
    return text + problem;
}

} // namespace orvenly::planning
