// The exit statuses of diodelab-cli, besides a Run's own (0 computed,
// 1 failed, 2 refused by the cannot-compute notice).
#pragma once

inline constexpr int UsageExitStatus = 64;       // as sysexits' EX_USAGE
inline constexpr int CannotWriteExitStatus = 74; // as sysexits' EX_IOERR
// Standard output went to a pipe whose reader has gone: the status a shell
// reports for a process ended by SIGPIPE, 128 + 13, given without a message
// when SIGPIPE is ignored and the write fails with EPIPE instead.
inline constexpr int BrokenPipeExitStatus = 141;
