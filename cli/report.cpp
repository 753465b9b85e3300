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

void WriteBreakdown(planning::JsonWriter& json, const planning::Breakdown& breakdown)
{
    using planning::NumberShown;
    const planning::DiskRoles& disks = breakdown.disks;
    json.BeginObject();
    json.Key("disks").BeginObject();
    json.Key("total").Integer(disks.total);
    json.Key("spares").Integer(disks.spares);
    json.Key("root").Integer(disks.root);
    json.Key("parity").Integer(disks.parity);
    json.Key("data").Integer(disks.data);
    json.Key("count_wrap").Integer(disks.countWrap);
    json.EndObject();

    const planning::RaidGroupPicture& groups = breakdown.groups;
    json.Key("raid_groups").BeginObject();
    json.Key("count").Integer(groups.count);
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
    const planning::CapacityWaterfall& capacity = breakdown.capacity;
    json.Key("capacity").BeginObject();
    json.Key("raw").Number(NumberShown(capacity.rawText));
    for (std::size_t part = 0; part < planning::kPartCount; ++part)
        json.Key(planning::PartKey(static_cast<planning::Part>(part)))
            .Number(NumberShown(capacity.partText[part]));
    json.Key("usable").Number(NumberShown(capacity.usableText));
    json.Key("base2").Number(NumberShown(capacity.base2Text));
    json.Key("unit").String(capacity.unit == OutputUnit::Tb ? "TB" : "GB");
    json.EndObject();

    json.Key("efficiency_percent");
    if (capacity.usableShare)
        json.Number(NumberShown(*capacity.usableShare));
    else
        json.Null();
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
    json.Key("message");
    if (row.unreachable)
        json.String(*row.unreachable);
    else if (shown.status)
        json.String(*shown.status);
    else
        json.Null();
    json.Key("disk").String(row.disk ? row.disk->name : std::string());
    json.Key("raid_group_size");
    CountOrNull(json, row.groupSize.has_value(), row.groupSize.value_or(0));

    if (!planning)
        return static_cast<void>(json.EndObject());
    if (inputs.need) {
        json.Key("needed").BeginObject();
        json.Key("amount").Number(planning::NumberShown(inputs.need->number));
        json.Key("unit").String(inputs.need->unit == OutputUnit::Tb ? "TB" : "GB");
        json.EndObject();
    }
    json.Key("breakdown");
    if (totalsShown && row.breakdown)
        WriteBreakdown(json, *row.breakdown);
    else
        json.Null();
    if (row.disk && row.disk->price) {
        json.Key("price").BeginObject();
        json.Key("per_disk").Number(planning::NumberShown(planning::MoneyText(*row.disk->price)));
        json.Key("total");
        if (totalsShown && row.price)
            json.Number(planning::NumberShown(planning::MoneyText(row.price->total)));
        else
            json.Null();
        json.Key("per_usable_tb");
        if (totalsShown && row.price && row.price->perUsableTb)
            json.Number(planning::NumberShown(planning::MoneyText(*row.price->perUsableTb)));
        else
            json.Null();
        json.EndObject();
    }
    if (inputs.reliability) {
        if (row.reliability && totalsShown) {
            json.Key("raid").String(planning::RaidTypeName(row.evaluation.raidType));
            json.Key("reliability");
            planning::WriteReliability(json, *row.reliability, simulation);
        } else {
            json.Key("reliability").Null();
        }
        if (row.outsideBound)
            json.Key("outside_bound").String(*row.outsideBound);
    }
    json.EndObject();
}

} // namespace orvenly::cli
