// diodelab-cli: the Run of either analysis window, from a shell.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

class TPictureSupport;

// Exit statuses besides a Run's own (0 ok, 1 error, 2 notice).
inline constexpr int UsageExitStatus = 64;
inline constexpr int CannotWriteExitStatus = 74; // as sysexits' EX_IOERR

// Gives the picture module when a picture is asked for, or nullptr when it
// cannot be had (the tool then says so and exits with CannotWriteExitStatus).
using TPictureSupportLoader = std::function<TPictureSupport *()>;

// Runs the tool with `args` (the arguments after the program name), writing
// to `out` and `err`; returns the exit status.
int RunCommandLine(const std::vector<std::string> &args, std::ostream &out, std::ostream &err,
                   const TPictureSupportLoader &loadPictures = {});
