#include "cli/report.h"

#include "planning/decimal.h"
#include "planning/plan_text.h"

#include <charconv>

namespace orvenly::cli {

namespace {

// The dialog's captions for what it shows.
constexpr char kRaw[] = "Total Raw Capacity";
constexpr char kBase2[] = "Total Base 2 Capacity";
constexpr char kRightSized[] = "Total Right Size  Capacity";
constexpr char kUsable[] = "Usable Capacity";
constexpr char kLimits[] = "NetApp Recommended RG Size Values";
constexpr char kLayout[] = "Best RG Size Values Based on Selection";

void AddLine(std::string& out, const char* caption, const std::string& text)
{
    out += caption;
    out += ':';
    if (!text.empty()) {
        out += ' ';
        out += text;
    }
    out += '\n';
}

// A shown total such as "929.60 GB": the text, the number as the text writes it and the unit.
// The number is read back from the text rather than taken from the unrounded value, so that
// 28.125 shown as "28.12" is 28.12 here too; the nearest double to a decimal of up to 15
// digits prints as that decimal again.
void WriteCapacity(planning::JsonWriter& json, const std::string& text)
{
    const std::size_t blank = text.find(' ');
    double value = 0;
    const std::from_chars_result read = std::from_chars(text.data(), text.data() + blank, value);
    json.BeginObject();
    json.Key("text").String(text);
    json.Key("value");
    if (read.ec == std::errc{})
        json.Number(value);
    else
        json.Null();
    json.Key("unit").String(std::string_view(text).substr(blank + 1));
    json.EndObject();
}

void CountOrNull(planning::JsonWriter& json, bool shown, std::int64_t count)
{
    if (shown)
        json.Integer(count);
    else
        json.Null();
}

void WriteRuns(planning::JsonWriter& json, const std::vector<planning::GroupRun>& runs)
{
    json.BeginArray();
    for (const planning::GroupRun& run : runs) {
        json.BeginObject();
        json.Key("size").Integer(run.size);
        json.Key("groups").Integer(run.groups);
        json.EndObject();
    }
    json.EndArray();
}

// The breakdown: the table's figures from its columns, with the layout of the groups and the
// unit beside them.
void WriteBreakdown(planning::JsonWriter& json, const planning::PlanRow& row, const planning::PlanInputs& inputs)
{
    const planning::Breakdown& breakdown = *row.breakdown;
    json.BeginObject();
    json.Key("disks").BeginObject();
    planning::WriteColumnFigures(json, "breakdown.disks", row, inputs);
    json.Key("count_wrap").Integer(breakdown.disks.countWrap);
    json.EndObject();

    const planning::RaidGroupPicture& groups = breakdown.groups;
    json.Key("raid_groups").BeginObject();
    planning::WriteColumnFigures(json, "breakdown.raid_groups", row, inputs);
    json.Key("layout");
    WriteRuns(json, groups.layout);
    json.Key("split");
    WriteRuns(json, groups.split);
    json.Key("below_minimum");
    if (groups.belowMinimum)
        json.Bool(*groups.belowMinimum);
    else
        json.Null();
    json.EndObject();

    // The numbers shown, in the unit of the totals: they add up as the texts do.
    json.Key("capacity").BeginObject();
    planning::WriteColumnFigures(json, "breakdown.capacity", row, inputs);
    json.Key("unit").String(breakdown.capacity.unit == OutputUnit::Tb ? "TB" : "GB");
    json.EndObject();

    planning::WriteColumnFigures(json, "breakdown", row, inputs);
    json.EndObject();
}

} // namespace

std::string Report(const DisplayedResult& shown)
{
    std::string out;
    if (shown.status) {
        out += *shown.status;
        out += '\n';
    } else {
        AddLine(out, kRaw, shown.raw);
        AddLine(out, kBase2, shown.base2);
        AddLine(out, kRightSized, shown.rightSized);
        AddLine(out, kUsable, shown.usable);
    }
    AddLine(out, kLimits, shown.limitsLine);
    AddLine(out, kLayout, shown.layoutLine);
    return out;
}

std::string CsvHeader()
{
    std::string header = "Total Disks";
    for (const char* caption : {kRaw, kBase2, kRightSized, kUsable, kLimits, kLayout})
        header += std::string(",") + caption;
    return header + ",Message\n";
}

std::string CsvRow(const DisplayedResult& shown)
{
    using planning::CsvField;
    // Like the dialog: totals only without a message, the two lines in both cases.
    const std::string none;
    const bool totalsShown = !shown.status;
    std::string row = shown.totalDisks ? std::to_string(*shown.totalDisks) : none;
    for (const std::string* total : {&shown.raw, &shown.base2, &shown.rightSized, &shown.usable})
        row += "," + CsvField(totalsShown ? *total : none);
    row += "," + CsvField(shown.limitsLine);
    row += "," + CsvField(shown.layoutLine);
    row += "," + CsvField(shown.status.value_or(none));
    return row + '\n';
}

void WriteJson(planning::JsonWriter& json, const planning::PlanRow& row,
               const planning::PlanInputs& inputs, bool planning,
               const planning::SimulationResult* simulation)
{
    const DisplayedResult& shown = row.shown;
    const bool totalsShown = planning::HasResult(row);
    const RaidGroupLimits limits = shown.limits.value_or(RaidGroupLimits{});
    const RaidGroupLayout layout = shown.layout.value_or(RaidGroupLayout{});
    const bool hasLimits = shown.limits.has_value();
    const bool hasLayout = shown.layout.has_value();

    json.BeginObject();
    json.Key("total_disks");
    CountOrNull(json, shown.totalDisks.has_value(), shown.totalDisks.value_or(0));
    for (const auto& [key, text] : {std::pair{"total_raw_capacity", &shown.raw},
                                    std::pair{"total_base2_capacity", &shown.base2},
                                    std::pair{"total_right_size_capacity", &shown.rightSized},
                                    std::pair{"usable_capacity", &shown.usable}}) {
        json.Key(key);
        if (totalsShown)
            WriteCapacity(json, *text);
        else
            json.Null();
    }
    json.Key("recommended_rg_sizes").BeginObject();
    json.Key("text").String(shown.limitsLine);
    json.Key("default");
    CountOrNull(json, hasLimits, limits.defaultSize);
    json.Key("max");
    CountOrNull(json, hasLimits, limits.maxSize);
    json.Key("min");
    CountOrNull(json, hasLimits, limits.minSize);
    json.EndObject();
    json.Key("best_rg_sizes").BeginObject();
    json.Key("text").String(shown.layoutLine);
    json.Key("groups");
    CountOrNull(json, hasLayout, layout.groupCount);
    json.Key("group_size");
    CountOrNull(json, hasLayout, layout.groupSize);
    json.Key("extra_group_size");
    // The short form shows no further group.
    CountOrNull(json, hasLayout && layout.extraGroupSize != 0, layout.extraGroupSize);
    json.EndObject();
    // The message, the disk and the group size, from the table's columns.
    planning::WriteColumnFigures(json, "", row, inputs);

    if (!planning)
        return static_cast<void>(json.EndObject());
    if (inputs.need) {
        json.Key("needed").BeginObject();
        planning::WriteColumnFigures(json, "needed", row, inputs);
        json.Key("unit").String(inputs.need->unit == OutputUnit::Tb ? "TB" : "GB");
        json.EndObject();
    }
    json.Key("breakdown");
    if (totalsShown && row.breakdown)
        WriteBreakdown(json, row, inputs);
    else
        json.Null();
    if (row.disk && row.disk->price) {
        json.Key("price").BeginObject();
        planning::WriteColumnFigures(json, "price", row, inputs);
        json.EndObject();
    }
    if (inputs.reliability) {
        if (row.reliability && totalsShown) {
            json.Key("raid").String(planning::RaidTypeName(row.evaluation.raidType));
            json.Key("reliability");
            planning::WriteReliability(json, row, inputs, simulation);
        } else {
            json.Key("reliability").Null();
        }
        if (row.outsideBound)
            json.Key("outside_bound").String(*row.outsideBound);
    }
    json.EndObject();
}

} // namespace orvenly::cli
