// The pn and schottky subcommands: one Run, or a sweep, of a junction
// window's analysis, with its band diagram or C–V plots as pictures.
#pragma once

#include <string>
#include <vector>

#include "Junctions.h"
#include "Subcommand.h"

int RunJunctionCommand(const TJunctionKind &kind, const std::vector<std::string> &args, TCommandIo &io);
