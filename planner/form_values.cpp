#include "planner/form_values.h"

#include "model/input_error.h"
#include "planning/run.h"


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

} // namespace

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
    form.years = planning::DefaultValue("years");
    form.replaceHours = planning::DefaultValue("replace-hours");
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
    // A bound asks for the figures too, as the twin's --max-loss does.
    values.Set("reliability", form.reliability ? "true" : "false");
    values.Set("years", form.years);
    values.Set("replace-hours", form.replaceHours);
    if (form.maxLoss.find_first_not_of(" \t") != std::string::npos)
        values.Set("max-loss", form.maxLoss);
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
    form.reliability = plan.reliability.has_value();
    form.years = Value(values, "years", fallback);
    form.replaceHours = Value(values, "replace-hours", fallback);
    if (const std::string* bound = values.Find("max-loss"))
        form.maxLoss = *bound;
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
                        : option == "max-loss" ? Field::MaxLoss
                        : option == "years" ? Field::Years
                        : option == "replace-hours" ? Field::ReplaceHours
                        : option == "reliability" ? Field::Reliability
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
