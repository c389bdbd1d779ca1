// Finds and loads the picture module.
#pragma once

#include <string>
#include <vector>

class TPictureSupport;

// Where the module may lie, relative to this executable's own file (never
// the working directory or the environment): beside it in a build tree, and
// in the library directory of an installation.
std::vector<std::string> PictureModuleCandidates();

// Loads the module at `path`, checks that it comes from this build, starts it
// and returns its picture support; nullptr, with the reason in `error`, when
// it cannot be loaded, is from another build or refuses to start.
TPictureSupport *LoadPictureModule(const std::string &path, std::string &error);

// The first candidate that exists, loaded; nullptr with the reason when none
// exists or the one found cannot be used.
TPictureSupport *LoadInstalledPictureModule(std::string &error);
