# Compiler options shared by every diodelab target, in the main build and in
# the fuzz build (fuzz/CMakeLists.txt includes this file too).
#
#   diodelab_target_options(target)  adds the warnings and the floating-point
#                                    rules to one target
#   DIODELAB_WARNINGS_AS_ERRORS      ON makes every warning an error (the
#                                    default and fuzz presets turn it on, so
#                                    CI fails on a new warning)
include_guard(GLOBAL)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

option(DIODELAB_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)

set(DIODELAB_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wold-style-cast)
# Clang's -Wconversion also warns on every signed/unsigned change, which GCC's
# (for C++) leaves to -Wsign-conversion; both compilers check the same set.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  list(APPEND DIODELAB_WARNINGS -Wno-sign-conversion)
endif()
if(DIODELAB_WARNINGS_AS_ERRORS)
  list(APPEND DIODELAB_WARNINGS -Werror)
endif()

# Floating point is computed exactly as written: no contraction into fused
# multiply-adds, no reassociation, no fast-math.
set(DIODELAB_FP_FLAGS -ffp-contract=off -fno-fast-math)

function(diodelab_target_options target)
  target_compile_options(${target} PRIVATE ${DIODELAB_WARNINGS} ${DIODELAB_FP_FLAGS})
endfunction()
