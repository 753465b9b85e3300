#pragma once
// A small JSON writer that writes exactly what nlohmann::json's dump() writes for the same
// values, compact or indented, without building a document first: a sweep of a million rows
// writes each row directly.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvenly::planning {

class JsonWriter
{
public:
    // -1: everything on one line without blanks; n: one value per line, n blanks per level.
    explicit JsonWriter(int indent = -1) : indent(indent) {}

    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view key);

    JsonWriter& String(std::string_view text);
    JsonWriter& Number(double value);  // null when not finite, as dump() writes it
    JsonWriter& Integer(std::int64_t value);
    JsonWriter& Bool(bool value);
    JsonWriter& Null();
    // A number already written as JSON (for example a float's shortest digits).
    JsonWriter& RawNumber(std::string_view digits);

    const std::string& Text() const { return out; }
    // Starts over with the storage kept.
    void Clear();

private:
    void BeforeValue();
    void WriteString(std::string_view text);
    void Open(char bracket);
    void Close(char bracket);
    void NewLine(std::size_t level);

    struct Level {
        bool object;
        std::size_t members;
    };
    int indent;
    std::string out;
    std::vector<Level> levels;
    bool afterKey = false;
};

struct PlanInputs;
struct PlanReliability;
struct PlanRow;
struct SimulationResult;

// The figures of a plan's table columns (PlanColumns) that the twin's JSON holds in `object`
// ("" for the plan's own, "breakdown.capacity"), key by key in that object's order.
void WriteColumnFigures(JsonWriter& json, std::string_view object, const PlanRow& row,
                        const PlanInputs& inputs);

// A field of an object that is no column's figure, at its place among the columns' figures;
// one that writes nothing is left out.
struct ObjectField {
    int place;
    std::function<void(JsonWriter&)> write;
};
// The columns' figures of `object` and its other fields, merged by place.
void WriteObjectFigures(JsonWriter& json, std::string_view object, const PlanRow& row,
                        const PlanInputs& inputs, const std::vector<ObjectField>& others);

// A plan's "reliability" object: its groups, the figures (probabilities as fractions), the
// assumptions they rest on, the first-order form, whether it lies within the bound where there
// is one, and the simulation's cross-check where it ran. The row must have reliability figures.
void WriteReliability(JsonWriter& json, const PlanRow& row, const PlanInputs& inputs,
                      const SimulationResult* simulation = nullptr);

} // namespace orvenly::planning
