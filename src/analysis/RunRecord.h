// One Run in a headless host, recorded: what the window would have shown
// after it. The command-line tool, the tests and the fuzzers all run a Run
// sequence this way.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "Errors.h"
#include "HeadlessHost.h"

struct TRunRecord {
    std::map<int, std::string> Results;  // result texts written, by field number
    std::optional<std::string> Error;    // the exception report's text, period included
    std::optional<TErrorKind> ErrorKind; // with Error: the kind of failure
    bool Notice = false;                 // the cannot-compute notice was shown
    int DomainErrors = 0;                // square-root domain-error boxes shown
};

// Starts a Run in `host` (forgetting the previous Run's results and counts),
// calls `run`, and records how it ended. An exception of the four failure
// kinds ends the Run as the window's dispatch would end it; anything else
// passes through.
TRunRecord RecordRun(THeadlessHost &host, const std::function<void(THeadlessHost &)> &run);
