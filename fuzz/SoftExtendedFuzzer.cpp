// Differential fuzzing of the software extended real against the x87 unit.
//
// Every input becomes 32 operand pairs; each pair runs through every
// operation on both implementations (+ − × ÷, square root, rounding to
// double, loading a double and an integer, comparison, truncation to an
// integer, rounding to an unsigned integer, the binary exponent), and the
// results must agree bit for bit and the fault flags exactly: up to 12
// comparisons a pair. The count is printed when the run ends.
//
// Operands are drawn from every class of the format: ±0, denormals and
// pseudo-denormals, the smallest and largest normals, values at the double and
// extended overflow and underflow boundaries, infinities, quiet and
// signalling NaNs, refused encodings, random bit patterns, and pairs built so
// that the exact sum or product lies on or next to a rounding halfway point.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Extended.h"
#include "SoftExtended.h"

#ifndef DIODELAB_X87_EXT
#error "the differential fuzzer compares against the x87 unit: build it on x86 without DIODELAB_SOFT_EXT"
#endif

namespace {

using soft_ext::TSoftExt;

constexpr int PairsPerInput = 32;
std::uint64_t comparisons = 0; // each a result and, where the operation has them, its faults

struct TRandom {
    std::uint64_t state;
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
};

long double ToLong(TSoftExt x) {
    return Ext::FromBits(x).Value();
}

TSoftExt FromLong(long double v) {
    return Ext(v).Bits();
}

std::uint16_t SignExponent(bool negative, int biased) {
    return static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (biased & 0x7fff));
}

// A significand with the integer bit set, random below it, or with only a few
// bits set (exact cases), or all ones (carries).
std::uint64_t Significand(TRandom &random) {
    switch (random.Below(4)) {
    case 0:
        return soft_ext::IntegerBit | (random.Next() & random.Next() & random.Next());
    case 1:
        return ~0ULL - (random.Next() & 0xff);
    default:
        return soft_ext::IntegerBit | random.Next();
    }
}

// A biased exponent near `center`.
int Near(TRandom &random, int center, int spread) {
    return center + random.Below(2 * spread + 1) - spread;
}

TSoftExt Operand(int kind, TRandom &random) {
    const bool negative = (random.Next() & 1) != 0;
    const int bias = soft_ext::Bias;
    switch (kind % 16) {
    case 0: // ±0
        return {0, SignExponent(negative, 0)};
    case 1: // denormal
        return {random.Next() >> random.Below(64), SignExponent(negative, 0)};
    case 2: // pseudo-denormal
        return {soft_ext::IntegerBit | random.Next(), SignExponent(negative, 0)};
    case 3: // near the smallest normal
        return {Significand(random), SignExponent(negative, Near(random, 1, 2) < 1 ? 1 : Near(random, 1, 2))};
    case 4: // near the largest normal
        return {Significand(random),
                SignExponent(negative, Near(random, 0x7ffe, 2) > 0x7ffe ? 0x7ffe : 0x7ffd)};
    case 5: // near the double overflow boundary
        return {Significand(random), SignExponent(negative, Near(random, bias + 1024, 3))};
    case 6: // near the double underflow boundary, normal and denormal
        return {Significand(random), SignExponent(negative, Near(random, bias - 1022 - 26, 30))};
    case 7: // infinity
        return {soft_ext::IntegerBit, SignExponent(negative, 0x7fff)};
    case 8: // quiet NaN
        return {soft_ext::IntegerBit | soft_ext::QuietBit | (random.Next() >> random.Below(64)),
                SignExponent(negative, 0x7fff)};
    case 9: // signalling NaN
        return {soft_ext::IntegerBit | ((random.Next() >> 2) | 1), SignExponent(negative, 0x7fff)};
    case 10: // any bit pattern: unnormals, pseudo-NaNs and pseudo-infinities among them
        return {random.Next(), static_cast<std::uint16_t>(random.Next())};
    case 11: // a double
        return soft_ext::FromDouble(std::bit_cast<double>(random.Next()));
    case 12: // a small integer
        return soft_ext::FromInteger(static_cast<std::int64_t>(random.Next() % 2000001) - 1000000);
    case 13: // the physics range, 1e-40 … 1e40
        return {Significand(random), SignExponent(negative, Near(random, bias, 133))};
    case 14: // near 2⁶³ and 2⁶⁴, the integer limits
        return {Significand(random), SignExponent(negative, Near(random, bias + 63, 2))};
    default: // anywhere in the normal range
        return {Significand(random), SignExponent(negative, 1 + random.Below(0x7ffe))};
    }
}

