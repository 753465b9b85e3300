#pragma once
// The disk classes: one row each, read by everything that names a class, finds one in a model's
// name or looks up its RAID-group sizes. A new class is a new row.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace orvenly {

// A disk class is its row in kDiskClasses; any other value is a class with no row, which finds
// no RAID-group rules.
using DiskClass = std::int32_t;

struct RaidGroupSizes {
    std::int32_t defaultSize;
    std::int32_t maxSize;
    std::int32_t minSize;
};

struct DiskClassRow {
    std::string_view name;   // as shown and as catalogue files write it
    std::string_view word;   // looked for, upper case, anywhere in a model's name
    int wordRank;            // the words are looked for in rising rank: the first found decides
    RaidGroupSizes raidDp;
    RaidGroupSizes raid4;    // and every other RAID type
    // The reliability figures' defaults for the class (sources in the reliability document).
    double rebuildMbPerSecond;
    double annualFailurePercent;
    double readErrorsPerBit;
};

// "SATA" does not contain "SAS", so the word order only matters for names no model has.
inline constexpr std::array<DiskClassRow, 4> kDiskClasses{{
    // name    word    rank  RAID-DP def max min  RAID 4 def max min  MB/s   AFR %  errors/bit
    {"SSD",  "SSD",  2,    {23, 28, 3},           {8, 14, 2},         200.0, 1.0,   1e-17},
    {"SAS",  "SAS",  0,    {16, 28, 3},           {8, 14, 2},         60.0,  1.5,   1e-16},
    {"FC",   "FC",   1,    {16, 28, 3},           {8, 14, 2},         50.0,  1.5,   1e-16},
    {"SATA", "SATA", 3,    {14, 20, 3},           {7, 7, 2},          40.0,  1.5,   1e-15},
}};

// The row named `name` (exactly), or -1.
constexpr DiskClass ClassNamed(std::string_view name) noexcept
{
    for (std::size_t i = 0; i < kDiskClasses.size(); ++i) {
        if (kDiskClasses[i].name == name)
            return static_cast<DiskClass>(i);
    }
    return -1;
}

inline constexpr DiskClass kDiskClassSsd = ClassNamed("SSD");
inline constexpr DiskClass kDiskClassSas = ClassNamed("SAS");
inline constexpr DiskClass kDiskClassFc = ClassNamed("FC");
inline constexpr DiskClass kDiskClassSata = ClassNamed("SATA");
// A name with none of the class words: it finds no RAID-group rules.
inline constexpr DiskClass kDiskClassUnknown = -1;

inline constexpr DiskClass kDiskClassCount = static_cast<DiskClass>(kDiskClasses.size());

// The row of a class, or null for a class with none.
constexpr const DiskClassRow* DiskClassRowOf(DiskClass diskClass) noexcept
{
    if (diskClass < 0 || diskClass >= kDiskClassCount)
        return nullptr;
    return &kDiskClasses[static_cast<std::size_t>(diskClass)];
}

// The classes in the order their words are looked for.
constexpr std::array<DiskClass, kDiskClasses.size()> ClassesByWordRank() noexcept
{
    std::array<DiskClass, kDiskClasses.size()> order{};
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<DiskClass>(i);
    for (std::size_t i = 1; i < order.size(); ++i) {
        for (std::size_t j = i; j > 0 && kDiskClasses[static_cast<std::size_t>(order[j])].wordRank <
                                              kDiskClasses[static_cast<std::size_t>(order[j - 1])].wordRank;
             --j) {
            const DiskClass swapped = order[j];
            order[j] = order[j - 1];
            order[j - 1] = swapped;
        }
    }
    return order;
}

} // namespace orvenly
