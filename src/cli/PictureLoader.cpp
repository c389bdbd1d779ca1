#include "PictureLoader.h"

#include <dlfcn.h>
#include <filesystem>
#include <string_view>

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
        error = "the picture module " + path + " cannot be loaded: " + (reason ? reason : "unknown reason");
        return nullptr;
    }
    using TEntry = const TPictureModuleEntry *(*)();
    const auto entry = reinterpret_cast<TEntry>(dlsym(module, PictureModuleEntryName));
    const TPictureModuleEntry *description = entry ? entry() : nullptr;
    if (!description) {
        error = "the picture module " + path + " is not a diodelab picture module of this version";
        return nullptr;
    }
    if (description->InterfaceVersion != PictureInterfaceVersion || !description->BuildId ||
        std::string_view(description->BuildId) != PictureBuildId) {
        error = "the picture module " + path + " is from another build of diodelab (" +
                (description->BuildId ? description->BuildId : "no build id") + ", interface " +
                std::to_string(description->InterfaceVersion) + ") than this diodelab-cli (" +
                PictureBuildId + ", interface " + std::to_string(PictureInterfaceVersion) +
                "); install both from one build";
        return nullptr;
    }
    char reason[512] = "";
    TPictureSupport *support = description->Start(reason, sizeof reason);
    if (!support) error = "the picture module " + path + " cannot start: " + reason;
    return support;
}

TPictureSupport *LoadInstalledPictureModule(std::string &error) {
    for (const std::string &path : PictureModuleCandidates())
        if (std::filesystem::exists(path)) return LoadPictureModule(path, error);
    error = "the picture module " + std::string(ModuleName) + " is not installed beside diodelab-cli";
    return nullptr;
}
