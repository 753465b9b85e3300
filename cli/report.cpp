#include "cli/report.h"

#include "model/parse_count.h"

#include <nlohmann/json.hpp>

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

// Keeps the fields in the order the dialog shows them.
using Json = nlohmann::ordered_json;

void AddLine(std::string& out, const char* caption, const std::string& text)
{
    out += caption;
    out += ':';
    if (!text.empty())
        out += ' ' + text;
    out += '\n';
}

// RFC 4180: quoted when it holds a comma, a quote or a line break; quotes doubled.
std::string CsvField(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// A shown total such as "929.60 GB": the text, the number as the text writes it and the unit.
// The number is read back from the text rather than taken from the unrounded value, so that
// 28.125 shown as "28.12" is 28.12 here too; the nearest double to a decimal of up to 15
// digits prints as that decimal again.
Json Capacity(const std::string& text)
{
    const std::size_t blank = text.find(' ');
    double value = 0;
    const std::from_chars_result read = std::from_chars(text.data(), text.data() + blank, value);
    return Json{{"text", text},
                {"value", read.ec == std::errc{} ? Json(value) : Json()},
                {"unit", text.substr(blank + 1)}};
}

template <typename Number>
Json NumberOrNull(bool shown, Number number)
{
    return shown ? Json(number) : Json();
}

} // namespace

Calculation Calculate(const RecalcInputs& inputs)
{
    Calculation calculation;
    calculation.totalDisks = ParseCount(inputs.totalDisks);
    Present(inputs, calculation.shown);
    return calculation;
}

std::string Report(const Calculation& calculation)
{
    const DisplayedResult& shown = calculation.shown;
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

std::string CsvRow(const Calculation& calculation)
{
    // Like the dialog: totals only without a message, the two lines in both cases.
    const DisplayedResult& shown = calculation.shown;
    const std::string none;
    const bool totalsShown = !shown.status;
    std::string row = calculation.totalDisks ? std::to_string(*calculation.totalDisks) : none;
    for (const std::string* total : {&shown.raw, &shown.base2, &shown.rightSized, &shown.usable})
        row += "," + CsvField(totalsShown ? *total : none);
    row += "," + CsvField(shown.limitsLine);
    row += "," + CsvField(shown.layoutLine);
    row += "," + CsvField(shown.status.value_or(none));
    return row + '\n';
}

std::string JsonObject(const Calculation& calculation, int indent)
{
    const DisplayedResult& shown = calculation.shown;
    const bool totalsShown = !shown.status;
    const auto total = [totalsShown](const std::string& text) {
        return totalsShown ? Capacity(text) : Json();
    };
    const RaidGroupLimits limits = shown.limits.value_or(RaidGroupLimits{});
    const RaidGroupLayout layout = shown.layout.value_or(RaidGroupLayout{});
    const bool hasLimits = shown.limits.has_value();
    const bool hasLayout = shown.layout.has_value();

    const Json object{
        {"total_disks", NumberOrNull(calculation.totalDisks.has_value(),
                                     calculation.totalDisks.value_or(0))},
        {"total_raw_capacity", total(shown.raw)},
        {"total_base2_capacity", total(shown.base2)},
        {"total_right_size_capacity", total(shown.rightSized)},
        {"usable_capacity", total(shown.usable)},
        {"recommended_rg_sizes",
         {{"text", shown.limitsLine},
          {"default", NumberOrNull(hasLimits, limits.defaultSize)},
          {"max", NumberOrNull(hasLimits, limits.maxSize)},
          {"min", NumberOrNull(hasLimits, limits.minSize)}}},
        {"best_rg_sizes",
         {{"text", shown.layoutLine},
          {"groups", NumberOrNull(hasLayout, layout.groupCount)},
          {"group_size", NumberOrNull(hasLayout, layout.groupSize)},
          // The short form shows no further group.
          {"extra_group_size", NumberOrNull(hasLayout && layout.extraGroupSize != 0,
                                            layout.extraGroupSize)}}},
        {"message", shown.status ? Json(*shown.status) : Json()},
    };
    return object.dump(indent);
}

} // namespace orvenly::cli
