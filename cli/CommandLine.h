// The words of varrow-cli: each command with its positional words and its
// options, described once as data, parsed by CLI11 and handed to the command
// as an Options value. Usage faults (an unknown option, a missing value, a
// missing or extra word) end with exit status 2 before a command runs.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varrow::cli {

// One "--word" option. A flag has no valueName.
struct OptionSpec {
    std::string_view name;      // "--date"
    std::string_view valueName; // "Y-MM-DD"; empty for a flag
    std::string_view help;      // what it means and its default
};
using OptionList = std::span<const OptionSpec>;

// One positional word of a command.
struct PositionalSpec {
    std::string_view name; // "FROM"
    std::string_view help;
    bool required = true;
};

// What a command was given: option values by name, flags, positional words.
class Options {
public:
    bool flag(std::string_view name) const;
    std::optional<std::string> value(std::string_view name) const;
    const std::vector<std::string>& positional() const { return positional_; }

    void setValue(std::string_view name, std::string value);
    void setFlag(std::string_view name, bool on);
    void addPositional(std::string word) { positional_.push_back(std::move(word)); }

private:
    // A command is given a few options: short lists, looked through in
    // order, answer a batch's many questions per line faster than trees.
    std::vector<std::pair<std::string, std::string>> values_;
    std::vector<std::string> flags_;
    std::vector<std::string> positional_;
};

// A group of options with the heading --help shows above them.
struct OptionGroup {
    std::string_view heading;
    OptionList options;
};

struct CommandSpec {
    std::string_view name;
    std::string_view summary; // one line for varrow-cli --help
    std::vector<PositionalSpec> positionals;
    std::vector<OptionGroup> options;
    std::string (*footer)() = nullptr; // more --help text, or null
    int (*run)(const Options&) = nullptr;
};

// Parses argv against the commands and runs the one named; --help prints
// the help of the program or of a command. Returns the exit status.
int runCommandLine(int argc, char** argv, std::span<const CommandSpec> commands);

// The option of a list with this name, or null.
const OptionSpec* findOption(OptionList list, std::string_view name);

} // namespace varrow::cli
