# Cross-compiling for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu;
# the programs run under qemu-user with the cross C library
# (scripts/install-deps aarch64 installs both). Used by the aarch64 preset.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# ctest and gtest_discover_tests start every test program through this.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)

# g++ 12 at -O3 reports -Wrestrict inside libstdc++'s string concatenation
# (GCC bug 105329, a false positive); with warnings as errors it would stop
# the build.
set(CMAKE_CXX_FLAGS_INIT "-Wno-restrict")
