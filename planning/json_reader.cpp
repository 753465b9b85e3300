#include "planning/json_reader.h"

#include <unordered_set>
#include <vector>

namespace orvenly::planning {

namespace {

using Json = nlohmann::json;

// nlohmann's messages start with its own tag; the rest says where and what.
std::string WithoutTag(const std::string& message)
{
    const std::size_t tag = message.find("] ");
    return tag == std::string::npos ? message : message.substr(tag + 2);
}

// An object or list being read, to know each key's place and to see a key given twice.
struct Open {
    bool object = false;
    std::vector<std::string> keys;  // an entry's few keys are looked through
    std::unordered_set<std::string> manyKeys;  // a large object's, hashed
    std::string key;        // the object's key being read
    std::size_t index = 0;  // the list's item being read
};

// nlohmann's own reader into a value, with each key seen on its way to it. As fast as reading
// without the check, where the parser's callback form would take three times as long.
class KeyChecker
{
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    explicit KeyChecker(Json& root) : value(root, true) {}

    std::optional<JsonFault> fault;

    bool null() { return Item(value.null()); }
    bool boolean(bool given) { return Item(value.boolean(given)); }
    bool number_integer(number_integer_t given) { return Item(value.number_integer(given)); }
    bool number_unsigned(number_unsigned_t given) { return Item(value.number_unsigned(given)); }
    bool number_float(number_float_t given, const string_t& text) { return Item(value.number_float(given, text)); }
    bool string(string_t& given) { return Item(value.string(given)); }
    bool binary(binary_t& given) { return Item(value.binary(given)); }

    bool start_object(std::size_t size)
    {
        Push(true);
        return value.start_object(size);
    }
    bool key(string_t& given)
    {
        Open& object = open[depth - 1];
        object.key = given;
        bool twice = false;
        if (object.manyKeys.empty() && object.keys.size() < 16) {
            for (const std::string& earlier : object.keys)
                twice = twice || earlier == given;
            object.keys.push_back(given);
        } else {
            if (object.manyKeys.empty())
                object.manyKeys.insert(object.keys.begin(), object.keys.end());
            twice = !object.manyKeys.insert(given).second;
        }
        if (twice) {
            fault = JsonFault{PlaceOf(), given, "given twice"};
            return false;  // read no further
        }
        return value.key(given);
    }
    bool end_object()
    {
        --depth;
        return Item(value.end_object());
    }
    bool start_array(std::size_t size)
    {
        Push(false);
        return value.start_array(size);
    }
    bool end_array()
    {
        --depth;
        return Item(value.end_array());
    }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& error)
    {
        return value.parse_error(position, token, error);  // throws it
    }

private:
    void Push(bool object)
    {
        if (open.size() == depth)
            open.emplace_back();
        Open& opened = open[depth++];
        opened.object = object;
        opened.keys.clear();
        opened.manyKeys.clear();
        opened.index = 0;
    }
    // One more value read: the next item of the list it is in.
    bool Item(bool read)
    {
        if (depth > 0 && !open[depth - 1].object)
            ++open[depth - 1].index;
        return read;
    }
    // Where the object being read is: "disks[1]", or empty at the top.
    std::string PlaceOf() const
    {
        std::string place;
        for (std::size_t i = 0; i + 1 < depth; ++i) {
            if (open[i].object)
                place += (place.empty() ? "" : ".") + open[i].key;
            else
                place += "[" + std::to_string(open[i].index) + "]";
        }
        return place;
    }

    nlohmann::detail::json_sax_dom_parser<Json> value;
    std::vector<Open> open;
    std::size_t depth = 0;
};

} // namespace

std::optional<JsonFault> ParseJson(std::string_view text, Json& root)
{
    KeyChecker checker(root);
    try {
        Json::sax_parse(text.begin(), text.end(), &checker);
    } catch (const Json::exception& error) {  // a syntax error, or a number beyond a double
        root = Json();
        return JsonFault{"", "", "not JSON: " + WithoutTag(error.what())};
    }
    if (checker.fault)
        root = Json();
    return checker.fault;
}

} // namespace orvenly::planning