// b for a: so that a + b or a × b lies on or next to a halfway point.
TSoftExt Partner(TSoftExt a, int kind, TRandom &random) {
    const int exponent = a.SignExponent & 0x7fff;
    const bool negative = (random.Next() & 1) != 0;
    switch (kind % 4) {
    case 0: { // b = ±2^(e − 64 + d): the sum's bits reach one past the significand
        const int e = exponent - 64 + random.Below(5) - 2;
        if (e < 1) return {1, SignExponent(negative, 0)};
        return {soft_ext::IntegerBit, SignExponent(negative, e)};
    }
    case 1: { // odd significands whose product has 65 to 66 significant bits
        const std::uint64_t bits = (random.Next() | 1) & ((1ULL << (33 + random.Below(3))) - 1);
        TSoftExt b = soft_ext::FromUnsigned(bits);
        b.SignExponent = SignExponent(negative, (b.SignExponent & 0x7fff) - random.Below(64));
        return b;
    }
    case 2: // a neighbour of a: cancellation
        return {a.Significand + static_cast<std::uint64_t>(random.Below(5)) - 2,
                static_cast<std::uint16_t>(a.SignExponent ^ (random.Below(2) != 0 ? 0x8000 : 0))};
    default: // a itself
        return a;
    }
}

// A small integer-valued significand for a product with few bits.
TSoftExt FewBits(TRandom &random) {
    return soft_ext::FromUnsigned(((random.Next() & 0xffffffffULL) | 1) << random.Below(31));
}

[[noreturn]] void Differ(const char *what, TSoftExt a, TSoftExt b, TSoftExt hardware, TSoftExt software,
                         unsigned hardwareFaults, unsigned softwareFaults) {
    std::fprintf(stderr,
                 "%s differs\n  a = %04x %016llx\n  b = %04x %016llx\n  x87 %04x %016llx faults %x\n"
                 "  soft %04x %016llx faults %x\n",
                 what, a.SignExponent, static_cast<unsigned long long>(a.Significand), b.SignExponent,
                 static_cast<unsigned long long>(b.Significand), hardware.SignExponent,
                 static_cast<unsigned long long>(hardware.Significand), hardwareFaults, software.SignExponent,
                 static_cast<unsigned long long>(software.Significand), softwareFaults);
    std::abort();
}

bool Same(TSoftExt x, TSoftExt y) {
    return x.Significand == y.Significand && x.SignExponent == y.SignExponent;
}

template <typename HardOp, typename SoftOp>
void CheckBinary(const char *what, TSoftExt a, TSoftExt b, HardOp hard, SoftOp soft) {
    std::uint16_t status = 0;
    const TSoftExt hardware = FromLong(x87::Run(ToLong(a), ToLong(b), hard, status));
    soft_ext::TFaults faults = 0;
    const TSoftExt software = soft(a, b, faults);
    ++comparisons;
    if (!Same(hardware, software) || status != faults) Differ(what, a, b, hardware, software, status, faults);
}

void CheckSquareRoot(TSoftExt a) {
    std::uint16_t status = 0;
    long double r = ToLong(a);
    x87::EnsureClean();
    asm volatile("fsqrt\n\tfnstsw %1" : "+t"(r), "=am"(status)::"memory");
    status &= x87::FaultFlags;
    soft_ext::TFaults faults = 0;
    const TSoftExt software = soft_ext::SquareRoot(a, faults);
    ++comparisons;
    if (!Same(FromLong(r), software) || status != faults)
        Differ("sqrt", a, a, FromLong(r), software, status, faults);
}

void CheckToDouble(TSoftExt a) {
    long double v = ToLong(a);
    x87::EnsureClean();
    asm volatile("" : "+m"(v)::"memory");
    double d = static_cast<double>(v);
    std::uint16_t status;
    asm volatile("fnstsw %1" : "+m"(d), "=am"(status)::"memory");
    status &= x87::FaultFlags;
    soft_ext::TFaults faults = 0;
    const double software = soft_ext::ToDouble(a, faults);
    ++comparisons;
    if (std::bit_cast<std::uint64_t>(d) != std::bit_cast<std::uint64_t>(software) || status != faults)
        Differ("to double", a, a, soft_ext::FromDouble(d), soft_ext::FromDouble(software), status, faults);
}

void CheckLoads(TSoftExt a) {
    // The significand's bits read as a double and as a signed integer.
    const double d = std::bit_cast<double>(a.Significand);
    volatile double loaded = d;
    const TSoftExt hardwareDouble = FromLong(static_cast<long double>(loaded));
    const TSoftExt softwareDouble = soft_ext::FromDouble(d);
    comparisons += 2;
    if (!Same(hardwareDouble, softwareDouble))
        Differ("from double", a, a, hardwareDouble, softwareDouble, 0, 0);
    const auto i = static_cast<std::int64_t>(a.Significand);
    volatile std::int64_t loadedInteger = i;
    const TSoftExt hardwareInteger = FromLong(static_cast<long double>(loadedInteger));
    const TSoftExt softwareInteger = soft_ext::FromInteger(i);
    if (!Same(hardwareInteger, softwareInteger))
        Differ("from integer", a, a, hardwareInteger, softwareInteger, 0, 0);
}

