// Debian's emscripten 3.1.6 ships a libc++ without std::bit_cast, although
// its clang has the builtin behind it. Included ahead of every unit of the
// WebAssembly build, so that the shared sources compile unchanged.
#pragma once

#include <bit>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From> constexpr To bit_cast(const From &from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "bit_cast between types of the same size");
    return __builtin_bit_cast(To, from);
}
} // namespace std
#endif
