#include "NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "DecimalChars.h"

namespace physics {

namespace {

std::string Chars(double value, std::chars_format format, int precision) {
    return ToChars(value, format, precision);
}

// Drops the zeros after the last significant digit of a mantissa.
std::string TrimZeros(std::string mantissa) {
    if (mantissa.find('.') == std::string::npos) return mantissa;
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
    return mantissa;
}

} // namespace

std::string FormatSignificant(double value, int digits) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    if (digits < 1) digits = 1;
    if (digits > 17) digits = 17;
    if (value == 0) return "0";
    // Round first, then choose the notation from the rounded magnitude, so
    // 99999.7 at four digits becomes 1e5 and not "100000".
    const std::string scientific = Chars(value, std::chars_format::scientific, digits - 1);
    const std::size_t e = scientific.find('e');
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    if (exponent >= -3 && exponent < 5) {
        // The rounded value printed plainly: 15351 at four digits is 15350.
        // from_chars, not strtod: strtod reads "5.000e-01" as 5 where the
        // locale's decimal separator is a comma.
        double rounded = 0;
        FromChars(scientific.data(), scientific.data() + scientific.size(), rounded);
        const int decimals = digits - 1 - exponent;
        return TrimZeros(Chars(rounded, std::chars_format::fixed, decimals > 0 ? decimals : 0));
    }
    return TrimZeros(scientific.substr(0, e)) + "e" + std::to_string(exponent);
}

std::string JsonNumber(double value) {
    if (!std::isfinite(value)) return "null";
    return Chars(value, std::chars_format::general, 17);
}

std::string ShortestNumber(double value) {
    if (!std::isfinite(value)) return "null";
    return ToChars(value);
}

} // namespace physics