void CheckCompare(TSoftExt a, TSoftExt b) {
    const long double x = ToLong(a), y = ToLong(b);
    const soft_ext::TOrder hardware = __builtin_isunordered(x, y) ? soft_ext::TOrder::Unordered
                                      : x < y                     ? soft_ext::TOrder::Less
                                      : x > y                     ? soft_ext::TOrder::Greater
                                                                  : soft_ext::TOrder::Equal;
    const soft_ext::TOrder software = soft_ext::Compare(a, b);
    ++comparisons;
    if (hardware != software)
        Differ("compare", a, b, {static_cast<std::uint64_t>(hardware), 0},
               {static_cast<std::uint64_t>(software), 0}, 0, 0);
}

void CheckIntegers(TSoftExt a) {
    std::int64_t hardware = 0, software = 0;
    const bool hardwareFits = TruncateToInteger(Ext::FromBits(a), hardware);
    const bool softwareFits = soft_ext::TruncateToInteger(a, software);
    ++comparisons;
    if (hardwareFits != softwareFits || (hardwareFits && hardware != software))
        Differ("truncate", a, a, {static_cast<std::uint64_t>(hardware), hardwareFits},
               {static_cast<std::uint64_t>(software), softwareFits}, 0, 0);

    // Rounding to an unsigned integer and the binary exponent are defined for
    // finite values below 2⁶³ and finite non-zero values.
    const TSoftExt magnitude = soft_ext::Abs(a);
    if (soft_ext::IsFinite(magnitude) &&
        soft_ext::Compare(magnitude, soft_ext::FromParts(1ULL << 63, 0)) == soft_ext::TOrder::Less) {
        const std::uint64_t h = RoundToUnsigned(Ext::FromBits(magnitude));
        const std::uint64_t s = soft_ext::RoundToUnsigned(magnitude);
        ++comparisons;
        if (h != s) Differ("round", a, a, {h, 0}, {s, 0}, 0, 0);
    }
    if (soft_ext::IsFinite(a) && soft_ext::Compare(a, {}) != soft_ext::TOrder::Equal) {
        const int h = BinaryExponent(Ext::FromBits(a));
        const int s = soft_ext::BinaryExponent(a);
        ++comparisons;
        if (h != s)
            Differ("binary exponent", a, a, {static_cast<std::uint64_t>(h), 0},
                   {static_cast<std::uint64_t>(s), 0}, 0, 0);
    }
}

void CheckPair(TSoftExt a, TSoftExt b) {
    CheckBinary("add", a, b, x87::Plus, soft_ext::Add);
    CheckBinary("subtract", a, b, x87::Minus, soft_ext::Subtract);
    CheckBinary("multiply", a, b, x87::Times, soft_ext::Multiply);
    CheckBinary("divide", a, b, x87::Over, soft_ext::Divide);
    CheckSquareRoot(a);
    CheckToDouble(a);
    CheckLoads(a);
    CheckCompare(a, b);
    CheckIntegers(a);
}

void ReportCount() {
    std::fprintf(stderr, "soft_ext comparisons: %llu\n", static_cast<unsigned long long>(comparisons));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    std::atexit(ReportCount);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0) return 0;
    // The bytes choose the operand classes; a hash of all of them seeds the
    // random parts, so that every byte matters.
    std::uint64_t seed = 1469598103934665603ULL;
    for (std::size_t i = 0; i < size; ++i) seed = (seed ^ data[i]) * 1099511628211ULL;
    TRandom random{seed};
    for (int pair = 0; pair < PairsPerInput; ++pair) {
        const std::uint8_t choice = data[static_cast<std::size_t>(pair) % size];
        const TSoftExt a = Operand(choice & 15, random);
        TSoftExt b;
        switch (choice >> 6) {
        case 0:
            b = Operand((choice >> 4) ^ (data[(static_cast<std::size_t>(pair) + 1) % size] & 15), random);
            break;
        case 1:
            b = Partner(a, choice >> 4, random);
            break;
        case 2:
            b = FewBits(random);
            break;
        default:
            b = Operand(random.Below(16), random);
        }
        if ((choice & 0x10) != 0 && (choice >> 6) == 2) {
            CheckPair(FewBits(random), b);
            continue;
        }
        CheckPair(a, b);
    }
    return 0;
}
