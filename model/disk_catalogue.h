#pragma once
// The built-in list of disk models and the disk class that each name implies.

#include "model/disk_classes.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace orvenly {

// Per-disk capacities in GB, held as single-precision values: the arithmetic starts from these
// floats, not from the decimals they were written as.
struct DiskCapacities {
    float base2Gb;
    float rightSizedGb;
    float rawGb;
};

struct DiskModel {
    std::string_view name;
    DiskCapacities capacities;
};

inline constexpr std::array<DiskModel, 18> kDiskCatalogue{{
    //  name                    base-2    right-sized   raw
    {"72 GB FC",              {69.0f,     66.4f,        72.0f}},
    {"144GB FC",              {137.9f,    132.8f,       144.0f}},
    {"300GB SAS",             {279.4f,    265.6f,       300.0f}},
    {"450GB SAS",             {419.1f,    408.2f,       450.0f}},
    {"600GB SAS",             {558.8f,    546.8f,       600.0f}},
    {"900GB SAS",             {838.1f,    836.9f,       900.0f}},
    {"1.2TB SAS",             {1117.5f,   1115.5f,      1200.0f}},
    {"500GB SATA",            {465.7f,    413.1f,       500.0f}},
    {"750GB SATA",            {698.6f,    620.9f,       750.0f}},
    {"1TB SATA",              {931.3f,    827.8f,       1000.0f}},
    {"2TB SATA",              {1862.6f,   1655.7f,      2000.0f}},
    {"3TB SATA X308A",        {2794.0f,   2479.0f,      3000.0f}},
    {"3TB SATA X478A",        {2794.0f,   2745.3f,      3000.0f}},
    {"4TB SATA X477A",        {3725.2f,   3718.5f,      4000.0f}},
    {"4TB SATA X480A",        {3725.2f,   3660.4f,      4000.0f}},
    {"100GB SSD X441A-R5",    {95.0f,     92.9f,        100.0f}},
    {"100GB SSD X442A-R5",    {84.0f,     82.5f,        100.0f}},
    {"200GB SSD",             {190.0f,    186.0f,       200.0f}},
}};

// Looks for the class words in their rank order, anywhere in the ASCII-upper-cased name.
DiskClass DiskClassOf(std::string_view diskName);

} // namespace orvenly
