#include "planning/json_writer.h"

#include "planning/plan_reliability.h"
#include "planning/plan_text.h"
#include "planning/simulation.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <variant>

namespace orvenly::planning {

void JsonWriter::NewLine(std::size_t level)
{
    out += '\n';
    out.append(level * static_cast<std::size_t>(indent), ' ');
}

void JsonWriter::BeforeValue()
{
    if (afterKey) {
        afterKey = false;
        return;
    }
    if (levels.empty())
        return;
    Level& level = levels.back();
    if (level.members++ > 0)
        out += ',';
    if (indent >= 0)
        NewLine(levels.size());
}

void JsonWriter::Open(char bracket)
{
    BeforeValue();
    out += bracket;
    levels.push_back({bracket == '{', 0});
}

void JsonWriter::Close(char bracket)
{
    const bool empty = levels.back().members == 0;
    levels.pop_back();
    if (!empty && indent >= 0)
        NewLine(levels.size());
    out += bracket;
}

JsonWriter& JsonWriter::BeginObject()
{
    Open('{');
    return *this;
}

JsonWriter& JsonWriter::EndObject()
{
    Close('}');
    return *this;
}

JsonWriter& JsonWriter::BeginArray()
{
    Open('[');
    return *this;
}

JsonWriter& JsonWriter::EndArray()
{
    Close(']');
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key)
{
    BeforeValue();
    WriteString(key);
    out += indent >= 0 ? ": " : ":";
    afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view text)
{
    BeforeValue();
    WriteString(text);
    return *this;
}

// Escaped as dump() escapes without ensure_ascii: quotes, backslashes and control characters;
// everything else, UTF-8 included, as it is. Runs that need no escape are copied at once: a
// sweep writes millions of short texts.
void JsonWriter::WriteString(std::string_view text)
{
    const auto plain = [](char c) {
        return c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20;
    };
    out += '"';
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && plain(text[end]))
            ++end;
        out.append(text.data() + start, end - start);
        if (end == text.size())
            break;
        const char c = text[end];
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: {
            static constexpr char kHex[] = "0123456789abcdef";
            const char escaped[] = {'\\', 'u', '0', '0', kHex[static_cast<unsigned char>(c) >> 4],
                                    kHex[static_cast<unsigned char>(c) & 0xf]};
            out.append(escaped, sizeof escaped);
        }
        }
        start = end + 1;
    }
    out += '"';
}

JsonWriter& JsonWriter::Number(double value)
{
    if (!std::isfinite(value))
        return Null();
    char digits[64];
    char* end = nlohmann::detail::to_chars(digits, digits + sizeof digits, value);
    return RawNumber(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

JsonWriter& JsonWriter::Integer(std::int64_t value)
{
    char digits[24];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    return RawNumber(std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)));
}

JsonWriter& JsonWriter::Bool(bool value)
{
    return RawNumber(value ? "true" : "false");
}

JsonWriter& JsonWriter::Null()
{
    return RawNumber("null");
}

JsonWriter& JsonWriter::RawNumber(std::string_view digits)
{
    BeforeValue();
    out += digits;
    return *this;
}

void JsonWriter::Clear()
{
    out.clear();
    levels.clear();
    afterKey = false;
}

namespace {

// The columns in each JSON object, in its order; worked out once, as a sweep writes a million.
const std::map<std::string, std::vector<const PlanColumn*>, std::less<>>& ColumnsByObject()
{
    static const auto byObject = [] {
        std::map<std::string, std::vector<const PlanColumn*>, std::less<>> columns;
        for (const PlanColumn& column : PlanColumns()) {
            if (!column.jsonKey.empty())
                columns[column.jsonObject].push_back(&column);
        }
        for (auto& [object, inObject] : columns) {
            std::stable_sort(inObject.begin(), inObject.end(), [](const PlanColumn* a, const PlanColumn* b) {
                return a->jsonPlace < b->jsonPlace;
            });
        }
        return columns;
    }();
    return byObject;
}

struct FigureWriter {
    JsonWriter& json;
    void operator()(std::monostate) const { json.Null(); }
    void operator()(std::int64_t count) const { json.Integer(count); }
    void operator()(double number) const { json.Number(number); }
    void operator()(const std::string& text) const { json.String(text); }
};

} // namespace

