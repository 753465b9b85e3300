#include "planning/command_line.h"

#include "planning/request.h"
#include "planning/run.h"

namespace orvenly::planning {

namespace {

bool IsPlain(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("_-.,/:=+@%").find(c) != std::string_view::npos;
}

// Inside single quotes a POSIX shell takes every byte as it is but the quote itself, which is
// closed, escaped and opened again.
std::string PosixWord(std::string_view word)
{
    std::string quoted = "'";
    for (char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The C runtime's rule: inside quotes, backslashes are literal except before a quote, where
// they double and the quote takes one more. Quoting also keeps the command prompt's & | < > ^
// ( ) from being read as its own.
std::string WindowsWord(std::string_view word)
{
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (char c : word) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, '\\');
    return quoted + "\"";
}

} // namespace

std::string QuoteWord(std::string_view word, QuoteStyle style)
{
    bool plain = !word.empty();
    for (char c : word)
        plain = plain && (IsPlain(c) || (style == QuoteStyle::Windows && c == '\\'));
    if (plain)
        return std::string(word);
    return style == QuoteStyle::Posix ? PosixWord(word) : WindowsWord(word);
}

std::string CommandLine(const std::vector<std::string>& words, QuoteStyle style)
{
    std::string line;
    for (const std::string& word : words)
        line += (line.empty() ? "" : " ") + QuoteWord(word, style);
    return line;
}

std::vector<std::string> TwinArguments(const Scenario& values, std::string_view disk)
{
    std::vector<std::string> words;
    const auto add = [&words](std::string_view option, const std::string& value) {
        words.push_back("--" + std::string(option));
        words.push_back(value);
    };
    const std::string* need = values.Find("need");
    for (const OptionRow& row : kOptions) {
        if (!row.plan)
            continue;
        const std::string_view option = row.key;
        const std::string* value = values.Find(option);
        if (row.form == ValueForm::Flag) {
            if (value && Lower(*value) == "true")
                words.push_back("--" + std::string(option));
        } else if (option == "disk")
            add(option, std::string(disk));
        else if (option == "total" && !need)
            add(option, value ? *value : DefaultValue(option));
        else if (option == "need" && need)
            add(option, *need);
        else if (option != "total" && option != "need" && value && *value != DefaultValue(option))
            add(option, *value);
    }
    if (const std::string* catalogue = values.Find("catalogue"))
        add("catalogue", *catalogue);
    if (!need)
        words.push_back("--breakdown");
    return words;
}

} // namespace orvenly::planning
