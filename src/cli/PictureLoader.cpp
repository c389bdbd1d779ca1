#include "PictureLoader.h"

#include <dlfcn.h>
#include <filesystem>

#include "PictureSupport.h"

#ifndef DIODELAB_PICTURES_FROM_BINDIR
#define DIODELAB_PICTURES_FROM_BINDIR "../lib/diodelab"
#endif

namespace {
constexpr const char *ModuleName = "libdiodelab-pictures.so";
}

std::vector<std::string> PictureModuleCandidates() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const std::filesystem::path directory = executable.parent_path();
    return {(directory / ModuleName).string(),
            (directory / DIODELAB_PICTURES_FROM_BINDIR / ModuleName).string()};
}

TPictureSupport *LoadPictureModule(const std::string &path, std::string &error) {
    void *module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char *reason = dlerror();
        error = reason ? reason : "cannot load " + path;
        return nullptr;
    }
    using TEntry = TPictureSupport *(*)();
    const auto entry = reinterpret_cast<TEntry>(dlsym(module, PictureSupportEntry));
    if (!entry) {
        error = path + " has no picture support";
        return nullptr;
    }
    return entry();
}

TPictureSupport *LoadInstalledPictureModule(std::string &error) {
    error = "the picture module " + std::string(ModuleName) + " is not installed beside diodelab-cli";
    for (const std::string &path : PictureModuleCandidates()) {
        if (!std::filesystem::exists(path)) continue;
        if (TPictureSupport *support = LoadPictureModule(path, error)) return support;
    }
    return nullptr;
}
