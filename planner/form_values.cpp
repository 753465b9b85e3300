#include "planner/form_values.h"

#include "model/input_error.h"
#include "planning/run.h"

#include <charconv>
#include <cmath>

namespace orvenly::planner {

namespace {

const std::string& Value(const planning::Scenario& values, std::string_view key, std::string& fallback)
{
    const std::string* given = values.Find(key);
    if (given)
        return *given;
    fallback = planning::DefaultValue(key);
    return fallback;
}

// A decimal number as typed, blanks around it aside; a comma for the point as well, as many
// desktops write it. Empty where the text is no finite number.
std::optional<double> DecimalNumber(std::string text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.back()))
        text.pop_back();
    std::size_t first = 0;
    while (first < text.size() && blank(text[first]))
        ++first;
    text.erase(0, first);
    if (text.empty() || text.find_first_not_of("0123456789.,eE+-") != std::string::npos)
        return std::nullopt;
    for (char& c : text) {
        if (c == ',')
            c = '.';
    }
    double value = 0.0;
    const std::from_chars_result read = std::from_chars(text.data(), text.data() + text.size(), value);
    if (read.ec != std::errc() || read.ptr != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

ReliabilityRead ReadReliability(const FormValues& form)
{
    ReliabilityRead read;
    const std::optional<double> years = DecimalNumber(form.years);
    if (!years || !(*years > 0.0)) {
        read.problem = InputProblem{Field::Years, "Years: a number of years above 0"};
        return read;
    }
    read.options.missionYears = *years;
    const std::optional<double> replace = DecimalNumber(form.replaceHours);
    if (!replace || *replace < 0.0) {
        read.problem =
            InputProblem{Field::ReplaceHours, "Replacement delay: a number of hours, 0 or above"};
        return read;
    }
    read.options.replaceHours = *replace;
    const bool noBound = form.maxLoss.find_first_not_of(" \t") == std::string::npos;
    if (!noBound) {
        const std::optional<double> bound = DecimalNumber(form.maxLoss);
        if (!bound || !(*bound > 0.0) || *bound > 100.0) {
            read.problem = InputProblem{
                Field::MaxLoss, "Loss at most: a percentage above 0 and at most 100, or empty for no bound"};
            return read;
        }
        read.options.maxLossPercent = *bound;
    }
    return read;
}

FormValues DefaultForm()
{
    FormValues form;
    form.total = planning::DefaultValue("total");
    form.amount = "100";
    form.spares = planning::DefaultValue("spares");
    form.root = planning::DefaultValue("root");
    form.groupSize = planning::DefaultValue("group-size");
    form.volumeReserve = planning::DefaultValue("volume-reserve");
    form.aggregateReserve = planning::DefaultValue("aggregate-reserve");
    form.waflReserve = planning::DefaultValue("wafl-reserve");
    form.years = planning::FormatSignificant(planning::kDefaultMissionYears, 6);
    form.replaceHours = planning::FormatSignificant(planning::kDefaultReplaceHours, 6);
    return form;
}

planning::Scenario ScenarioOf(const FormValues& form)
{
    planning::Scenario values;
    values.Set("disk", form.disk.empty() ? "all" : form.disk);
    values.Set("raid", form.raid == 0 ? "dp" : "4");
    if (form.askNeed)
        values.Set("need", form.amount + (form.amountUnit == 1 ? "TB" : "GB"));
    else
        values.Set("total", form.total);
    values.Set("spares", form.spares);
    values.Set("root", form.root);
    // The two words as the twin's documentation writes them; any other text as typed.
    const std::string size = planning::Lower(form.groupSize);
    values.Set("group-size", size == "recommended" || size == "best" ? size : form.groupSize);
    values.Set("volume-reserve", form.volumeReserve);
    values.Set("aggregate-reserve", form.aggregateReserve);
    values.Set("wafl-reserve", form.waflReserve);
    values.Set("unit", form.unit == 0 ? "GB" : "TB");
    values.Set("basis", form.basis == 0 ? "optimal" : "recommended");
    return values;
}

FormValues FormOf(const planning::Scenario& values, const planning::PlanRequest& request,
                  const planning::DiskCatalogue& catalogue)
{
    FormValues form = DefaultForm();
    std::string fallback;
    const planning::PlanInputs& plan = request.plan;
    form.disk = request.allDisks ? std::string() : catalogue.Disks()[request.disks.front()].name;
    form.raid = plan.raidSelection;
    form.askNeed = plan.need.has_value();
    if (plan.need) {
        form.amount = plan.need->number;
        form.amountUnit = plan.need->unit == OutputUnit::Tb ? 1 : 0;
    } else {
        form.total = Value(values, "total", fallback);
    }
    form.spares = Value(values, "spares", fallback);
    form.root = Value(values, "root", fallback);
    form.groupSize = plan.groupSizeChoice == planning::GroupSizeChoice::Recommended ? kRecommendedSize
                     : plan.groupSizeChoice == planning::GroupSizeChoice::Best    ? kBestSize
                                                                                   : plan.groupSize;
    form.volumeReserve = Value(values, "volume-reserve", fallback);
    form.aggregateReserve = Value(values, "aggregate-reserve", fallback);
    form.waflReserve = Value(values, "wafl-reserve", fallback);
    form.unit = plan.unitSelection;
    form.basis = plan.basisSelection;
    return form;
}

InputProblem ProblemOf(const planning::RequestProblem& problem)
{
    const std::string& option = problem.option;
    const Field field = option == "disk"    ? Field::Disk
                        : option == "raid"  ? Field::Raid
                        : option == "need"  ? Field::Amount
                        : option == "unit"  ? Field::Unit
                        : option == "basis" ? Field::Basis
                                            : Field::Total;
    return {field, problem.message};
}

InputProblem ProblemOf(InputError error)
{
    Field field = Field::Total;
    switch (error) {
    case InputError::TotalDisks:
    case InputError::NoDataDisks: field = Field::Total; break;
    case InputError::SpareDisks: field = Field::Spares; break;
    case InputError::RootDisks: field = Field::Root; break;
    case InputError::VolumeReserve: field = Field::VolumeReserve; break;
    case InputError::AggregateReserve: field = Field::AggregateReserve; break;
    case InputError::RaidGroupSize:
    case InputError::RaidGroupSizeRange: field = Field::GroupSize; break;
    case InputError::DiskType: field = Field::Disk; break;
    case InputError::WaflReserve: field = Field::WaflReserve; break;
    }
    return {field, std::string(orvenly::MessageOf(error))};
}

} // namespace orvenly::planner
