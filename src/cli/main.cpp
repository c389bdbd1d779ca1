// diodelab-cli: runs the junction analyses without a window.
#include <csignal>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "CommandLine.h"
#include "Output.h"
#include "PictureLoader.h"

int main(int argc, char **argv) {
    // A file that would outgrow `ulimit -f` fails with EFBIG, reported like
    // any other failed write, instead of ending the process with SIGXFSZ.
    std::signal(SIGXFSZ, SIG_IGN);
    std::ios::sync_with_stdio(false);
    TCheckedOutput out(STDOUT_FILENO);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return RunCommandLine(args, out, std::cerr,
                          [](std::string &error) { return LoadInstalledPictureModule(error); });
}
