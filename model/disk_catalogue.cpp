#include "disk_catalogue.h"

#include <string>

namespace orvenly {

DiskClass DiskClassOf(std::string_view diskName)
{
    std::string upper(diskName);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }

    struct ClassWord {
        std::string_view word;
        DiskClass diskClass;
    };
    // "SATA" does not contain "SAS", so the order only matters for names no model has.
    static constexpr ClassWord kClassWords[] = {
        {"SAS", kDiskClassSas},
        {"FC", kDiskClassFc},
        {"SSD", kDiskClassSsd},
        {"SATA", kDiskClassSata},
    };
    for (const ClassWord& entry : kClassWords) {
        if (upper.find(entry.word) != std::string::npos)
            return entry.diskClass;
    }
    return kDiskClassUnknown;
}

} // namespace orvenly
