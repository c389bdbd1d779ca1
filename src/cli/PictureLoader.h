// Finds and loads the picture module.
#pragma once

#include <string>
#include <vector>

class TPictureSupport;

// Where the module may lie, relative to this executable's own file (never
// the working directory or the environment): beside it in a build tree, and
// in the library directory of an installation.
std::vector<std::string> PictureModuleCandidates();

// Loads the module at `path` and returns its picture support; nullptr, with
// the reason in `error`, when it cannot.
TPictureSupport *LoadPictureModule(const std::string &path, std::string &error);

// The first candidate that loads, or nullptr.
TPictureSupport *LoadInstalledPictureModule(std::string &error);
