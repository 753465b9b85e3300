#pragma once
// What is wrong with a file a user keeps, named so that it can be found and mended: the file,
// the entry and the field.

#include <string>

namespace orvenly::planning {

struct FileError {
    std::string file;
    std::string entry;  // empty when the fault is not in one entry ("disks[3] \"18TB SATA\"")
    std::string field;  // empty when the fault is not in one field
    std::string problem;

    // "FILE: disks[3] "18TB SATA": raw_gb: must be a number above zero"
    std::string Text() const;
};

} // namespace orvenly::planning
