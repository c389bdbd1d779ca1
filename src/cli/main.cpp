// diodelab-cli: runs the junction analyses without a window.
#include <iostream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "PictureLoader.h"

int main(int argc, char **argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int status = RunCommandLine(args, std::cout, std::cerr, [] {
        std::string error;
        TPictureSupport *support = LoadInstalledPictureModule(error);
        if (!support) std::cerr << "diodelab-cli: " << error << "\n";
        return support;
    });
    std::cout.flush();
    return status;
}
