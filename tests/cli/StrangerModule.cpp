// Picture modules that the tool must not use: one from another build, and
// one that refuses to start.
#include "PictureSupport.h"

#include <cstdio>

namespace {

TPictureSupport *Start(char *reason, std::size_t size) {
    std::snprintf(reason, size, "%s", "no fonts were found");
    return nullptr;
}

} // namespace

extern "C" __attribute__((visibility("default"))) const TPictureModuleEntry *DiodelabPictureModule() {
#ifdef STRANGER_BUILD_ID
    static const TPictureModuleEntry entry{PictureInterfaceVersion, STRANGER_BUILD_ID, Start};
#else
    static const TPictureModuleEntry entry{PictureInterfaceVersion, PictureBuildId, Start};
#endif
    return &entry;
}
