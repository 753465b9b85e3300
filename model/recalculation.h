#pragma once
// One whole recalculation from the texts and selections of the dialog, without the dialog.

#include "model/capacity.h"
#include "model/disk_catalogue.h"
#include "model/input_error.h"
#include "model/raid_groups.h"
#include "model/selections.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvenly {

// The texts and choices of the form with the disk already known: a caller with a disk model at
// hand needs no selection index.
struct FormTexts {
    int raidTypeSelection = 0;
    int outputUnitSelection = 0;
    int basisSelection = 0;
    std::string_view totalDisks;
    std::string_view spareDisks;
    std::string_view rootDisks;
    std::string_view volumeReserve;
    std::string_view aggregateReserve;
    std::string_view raidGroupSize;
    std::string_view waflReserve;
};

// The dialog's whole form: its texts and choices, and the disk type selected in it.
struct RecalcInputs : FormTexts {
    // The selected disk type: its name (empty when none), its index (-1 when none) and its
    // capacities (not read when none is selected).
    std::string_view diskTypeName;
    int diskTypeIndex = -1;
    DiskCapacities diskCapacities{};
    // A disk that is not the dialog's own states its class; the dialog's models take it from
    // their names.
    std::optional<DiskClass> diskClass;
};

// The inputs for catalogue entry `index`, everything else at its default; tests, the benchmark
// and the fuzzer start from here.
RecalcInputs DefaultInputs(int diskTypeIndex = 0);

// The seven field texts in the order the dialog checks its counts first: total, spare and root
// disks, then volume reserve, aggregate reserve, RAID-group size and WAFL reserve.
inline constexpr std::size_t kFieldCount = 7;
using FieldTexts = std::array<std::string_view, kFieldCount>;
void SetFieldTexts(RecalcInputs& inputs, const FieldTexts& fields);

struct DiskCounts {
    std::int32_t totalDisks;
    std::int32_t spareDisks;
    std::int32_t rootDisks;
};

// The inputs of a recalculation as values: what reading the texts and choices gives, and what a
// caller that has numbers already computes with directly.
struct Inputs {
    DiskCapacities diskCapacities{};
    DiskClass diskClass = kDiskClassUnknown;
    RaidType raidType = kRaidDp;
    OutputUnit unit = OutputUnit::Gb;
    RecommendationBasis basis = RecommendationBasis::OptimalCapacity;
    std::int32_t totalDisks = 0;
    std::int32_t spareDisks = 0;
    std::int32_t rootDisks = 0;
    Reserves reserves{};
    std::int32_t raidGroupSize = 0;
};


// The disk of a recalculation, when one is selected.
struct SelectedDisk {
    DiskClass diskClass = kDiskClassUnknown;
    DiskCapacities capacities{};
};

// Values a caller already holds in place of two of the texts: a field given here is not read,
// and its text is not looked at.
struct KnownValues {
    std::optional<std::int32_t> totalDisks;
    std::optional<std::int32_t> raidGroupSize;
};

// What reading gives: every value read up to the first failing check, and that check.
struct Reading {
    // Complete when there is no error; otherwise only the values read before it count.
    Inputs inputs;
    std::optional<InputError> error;
    bool totalRead = false;   // the total has parsed
    bool countsRead = false;  // the total, spare and root counts have parsed
};

// Reads the texts in the fixed order of the checks (total, spare and root disks, volume and
// aggregate reserves, RAID-group size and its range, the disk, the WAFL reserve) and stops at the
// first that fails. That spares and root disks leave none for RAID groups is found by Compute.
Reading ReadInputs(const std::optional<SelectedDisk>& disk, const FormTexts& texts,
                   const KnownValues& known = {});
// The dialog's form: the disk is selected when its index is not negative, and its class is the
// one its name implies unless the form states one.
Reading ReadInputs(const RecalcInputs& inputs);

struct Evaluation {
    DiskClass diskClass = kDiskClassUnknown;
    RaidType raidType = kRaidDp;
    RecommendationBasis basis = RecommendationBasis::OptimalCapacity;
    // The total as read, once it has parsed.
    std::optional<std::int32_t> totalDisks;
    // Set once the three counts have parsed: they decide the RAID-group proposal even when a
    // later input is bad.
    std::optional<DiskCounts> counts;
    // The first failing check; when empty, unit and totals hold the result.
    std::optional<InputError> error;
    OutputUnit unit = OutputUnit::Gb;
    // The RAID-group size and the reserves, once every input has parsed; the disks that remain
    // for RAID groups, with the totals.
    std::int32_t raidGroupSize = 0;
    Reserves reserves{};
    std::int32_t dataAndParityDisks = 0;
    ParityCount parity{};
    CapacityTotals totals{};
};

// The totals of inputs that are all values; fails only where spares and root disks leave no
// disks for RAID groups.
Evaluation Compute(const Inputs& inputs);
// What a reading amounts to: its failing check with what was read before it, or its totals.
Evaluation Compute(const Reading& reading);

// Checks the inputs in their fixed order and stops at the first that fails: ReadInputs, then
// Compute.
Evaluation Evaluate(const RecalcInputs& inputs);

// Everything the dialog shows for these inputs, as text.
struct DisplayedResult {
    // The total as read, or empty when it does not parse.
    std::optional<std::int32_t> totalDisks;
    std::string limitsLine;
    std::string layoutLine;
    // The message when a check failed; otherwise empty and the four totals are set.
    std::optional<std::string> status;
    std::string rightSized;
    std::string base2;
    std::string usable;
    std::string raw;
    // The numbers behind the two lines: the rules when the limits line shows them, the proposal
    // when the layout line shows one.
    std::optional<RaidGroupLimits> limits;
    std::optional<RaidGroupLayout> layout;
};

DisplayedResult Present(const RecalcInputs& inputs);
// What the dialog shows for an evaluation: the evaluation carries everything the two RAID-group
// lines and the totals need.
void Present(const Evaluation& evaluation, DisplayedResult& shown);
DisplayedResult Present(const Evaluation& evaluation);
// The same with the RAID-group proposal on the basis the form chose.
void Present(const RecalcInputs& inputs, const Evaluation& evaluation, DisplayedResult& shown);
// The same into an existing result, reusing its strings' storage: what a caller that shows a
// result on every keystroke would do.
void Present(const RecalcInputs& inputs, DisplayedResult& shown);

} // namespace orvenly
