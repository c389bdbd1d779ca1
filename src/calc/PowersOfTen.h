// The extended reals nearest to the powers of ten, shared by ReadNumber and
// FormatNumber, as odd significand × power of two (each checked in a test
// against a correctly rounded decimal conversion), so they hold the same bits
// on every platform and do not depend on how a compiler reads decimal or
// `long double` literals.
#pragma once

#include "Extended.h"

namespace powers_of_ten {
// 10^0 .. 10^31
inline constexpr Ext SmallPowers[32] = {
    Ext::FromParts(0x1ULL, 0),
    Ext::FromParts(0x5ULL, 1),
    Ext::FromParts(0x19ULL, 2),
    Ext::FromParts(0x7dULL, 3),
    Ext::FromParts(0x271ULL, 4),
    Ext::FromParts(0xc35ULL, 5),
    Ext::FromParts(0x3d09ULL, 6),
    Ext::FromParts(0x1312dULL, 7),
    Ext::FromParts(0x5f5e1ULL, 8),
    Ext::FromParts(0x1dcd65ULL, 9),
    Ext::FromParts(0x9502f9ULL, 10),
    Ext::FromParts(0x2e90eddULL, 11),
    Ext::FromParts(0xe8d4a51ULL, 12),
    Ext::FromParts(0x48c27395ULL, 13),
    Ext::FromParts(0x16bcc41e9ULL, 14),
    Ext::FromParts(0x71afd498dULL, 15),
    Ext::FromParts(0x2386f26fc1ULL, 16),
    Ext::FromParts(0xb1a2bc2ec5ULL, 17),
    Ext::FromParts(0x3782dace9d9ULL, 18),
    Ext::FromParts(0x1158e460913dULL, 19),
    Ext::FromParts(0x56bc75e2d631ULL, 20),
    Ext::FromParts(0x1b1ae4d6e2ef5ULL, 21),
    Ext::FromParts(0x878678326eac9ULL, 22),
    Ext::FromParts(0x2a5a058fc295edULL, 23),
    Ext::FromParts(0xd3c21bcecceda1ULL, 24),
    Ext::FromParts(0x422ca8b0a00a425ULL, 25),
    Ext::FromParts(0x14adf4b7320334b9ULL, 26),
    Ext::FromParts(0x6765c793fa10079dULL, 27),
    Ext::FromParts(0x204fce5e3e250261ULL, 32),
    Ext::FromParts(0xa18f07d736b90be5ULL, 33),
    Ext::FromParts(0xc9f2c9cd04674edfULL, 36),
    Ext::FromParts(0x7e37be2022c0914bULL, 40),
};
// 10^(32 i), i = 0 .. 15
inline constexpr Ext MediumPowers[16] = {
    Ext::FromParts(0x1ULL, 0),
    Ext::FromParts(0x4ee2d6d415b85acfULL, 44),
    Ext::FromParts(0xc2781f49ffcfa6d5ULL, 149),
    Ext::FromParts(0xefb3ab16c59b14a3ULL, 255),
    Ext::FromParts(0x49dd23e4c074c67ULL, 367),
    Ext::FromParts(0x5b0b5095bff30bd5ULL, 469),
    Ext::FromParts(0xe070f78d3927556bULL, 574),
    Ext::FromParts(0x8a5296ffe33cc93ULL, 685),
    Ext::FromParts(0x553f75fdcefcef47ULL, 788),
    Ext::FromParts(0x3489bf06571a8be3ULL, 895),
    Ext::FromParts(0x40c21794f96671bbULL, 1001),
    Ext::FromParts(0x4fd213806dc80569ULL, 1107),
    Ext::FromParts(0xc4c5e310aef8aa17ULL, 1212),
    Ext::FromParts(0xf28a9c07e9b09c59ULL, 1318),
    Ext::FromParts(0x255e92b87afdfcf5ULL, 1427),
    Ext::FromParts(0x5c1f6c6e03cad131ULL, 1532),
};
// 10^(512 i), i = 0 .. 9; from 10^5120 on the nearest extended value is infinity
inline constexpr Ext LargePowers[10] = {
    Ext::FromParts(0x1ULL, 0),
    Ext::FromParts(0xe319a0aea60e91c7ULL, 1637),
    Ext::FromParts(0xc976758681750c17ULL, 3338),
    Ext::FromParts(0x2cae0d4ece64e9f9ULL, 5041),
    Ext::FromParts(0x9e8b3b5dc53d5de5ULL, 6740),
    Ext::FromParts(0x4652aa601050f853ULL, 8442),
    Ext::FromParts(0xf9895d25d88b5a8bULL, 10141),
    Ext::FromParts(0x1babb91457e4fe7fULL, 11845),
    Ext::FromParts(0xc46052028a20979bULL, 13543),
    Ext::FromParts(0xae3511626ed559fULL, 15248),
};

} // namespace powers_of_ten
