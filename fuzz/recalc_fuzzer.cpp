// libFuzzer target: the whole recalculation from fuzzer bytes, and the RAID-group estimator.
// Any crash or sanitizer report fails, and so does any output the dialog could not show: a
// message outside the ten, a total not of the form "-?digits.dd GB|TB", or a layout with a group
// of size 0 or above the rules' maximum. The planning on top must agree with it: a breakdown
// whose shown parts do not add up to the shown raw total fails, and so does a number of disks
// needed that does not reach its target, or that a total before it already reaches.

#include "model/input_error.h"
#include "model/raid_groups.h"
#include "model/recalculation.h"
#include "planning/breakdown.h"
#include "planning/decimal.h"
#include "planning/disks_needed.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using namespace orvenly;

constexpr std::size_t kSelectionBytes = 4;
constexpr char kFieldSeparator = '\n';

void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

bool IsMessage(const std::string& text)
{
    for (int error = 0; error <= static_cast<int>(InputError::NoDataDisks); ++error) {
        if (text == MessageOf(static_cast<InputError>(error)))
            return true;
    }
    return false;
}

bool IsCapacityText(const std::string& text)
{
    std::size_t at = 0;
    if (at < text.size() && text[at] == '-')
        ++at;
    const std::size_t digits = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        ++at;
    if (at == digits || text.size() - at != 6 || text[at] != '.')
        return false;
    const std::string_view tail(text.data() + at + 1, 5);
    return tail[0] >= '0' && tail[0] <= '9' && tail[1] >= '0' && tail[1] <= '9' &&
           (tail.substr(2) == " GB" || tail.substr(2) == " TB");
}

std::int32_t Int32At(const std::uint8_t* data, std::size_t offset)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, data + offset, sizeof bits);
    return static_cast<std::int32_t>(bits);
}

void FuzzRecalculation(const std::uint8_t* data, std::size_t size)
{
    const int diskIndex = static_cast<int>(data[0] % (kDiskCatalogue.size() + 1)) - 1;
    RecalcInputs inputs = DefaultInputs(diskIndex);
    inputs.raidTypeSelection = static_cast<std::int8_t>(data[1]);
    inputs.outputUnitSelection = static_cast<std::int8_t>(data[2]);
    inputs.basisSelection = static_cast<std::int8_t>(data[3]);

    FieldTexts fields{};
    std::string_view rest(reinterpret_cast<const char*>(data) + kSelectionBytes, size - kSelectionBytes);
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        const std::size_t end = rest.find(kFieldSeparator);
        fields[i] = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    SetFieldTexts(inputs, fields);

    const DisplayedResult shown = Present(inputs);
    if (shown.status) {
        Require(IsMessage(*shown.status));
    } else {
        for (const std::string* text : {&shown.rightSized, &shown.base2, &shown.usable, &shown.raw})
            Require(IsCapacityText(*text));
    }
    Require(shown.layoutLine.find("of Size 0") == std::string::npos);

    const Evaluation evaluation = Evaluate(inputs);
    // Read once and computed on the values read, the inputs show the same.
    const Reading reading = ReadInputs(inputs);
    Require(reading.error.has_value() == (shown.status && evaluation.error != InputError::NoDataDisks));
    if (!reading.error) {
        const DisplayedResult typed = Present(Compute(reading.inputs));
        Require(typed.status == shown.status && typed.usable == shown.usable &&
                typed.raw == shown.raw && typed.layoutLine == shown.layoutLine &&
                typed.limitsLine == shown.limitsLine);
    }
    const std::optional<planning::Breakdown> breakdown = planning::BreakDown(inputs, evaluation);
    Require(breakdown.has_value() == !shown.status);
    if (!breakdown)
        return;
    const planning::CapacityWaterfall& capacity = breakdown->capacity;
    Require(shown.usable.rfind(capacity.usableText + " ", 0) == 0);
    Require(shown.raw.rfind(capacity.rawText + " ", 0) == 0);
    std::string left = capacity.rawText;
    for (const std::string& part : capacity.partText)
        left = planning::SubtractTwoDecimals(left, part);
    Require(left == planning::SubtractTwoDecimals(capacity.usableText, "0.00"));

    // A quarter of the inputs also ask for the disks that half their usable capacity needs.
    if ((data[3] & 3) != 0 || !(evaluation.totals.usableGb > 0.02))
        return;
    planning::NeedQuery query;
    query.spareDisks = evaluation.counts->spareDisks;
    query.rootDisks = evaluation.counts->rootDisks;
    query.raidGroupSize = evaluation.raidGroupSize;
    query.raidType = evaluation.raidType;
    query.disk = inputs.diskCapacities;
    query.reserves = evaluation.reserves;
    char digits[400];
    const auto written = std::to_chars(digits, digits + sizeof digits, evaluation.totals.usableGb / 2,
                                       std::chars_format::fixed, 2);
    const std::optional<planning::Amount> amount =
        planning::ParseAmount(std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)),
                              OutputUnit::Gb);
    if (!amount)
        return;
    const planning::NeedAnswer answer = planning::FindDisksNeeded(query, *amount, OutputUnit::Gb);
    // The fuzzed total reaches the amount whenever its counts did not wrap.
    const std::int32_t total = evaluation.counts->totalDisks;
    const auto reachesAt = [&](std::int64_t candidate) {
        const std::int64_t disks = candidate - query.spareDisks - query.rootDisks;
        if (candidate < 1 || disks < 1 || disks > INT32_MAX)
            return false;
        const std::optional<std::int32_t> data = planning::DataDisksWithoutWrap(query, static_cast<std::int32_t>(disks));
        return data && planning::DataDisksReach(query, *data, *amount);
    };
    if (reachesAt(total))
        Require(answer.totalDisks && *answer.totalDisks <= total);
    if (answer.totalDisks) {
        Require(reachesAt(*answer.totalDisks));
        for (std::int64_t before = *answer.totalDisks - 1; before >= *answer.totalDisks - 16; --before)
            Require(!reachesAt(before));
    }
}

void FuzzEstimator(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t kNeeded = 3 * sizeof(std::int32_t) + 3;
    if (size < kNeeded)
        return;
    RaidGroupLimits limits{};
    // Every class of the table and one past it.
    const DiskClass diskClass = static_cast<std::int8_t>(data[12]) % (kDiskClassCount + 1);
    const RaidType raidType = static_cast<std::int8_t>(data[13]);
    if (!LookUpRaidGroupLimits(diskClass, raidType, limits))
        return;
    const auto basis = data[14] % 2 == 0 ? RecommendationBasis::OptimalCapacity
                                         : RecommendationBasis::Recommendations;
    const RaidGroupEstimate estimate = EstimateRaidGroupLayout(
        limits, basis, Int32At(data, 0), Int32At(data, 4), Int32At(data, 8));
    if (estimate.kind == RaidGroupEstimate::Kind::Layout) {
        Require(estimate.layout.groupSize > 0 && estimate.layout.groupSize <= limits.maxSize);
        Require(estimate.layout.groupCount >= 0);
        Require(estimate.layout.extraGroupSize >= 0 &&
                estimate.layout.extraGroupSize < estimate.layout.groupSize);
    }
    Require(LayoutLine(estimate).find("of Size 0") == std::string::npos);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kSelectionBytes)
        return 0;
    FuzzRecalculation(data, size);
    FuzzEstimator(data, size);
    return 0;
}
