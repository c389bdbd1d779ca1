// cli_batch: diodelab-cli over many command lines in one process, to compare
// what different builds print (tests/cli/compare-builds). Reads one command
// line a line from standard input, its arguments separated by tabs, and writes
// for each a header with its number and exit status, then everything the tool
// wrote to its standard output and standard error.
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "CommandLine.h"

int main() {
    std::ios::sync_with_stdio(false);
    std::string line;
    for (long number = 1; std::getline(std::cin, line); ++number) {
        std::vector<std::string> args;
        std::size_t start = 0;
        for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            args.push_back(line.substr(start, tab - start));
        args.push_back(line.substr(start));
        std::ostringstream out, err;
        const int status = RunCommandLine(args, out, err);
        std::cout << "== " << number << " exit " << status << '\n' << out.str() << err.str();
    }
    return 0;
}
