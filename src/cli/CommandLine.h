// diodelab-cli: the Run of either analysis window, from a shell.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "ExitStatus.h"
#include "Subcommand.h"

// Runs the tool with `args` (the arguments after the program name), writing
// to `out` and `err`; returns the exit status. Every write to `out` is
// checked, the final flush included: when one fails, the tool stops there and
// reports it (ReportOutputError).
int RunCommandLine(const std::vector<std::string> &args, std::ostream &out, std::ostream &err,
                   const TPictureSupportLoader &loadPictures = {});
