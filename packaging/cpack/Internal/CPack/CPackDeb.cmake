# CPack's Debian generator, as CMake ships it, with one decision taken back.
#
# CMake adds postinst and postrm scripts that run ldconfig whenever a package
# holds a shared object under /usr/lib, subdirectories included, and offers
# no option to leave them out. diodelab's one shared object is the picture
# module in /usr/lib/diodelab: diodelab-cli opens it by its path, the dynamic
# linker never searches that directory, and ldconfig has nothing to do for
# it. tests/package/check-package fails if a shared object ever lands on the
# linker's search path, where these scripts (or rather a trigger) would be
# needed again. packaging/CMakeLists.txt puts this directory on
# CPACK_MODULE_PATH, so cpack reads this file in place of CMake's own.
include(${CMAKE_ROOT}/Modules/Internal/CPack/CPackDeb.cmake)
set(GEN_CPACK_DEBIAN_GENERATE_POSTINST 0)
set(GEN_CPACK_DEBIAN_GENERATE_POSTRM 0)
