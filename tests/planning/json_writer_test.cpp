// The writer's bytes are nlohmann::json's for the same document, compact and indented: the
// twin's JSON may be written by either without a byte changing.

#include "planning/json_writer.h"

#include "planning/decimal.h"
#include "planning/plan_text.h"
#include "planning/run.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <set>

namespace orvenly::planning {
namespace {

using Json = nlohmann::ordered_json;

// Writes a document with the writer, mirroring what it holds.
void WriteAll(JsonWriter& writer, const Json& value)
{
    if (value.is_object()) {
        writer.BeginObject();
        for (const auto& item : value.items()) {
            writer.Key(item.key());
            WriteAll(writer, item.value());
        }
        writer.EndObject();
    } else if (value.is_array()) {
        writer.BeginArray();
        for (const Json& element : value)
            WriteAll(writer, element);
        writer.EndArray();
    } else if (value.is_string()) {
        writer.String(value.get<std::string>());
    } else if (value.is_boolean()) {
        writer.Bool(value.get<bool>());
    } else if (value.is_number_float()) {
        writer.Number(value.get<double>());
    } else if (value.is_number_integer()) {
        writer.Integer(value.get<std::int64_t>());
    } else {
        writer.Null();
    }
}

TEST(JsonWriter, WritesWhatDumpWrites)
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> spread(-1e6, 1e6);
    Json numbers = Json::array();
    for (int i = 0; i < 2000; ++i)
        numbers.push_back(std::round(spread(random) * 100) / 100);
    for (double edge : {0.0, -0.0, 1e-7, 5610.17, 28.12, 1e15, 1e16, 1e17, 123456789012345678.0,
                        8589934588000.0, std::numeric_limits<double>::max(),
                        std::numeric_limits<double>::denorm_min()})
        numbers.push_back(edge);

    const Json document = {
        {"text", "929.60 GB"},
        {"quotes \"and\" \\ slashes", "tab\there, line\nbreak, bell\a, Jos\xc3\xa9"},
        {"count", -2147483648LL},
        {"none", nullptr},
        {"flag", true},
        {"empty object", Json::object()},
        {"empty array", Json::array()},
        {"nested", {{"split", Json::array({{{"size", 15}, {"groups", 2}}})}}},
        {"numbers", numbers},
    };
    for (int indent : {-1, 2}) {
        JsonWriter writer(indent);
        WriteAll(writer, document);
        EXPECT_EQ(writer.Text(), document.dump(indent)) << indent;
    }
    // Not finite is null, as dump() writes it.
    JsonWriter writer;
    writer.Number(std::numeric_limits<double>::infinity());
    EXPECT_EQ(writer.Text(), "null");
}

// The twin's JSON holds the table's figures: each column's under its key, in an order that no
// two columns of an object share, and the same number the CSV shows for it.
TEST(JsonWriter, AColumnsFigureIsTheNumberItsCsvCellShows)
{
    std::map<std::string, std::set<std::string>> keys;
    std::map<std::string, std::set<int>> places;
    for (const PlanColumn& column : PlanColumns()) {
        if (column.jsonKey.empty())
            continue;
        EXPECT_TRUE(column.jsonFigure) << column.key;
        EXPECT_TRUE(keys[column.jsonObject].insert(column.jsonKey).second) << column.key;
        EXPECT_TRUE(places[column.jsonObject].insert(column.jsonPlace).second) << column.key;
    }

    CatalogueFileEntry priced;
    priced.name = "600GB SAS";
    priced.price = 95.5;
    const LoadedCatalogue own = CatalogueOf("own", {priced});
    ASSERT_FALSE(own.error);
    for (const auto& [need, reliability] : {std::pair{"100TB", false}, std::pair{"3 gb", false},
                                            std::pair{"100TB", true}}) {
        Scenario given;
        given.Set("disk", "600GB SAS");
        given.Set("need", need);
        given.Set("unit", "TB");
        if (reliability)
            given.Set("reliability", "true");
        const RunRead read = ReadRun(given, nullptr, "", &own);
        ASSERT_TRUE(read.run) << need;
        const std::deque<PlanRow> rows = PlanEvery(read.run->request, read.run->catalogue.catalogue);
        ASSERT_EQ(rows.size(), 1u);
        const PlanRow& row = rows.front();
        const PlanInputs& inputs = read.run->request.plan;
        ASSERT_TRUE(HasResult(row) && row.breakdown && row.price) << need;
        ASSERT_EQ(row.reliability.has_value(), reliability);

        std::size_t compared = 0;
        for (const auto& [object, inObject] : keys) {
            JsonWriter writer;
            writer.BeginObject();
            WriteColumnFigures(writer, object, row, inputs);
            writer.EndObject();
            const Json figures = Json::parse(writer.Text());
            ASSERT_EQ(figures.size(), inObject.size()) << object;
            for (const PlanColumn& column : PlanColumns()) {
                if (column.jsonObject != object || column.jsonKey.empty())
                    continue;
                SCOPED_TRACE(column.key);
                const Json& figure = figures.at(column.jsonKey);
                const std::string csv = (column.csvCell ? column.csvCell : column.cell)(row, inputs);
                // The amount needed is in the unit asked in; the CSV's in the totals'.
                if (!figure.is_number() || column.key == "needed")
                    continue;
                ++compared;
                if (!column.reliabilityOnly) {
                    EXPECT_EQ(figure.get<double>(), NumberShown(csv));
                    continue;
                }
                // The reliability figures are shown to a few significant digits, the chance of
                // loss in percent; the JSON holds them whole, the chance as a fraction.
                const double shown = NumberShown(csv) / (column.key == "loss" ? 100.0 : 1.0);
                EXPECT_NEAR(figure.get<double>(), shown, std::abs(shown) * 1e-3);
            }
        }
        EXPECT_GE(compared, reliability ? 23u : 16u) << need;
    }
}

} // namespace
} // namespace orvenly::planning
