#include "model/recalculation.h"

#include "model/capacity_text.h"
#include "model/parse_count.h"
#include "model/wrap32.h"

namespace orvenly {

RecalcInputs DefaultInputs(int diskTypeIndex)
{
    RecalcInputs inputs;
    if (diskTypeIndex >= 0 && diskTypeIndex < static_cast<int>(kDiskCatalogue.size())) {
        const DiskModel& model = kDiskCatalogue[static_cast<std::size_t>(diskTypeIndex)];
        inputs.diskTypeName = model.name;
        inputs.diskTypeIndex = diskTypeIndex;
        inputs.diskCapacities = model.capacities;
    }
    inputs.totalDisks = "14";
    inputs.spareDisks = "2";
    inputs.rootDisks = "2";
    inputs.volumeReserve = "20";
    inputs.aggregateReserve = "5";
    inputs.raidGroupSize = "14";
    inputs.waflReserve = "10";
    return inputs;
}

void SetFieldTexts(RecalcInputs& inputs, const FieldTexts& fields)
{
    inputs.totalDisks = fields[0];
    inputs.spareDisks = fields[1];
    inputs.rootDisks = fields[2];
    inputs.volumeReserve = fields[3];
    inputs.aggregateReserve = fields[4];
    inputs.raidGroupSize = fields[5];
    inputs.waflReserve = fields[6];
}

Evaluation Evaluate(const RecalcInputs& inputs)
{
    Evaluation result;
    result.diskClass = inputs.diskClass ? *inputs.diskClass : DiskClassOf(inputs.diskTypeName);
    result.raidType = RaidTypeFromSelection(inputs.raidTypeSelection);

    const auto fail = [&result](InputError error) {
        result.error = error;
        return result;
    };

    const std::optional<std::int32_t> total = ParseCount(inputs.totalDisks);
    if (!total)
        return fail(InputError::TotalDisks);
    result.totalDisks = total;
    const std::optional<std::int32_t> spare = ParseCount(inputs.spareDisks);
    if (!spare)
        return fail(InputError::SpareDisks);
    const std::optional<std::int32_t> root = ParseCount(inputs.rootDisks);
    if (!root)
        return fail(InputError::RootDisks);
    result.counts = DiskCounts{*total, *spare, *root};

    const std::optional<std::int32_t> volume = ParseCount(inputs.volumeReserve);
    if (!volume)
        return fail(InputError::VolumeReserve);
    const std::optional<std::int32_t> aggregate = ParseCount(inputs.aggregateReserve);
    if (!aggregate)
        return fail(InputError::AggregateReserve);
    const std::optional<std::int32_t> groupSize = ParseCount(inputs.raidGroupSize);
    if (!groupSize)
        return fail(InputError::RaidGroupSize);
    if (*groupSize <= 0)
        return fail(InputError::RaidGroupSizeRange);
    if (inputs.diskTypeIndex < 0)
        return fail(InputError::DiskType);
    const std::optional<std::int32_t> wafl = ParseCount(inputs.waflReserve);
    if (!wafl)
        return fail(InputError::WaflReserve);

    result.raidGroupSize = *groupSize;
    result.reserves = Reserves{*aggregate, *volume, *wafl};

    const std::int32_t dataAndParityDisks = WrapSub(WrapSub(*total, *spare), *root);
    if (dataAndParityDisks <= 0)
        return fail(InputError::NoDataDisks);

    result.dataAndParityDisks = dataAndParityDisks;
    result.parity = CountParity(dataAndParityDisks, *groupSize, result.raidType);
    result.unit = OutputUnitFromSelection(inputs.outputUnitSelection);
    result.totals = ComputeTotals(*total, result.parity.dataDisks, inputs.diskCapacities,
                                  result.reserves);
    return result;
}

DisplayedResult Present(const RecalcInputs& inputs)
{
    DisplayedResult shown;
    Present(inputs, shown);
    return shown;
}

void Present(const RecalcInputs& inputs, DisplayedResult& shown)
{
    Present(inputs, Evaluate(inputs), shown);
}

void Present(const RecalcInputs& inputs, const Evaluation& evaluation, DisplayedResult& shown)
{

    for (std::string* text : {&shown.limitsLine, &shown.layoutLine, &shown.rightSized, &shown.base2,
                              &shown.usable, &shown.raw})
        text->clear();
    shown.totalDisks = evaluation.totalDisks;
    shown.status.reset();
    shown.limits.reset();
    shown.layout.reset();

    RaidGroupLimits limits{};
    if (LookUpRaidGroupLimits(evaluation.diskClass, evaluation.raidType, limits)) {
        AppendLimitsLine(shown.limitsLine, limits);
        shown.limits = limits;
        if (evaluation.counts) {
            const DiskCounts& counts = *evaluation.counts;
            const RaidGroupEstimate estimate = EstimateRaidGroupLayout(
                limits, BasisFromSelection(inputs.basisSelection), counts.totalDisks,
                counts.spareDisks, counts.rootDisks);
            AppendLayoutLine(shown.layoutLine, estimate);
            if (estimate.kind == RaidGroupEstimate::Kind::Layout)
                shown.layout = estimate.layout;
        }
    }
    if (evaluation.error) {
        shown.status = std::string(MessageOf(*evaluation.error));
        return;
    }
    const CapacityTotals& totals = evaluation.totals;
    AppendCapacity(shown.rightSized, totals.rightSizedGb, evaluation.unit);
    AppendCapacity(shown.base2, totals.base2Gb, evaluation.unit);
    AppendCapacity(shown.usable, totals.usableGb, evaluation.unit);
    AppendCapacity(shown.raw, totals.rawGb, evaluation.unit);
}

} // namespace orvenly
