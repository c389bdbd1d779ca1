// A library planted in the working directory under the name of one that
// diodelab-cli needs; loading it ends the process at once with status 99.
#include <unistd.h>

namespace {
__attribute__((constructor)) void Planted() {
    static const char message[] = "the planted library was loaded\n";
    (void)!write(2, message, sizeof message - 1);
    _exit(99);
}
} // namespace
