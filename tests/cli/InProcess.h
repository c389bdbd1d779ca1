// diodelab-cli run in the test's own process, through the entry main() uses.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "CommandLine.h"

struct CliResult {
    int status;
    std::string out, err;
};

inline CliResult Cli(const std::vector<std::string> &args) {
    std::ostringstream out, err;
    const int status = RunCommandLine(args, out, err);
    return {status, out.str(), err.str()};
}