void WriteColumnFigures(JsonWriter& json, std::string_view object, const PlanRow& row, const PlanInputs& inputs)
{
    WriteObjectFigures(json, object, row, inputs, {});
}

void WriteObjectFigures(JsonWriter& json, std::string_view object, const PlanRow& row,
                        const PlanInputs& inputs, const std::vector<ObjectField>& others)
{
    const auto& byObject = ColumnsByObject();
    const auto found = byObject.find(object);
    static const std::vector<const PlanColumn*> kNone;
    const std::vector<const PlanColumn*>& columns = found == byObject.end() ? kNone : found->second;
    std::size_t column = 0;
    std::size_t other = 0;
    while (column < columns.size() || other < others.size()) {
        if (other == others.size() || (column < columns.size() && columns[column]->jsonPlace < others[other].place)) {
            json.Key(columns[column]->jsonKey);
            std::visit(FigureWriter{json}, columns[column]->jsonFigure(row, inputs));
            ++column;
        } else {
            others[other++].write(json);
        }
    }
}

void WriteReliability(JsonWriter& json, const PlanRow& row, const PlanInputs& inputs,
                      const SimulationResult* simulation)
{
    const PlanReliability& figures = *row.reliability;
    const ReliabilityResult& r = figures.result;
    const ReliabilityAssumptions& a = figures.input.assumptions;
    json.BeginObject();
    // Around the columns' figures (tolerates 1, rebuild_hours 2, mttdl_years 5,
    // loss_probability_mission 7).
    const std::vector<ObjectField> fields = {
        {0, [&](JsonWriter& out) {
             out.Key("groups").BeginArray();
             for (const GroupReliability& g : r.groups) {
                 out.BeginObject();
                 out.Key("size").Integer(g.size);
                 out.Key("groups").Integer(g.groups);
                 out.Key("parity").Integer(g.parity);
                 out.Key("mttdl_years").Number(g.mttdlYears);
                 out.EndObject();
             }
             out.EndArray();
         }},
        {3, [&](JsonWriter& out) { out.Key("window_hours").Number(r.windowHours); }},
        {4, [&](JsonWriter& out) { out.Key("read_error_probability").Number(r.readErrorProbability); }},
        {6, [&](JsonWriter& out) { out.Key("loss_probability_year").Number(r.lossProbabilityYear); }},
        {8, [&](JsonWriter& out) { out.Key("mission_years").Number(r.missionYears); }},
        {9, [&](JsonWriter& out) {
             out.Key("shares").BeginObject();
             out.Key("disk_failures").Number(r.shareDiskFailures);
             out.Key("read_errors").Number(r.shareReadErrors);
             out.EndObject();
         }},
        {10, [&](JsonWriter& out) {
             out.Key("assumptions").BeginObject();
             // afr_percent, ber and rebuild_mb_s are the columns' (places 0 to 2).
             WriteObjectFigures(out, "reliability.assumptions", row, inputs,
                                {{3, [&](JsonWriter& in) { in.Key("replace_hours").Number(a.replaceHours); }},
                                 {4, [&](JsonWriter& in) { in.Key("hot_spare").Bool(figures.input.hotSpare); }}});
             out.EndObject();
         }},
        {11, [&](JsonWriter& out) { out.Key("formula").String(r.formula); }},
        {12, [&](JsonWriter& out) {
             if (figures.withinBound)
                 out.Key("within_bound").Bool(*figures.withinBound);
         }},
        {13, [&](JsonWriter& out) {
             if (!simulation)
                 return;
             out.Key("simulation").BeginObject();
             out.Key("runs").RawNumber(std::to_string(simulation->runs));
             out.Key("seed").RawNumber(std::to_string(simulation->seed));
             out.Key("estimator").String(EstimatorName(simulation->estimator));
             out.Key("loss_probability_mission").Number(simulation->lossProbabilityMission);
             out.Key("ci95").BeginArray().Number(simulation->ciLow).Number(simulation->ciHigh).EndArray();
             out.Key("lifetime_shape").Number(simulation->lifetimeShape);
             out.Key("latent_defect_rate").Number(simulation->latentDefectRate);
             out.Key("scrub_hours").Number(simulation->scrubHours);
             out.EndObject();
         }},
    };
    WriteObjectFigures(json, "reliability", row, inputs, fields);
    json.EndObject();
}

} // namespace orvenly::planning
