// Runs the built varrow-cli as a user would: in /tmp, with an optional
// standard input, its standard output and error together.
#pragma once

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace varrow::test {

struct CliOutput {
    std::string text;
    int status = 0;
};

inline CliOutput runCli(const std::string& commandLine, const std::string& input = "") {
    const std::string cmd = std::string("cd /tmp && ") +
                            (input.empty() ? "" : "printf '%b' '" + input + "' | ") + VARROW_CLI + " " +
                            commandLine + " 2>&1";
    CliOutput out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return {"popen failed", -1};
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.text.append(buf, n);
    out.status = WEXITSTATUS(pclose(p));
    return out;
}

} // namespace varrow::test
