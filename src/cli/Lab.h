// diodelab-cli lab, fit-cv and materials: the material-based junction
// physics from a shell.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Explain.h"

// The language of explanations and warnings: --lang wins; otherwise English
// when the messages locale (LC_ALL, LC_MESSAGES, LANG, in that order) names
// English, Japanese for anything else.
physics::TLanguage MessagesLanguage();

// Each takes the arguments after its command name and returns the exit status.
int RunLabCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err,
                  const TPictureSupportLoader &loadPictures);
int RunFitCvCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err,
                    const TPictureSupportLoader &loadPictures);
int RunMaterialsCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

// The help text of the three commands, for the tool's --help.
const char *LabHelpText();
