#include "model/recalculation.h"

#include "model/capacity_text.h"
#include "model/parse_count.h"
#include "model/wrap32.h"

namespace orvenly {

namespace {

DiskClass ClassOfForm(const RecalcInputs& inputs)
{
    return inputs.diskClass ? *inputs.diskClass : DiskClassOf(inputs.diskTypeName);
}

} // namespace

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

namespace {

// Reads into `reading` and returns the first failing check.
std::optional<InputError> ReadInto(Reading& reading, const std::optional<SelectedDisk>& disk,
                                   const FormTexts& texts, const KnownValues& known)
{
    Inputs& inputs = reading.inputs;
    if (disk) {
        inputs.diskClass = disk->diskClass;
        inputs.diskCapacities = disk->capacities;
    }
    inputs.raidType = RaidTypeFromSelection(texts.raidTypeSelection);
    inputs.unit = OutputUnitFromSelection(texts.outputUnitSelection);
    inputs.basis = BasisFromSelection(texts.basisSelection);

    const auto read = [](const std::optional<std::int32_t>& value, std::string_view text,
                         std::int32_t& into) {
        if (value) {
            into = *value;
            return true;
        }
        return TryParseCount(text, into);
    };

    if (!read(known.totalDisks, texts.totalDisks, inputs.totalDisks))
        return InputError::TotalDisks;
    reading.totalRead = true;
    if (!TryParseCount(texts.spareDisks, inputs.spareDisks))
        return InputError::SpareDisks;
    if (!TryParseCount(texts.rootDisks, inputs.rootDisks))
        return InputError::RootDisks;
    reading.countsRead = true;

    if (!TryParseCount(texts.volumeReserve, inputs.reserves.volumePercent))
        return InputError::VolumeReserve;
    if (!TryParseCount(texts.aggregateReserve, inputs.reserves.aggregatePercent))
        return InputError::AggregateReserve;
    if (!read(known.raidGroupSize, texts.raidGroupSize, inputs.raidGroupSize))
        return InputError::RaidGroupSize;
    if (inputs.raidGroupSize <= 0)
        return InputError::RaidGroupSizeRange;
    if (!disk)
        return InputError::DiskType;
    if (!TryParseCount(texts.waflReserve, inputs.reserves.waflPercent))
        return InputError::WaflReserve;
    return std::nullopt;
}

} // namespace

Reading ReadInputs(const std::optional<SelectedDisk>& disk, const FormTexts& texts,
                   const KnownValues& known)
{
    Reading reading;
    reading.error = ReadInto(reading, disk, texts, known);
    return reading;
}

Reading ReadInputs(const RecalcInputs& inputs)
{
    std::optional<SelectedDisk> disk;
    if (inputs.diskTypeIndex >= 0)
        disk = SelectedDisk{ClassOfForm(inputs), inputs.diskCapacities};
    const FormTexts& texts = inputs;
    Reading reading;
    reading.error = ReadInto(reading, disk, texts, {});
    // Without a disk the class still decides the limits line.
    if (!disk)
        reading.inputs.diskClass = ClassOfForm(inputs);
    return reading;
}

Evaluation Compute(const Inputs& inputs)
{
    Evaluation result;
    result.diskClass = inputs.diskClass;
    result.raidType = inputs.raidType;
    result.basis = inputs.basis;
    result.totalDisks = inputs.totalDisks;
    result.counts = DiskCounts{inputs.totalDisks, inputs.spareDisks, inputs.rootDisks};
    result.raidGroupSize = inputs.raidGroupSize;
    result.reserves = inputs.reserves;

    const std::int32_t dataAndParityDisks =
        WrapSub(WrapSub(inputs.totalDisks, inputs.spareDisks), inputs.rootDisks);
    if (dataAndParityDisks <= 0) {
        result.error = InputError::NoDataDisks;
        return result;
    }

    result.dataAndParityDisks = dataAndParityDisks;
    result.parity = CountParity(dataAndParityDisks, inputs.raidGroupSize, inputs.raidType);
    result.unit = inputs.unit;
    result.totals = ComputeTotals(inputs.totalDisks, result.parity.dataDisks,
                                  inputs.diskCapacities, inputs.reserves);
    return result;
}

Evaluation Compute(const Reading& reading)
{
    if (!reading.error)
        return Compute(reading.inputs);
    // Only what was read before the failing check, as if nothing after it had been looked at.
    const Inputs& inputs = reading.inputs;
    Evaluation result;
    result.diskClass = inputs.diskClass;
    result.raidType = inputs.raidType;
    result.basis = inputs.basis;
    if (reading.totalRead)
        result.totalDisks = inputs.totalDisks;
    if (reading.countsRead)
        result.counts = DiskCounts{inputs.totalDisks, inputs.spareDisks, inputs.rootDisks};
    result.error = reading.error;
    return result;
}

Evaluation Evaluate(const RecalcInputs& inputs)
{
    return Compute(ReadInputs(inputs));
}

DisplayedResult Present(const RecalcInputs& inputs)
{
    DisplayedResult shown;
    Present(inputs, shown);
    return shown;
}

void Present(const RecalcInputs& inputs, DisplayedResult& shown)
{
    Present(Evaluate(inputs), shown);
}

void Present(const RecalcInputs& inputs, const Evaluation& evaluation, DisplayedResult& shown)
{
    Evaluation withBasis = evaluation;
    withBasis.basis = BasisFromSelection(inputs.basisSelection);
    Present(withBasis, shown);
}

DisplayedResult Present(const Evaluation& evaluation)
{
    DisplayedResult shown;
    Present(evaluation, shown);
    return shown;
}

void Present(const Evaluation& evaluation, DisplayedResult& shown)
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
                limits, evaluation.basis, counts.totalDisks, counts.spareDisks, counts.rootDisks);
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
