/*
 * Binds each CommandSpec to a CLI11 subcommand, parses argv, and hands the chosen command an
 * Options built from the parse results. bind registers positionals, options and flags from the
 * spec, and every positional and value-taking option is checked by kNotAnOption. runCommandLine
 * rewrites "help", rejects an unknown first word before parsing, reverses the words for CLI11, and
 * maps parse errors to exit code 2 with a hint. collect then copies what was given into Options,
 * whose lookups are linear searches over name–value pairs and flag names.
 */
#include "cli/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "cli/CliUtil.h"

namespace varrow::cli {

// setValue keeps names unique, so the first match is the only one.
std::optional<std::string> Options::value(std::string_view name) const {
    for (const auto& [n, v] : values_)
        if (n == name) return v;
    return std::nullopt;
}

bool Options::flag(std::string_view name) const {
    return std::find(flags_.begin(), flags_.end(), name) != flags_.end();
}

// Replacing a value keeps the name's position; a new name is appended.
void Options::setValue(std::string_view name, std::string value) {
    for (auto& [n, v] : values_)
        if (n == name) return void(v = std::move(value));
    values_.emplace_back(std::string(name), std::move(value));
}

// Flags are a set of unique names: setting one twice stores it once, and clearing removes it.
void Options::setFlag(std::string_view name, bool on) {
    auto it = std::find(flags_.begin(), flags_.end(), name);
    if (on && it == flags_.end())
        flags_.emplace_back(name);
    else if (!on && it != flags_.end())
        flags_.erase(it);
}

const OptionSpec* findOption(OptionList list, std::string_view name) {
    for (const OptionSpec& o : list)
        if (o.name == name) return &o;
    return nullptr;
}

namespace {

// CLI11 always hands an option the next word, even "--time" in
// "--date --time 12:00": such a value is a missing one. Negative numbers,
// dates and coordinates ("-120-06-01", "-117:48") are values.
bool looksLikeOption(const std::string& word) {
    // A dash must be followed by another dash or a letter. "-5", "-120-06-01" and "-117:48"
    // therefore pass as values, and so does a lone "-".
    return word.size() >= 2 && word[0] == '-' &&
           (word[1] == '-' || (word[1] >= 'a' && word[1] <= 'z') || (word[1] >= 'A' && word[1] <= 'Z'));
}

const CLI::Validator kNotAnOption(
    [](std::string& value) {
        // An empty string accepts the value; any other string is the error message CLI11 reports.
        return looksLikeOption(value) ? "value missing (found the option " + value + " in its place)"
                                      : std::string();
    },
    "", "");

// Keeps the spec, its subcommand, and the CLI11 options in declaration order. Each option is
// paired with its spec so that collect can map results back to spec names.
struct BoundCommand {
    const CommandSpec* described = nullptr;
    CLI::App* app = nullptr;
    std::vector<CLI::Option*> positionals;
    std::vector<std::pair<const OptionSpec*, CLI::Option*>> options;
};

BoundCommand bind(CLI::App& main, const CommandSpec& described) {
    BoundCommand b;
    b.described = &described;
    b.app = main.add_subcommand(std::string(described.name), std::string(described.summary));
    for (const PositionalSpec& p : described.positionals)
        b.positionals.push_back(b.app->add_option(std::string(p.name), CLI::callback_t{}, std::string(p.help))
                                    ->required(p.required)
                                    ->check(kNotAnOption));
    for (const OptionGroup& group : described.options)
        for (const OptionSpec& o : group.options) {
            CLI::Option* opt = nullptr;
            // An empty valueName makes a flag; disable_flag_override rejects a value given to the
            // flag with =.
            if (o.valueName.empty())
                opt = b.app->add_flag(std::string(o.name))->disable_flag_override();
            else
                opt = b.app->add_option(std::string(o.name), CLI::callback_t{})
                          ->type_name(std::string(o.valueName))
                          ->check(kNotAnOption);
            opt->description(std::string(o.help))->group(std::string(group.heading));
            b.options.emplace_back(&o, opt);
        }
    // The footer is optional and is produced by the spec's function when present.
    if (described.footer) b.app->footer(described.footer());
    return b;
}

Options collect(const BoundCommand& b) {
    Options o;
    for (CLI::Option* p : b.positionals)
        if (p->count() > 0) o.addPositional(p->results().front());
    for (const auto& [described, opt] : b.options) {
        if (opt->count() == 0) continue;
        if (described->valueName.empty())
            o.setFlag(described->name, true);
        else
            o.setValue(described->name, opt->results().back());
    }
    return o;
}

int usageError(const std::string& command, const std::string& message) {
    std::string where = command.empty() ? "varrow-cli" : "varrow-cli " + command;
    std::fprintf(stderr, "%s: %s\nRun '%s --help' for its words and options.\n", where.c_str(),
                 message.c_str(), where.c_str());
    return 2;
}

} // namespace

int runCommandLine(int argc, char** argv, std::span<const CommandSpec> commands) {
    CLI::App app{"varrow-cli: the chart engines, the calendar and the saved charts of VarrowV2.5, without "
                 "the window.",
                 "varrow-cli"};
    app.require_subcommand(1, 1);
    app.footer("Run 'varrow-cli COMMAND --help' for the words and options of a command.");
    std::vector<BoundCommand> bound;
    for (const CommandSpec& c : commands) bound.push_back(bind(app, c));

    // "help" and "help COMMAND" read as --help; an unknown command is named as such.
    std::vector<std::string> words(argv + 1, argv + argc);
    // "help X" becomes "X --help", and a bare "help" becomes "--help", which shows the main help.
    if (!words.empty() && words[0] == "help") {
        words.erase(words.begin());
        words.push_back("--help");
    }
    if (words.empty()) {
        std::fputs(app.help().c_str(), stderr);
        return 2;
    }
    std::string command = words[0];
    // A first word that is not an option must name a known command; words starting with a dash are
    // left for CLI11 to judge.
    if (command.empty() || command[0] != '-') {
        bool known = false;
        for (const CommandSpec& c : commands) known = known || c.name == command;
        if (!known) {
            std::fprintf(stderr, "varrow-cli: unknown command '%s'\n", command.c_str());
            std::fputs(app.help().c_str(), stderr);
            return 2;
        }
    }
    std::reverse(words.begin(), words.end()); // CLI11 takes them last first
    try {
        app.parse(words);
    } catch (const CLI::CallForHelp& e) {
        // app.exit prints the requested help and returns CLI11's exit code for it.
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // When no command word came first, the main help follows the error.
        if (command.empty() || command[0] == '-') {
            usageError("", e.what());
            std::fputs(app.help().c_str(), stderr);
            return 2;
        }
        return usageError(command, e.what());
    }
    // require_subcommand(1, 1) lets at most one subcommand parse; its run gets the collected
    // Options and its return value becomes the exit code.
    for (const BoundCommand& b : bound)
        if (b.app->parsed()) return b.described->run(collect(b));
    return usageError("", "no command given");
}

} // namespace varrow::cli
