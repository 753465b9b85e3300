// libFuzzer target: the readers of the files a user keeps, the catalogue of their own disks and
// saved scenarios, and of the amount a plan asks for. Any crash or sanitizer report fails, and so
// does a file that reads but does not read back the same once written out again.

#include "planning/amount.h"
#include "planning/catalogue.h"
#include "planning/scenario.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace orvenly;
using namespace orvenly::planning;

void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void FuzzCatalogue(std::string_view text)
{
    const CatalogueFileContents read = ParseCatalogueFile("fuzz.json", text);
    if (read.error) {
        Require(!read.error->Text().empty() && read.entries.empty());
        return;
    }
    DiskCatalogue catalogue;
    const std::size_t before = catalogue.Disks().size();
    if (catalogue.Add("fuzz.json", read.entries)) {
        Require(catalogue.Disks().size() == before);  // a bad file changes nothing
        return;
    }
    const CatalogueFileContents again = ParseCatalogueFile("again.json", CatalogueFileText(read.entries));
    Require(!again.error && again.entries.size() == read.entries.size());
    for (std::size_t i = 0; i < read.entries.size(); ++i) {
        Require(again.entries[i].name == read.entries[i].name);
        Require(again.entries[i].price == read.entries[i].price);
        Require(again.entries[i].capacities.has_value() == read.entries[i].capacities.has_value());
        if (read.entries[i].capacities) {
            Require(again.entries[i].capacities->rawGb == read.entries[i].capacities->rawGb);
            Require(again.entries[i].capacities->base2Gb == read.entries[i].capacities->base2Gb);
            Require(again.entries[i].capacities->rightSizedGb == read.entries[i].capacities->rightSizedGb);
        }
    }
}

void FuzzScenario(std::string_view text)
{
    const ScenarioRead read = ParseScenario("fuzz.json", text);
    if (!read.scenario) {
        Require(!read.error.empty());
        return;
    }
    const ScenarioRead again = ParseScenario("again.json", ScenarioText(*read.scenario));
    Require(again.scenario && again.scenario->values == read.scenario->values &&
            again.scenario->breakdown == read.scenario->breakdown);
}

void FuzzAmount(std::string_view text)
{
    const std::optional<Amount> amount = ParseAmount(text, OutputUnit::Gb);
    if (amount) {
        Require(amount->threshold > 0);
        Require(!Reaches(0.0, *amount));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
    case 0: FuzzCatalogue(text); break;
    case 1: FuzzScenario(text); break;
    default: FuzzAmount(text); break;
    }
    return 0;
}
