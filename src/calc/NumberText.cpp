#include "NumberText.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "Extended.h"
#include "PowersOfTen.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// v × 10^k or v ÷ 10^−k in the three steps of the number text rules. Runs
// silently: the caller reads the x87 flags afterwards if it cares.
long double ScaleByPowerOfTen(long double v, std::int64_t k) {
    const bool multiply = k > 0;
    const std::uint64_t magnitude = k < 0 ? static_cast<std::uint64_t>(-(k + 1)) + 1 : k;
    auto apply = [&](long double power) { v = multiply ? v * power : v / power; };
    apply(powers_of_ten::SmallPowers[magnitude % 32]);
    if (const auto medium = (magnitude / 32) % 16; medium != 0) apply(powers_of_ten::MediumPowers[medium]);
    if (const auto large = magnitude / 512; large != 0)
        apply(large < std::size(powers_of_ten::LargePowers) ? powers_of_ten::LargePowers[large]
                                                            : std::numeric_limits<long double>::infinity());
    return v;
}

// v ← v × 10 + digit in extended precision. While v stays below 2⁶⁴ every
// step is exact in a 64-bit significand, so the digits are gathered in an
// integer, which is the same value, faster; past that, in extended precision.
class TMantissa {
  public:
    void Append(int digit) {
        if (!wide_ && integer_ <= (UINT64_MAX - 9) / 10) {
            integer_ = integer_ * 10 + static_cast<unsigned>(digit);
            return;
        }
        if (!wide_) {
            extended_ = static_cast<long double>(integer_);
            wide_ = true;
        }
        extended_ = extended_ * 10 + digit;
    }
    long double Value() const { return wide_ ? extended_ : static_cast<long double>(integer_); }

  private:
    std::uint64_t integer_ = 0;
    long double extended_ = 0;
    bool wide_ = false;
};

struct TParsedNumber {
    bool negative = false;
    TMantissa mantissa;
    std::int64_t exponent = 0; // decimal exponent applied to the mantissa
};

// Parses the whole text; false when it is not a number by the grammar.
bool ParseNumber(std::string_view text, char separator, TParsedNumber &number) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto skipSpaces = [&] {
        while (i < n && text[i] == ' ') ++i;
    };
    auto accumulate = [&] {
        number.mantissa.Append(text[i] - '0');
        ++i;
    };

    skipSpaces();
    if (i < n && (text[i] == '+' || text[i] == '-')) number.negative = text[i++] == '-';

    bool tookMantissa = false;
    for (; i < n && IsDigit(text[i]); tookMantissa = true) accumulate();
    std::int64_t fractionDigits = 0;
    if (i < n && text[i] == separator) {
        ++i;
        tookMantissa = true;
        for (; i < n && IsDigit(text[i]); ++fractionDigits) accumulate();
    }
    if (!tookMantissa) return false;

    std::int64_t exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        // Digits are taken while the exponent so far is below 500: 1e500 has
        // the exponent 500, and in 1e5000 the last zero is left over.
        while (i < n && IsDigit(text[i]) && exponent < 500) exponent = exponent * 10 + (text[i++] - '0');
        if (negativeExponent) exponent = -exponent;
    }
    skipSpaces();
    number.exponent = exponent - fractionDigits;
    return i == n;
}

} // namespace

double ReadNumber(std::string_view text, char separator) {
    TParsedNumber number;
    // Everything up to the rounding to double runs silently; an overflow of
    // the extended range is seen afterwards in the sticky overflow flag.
    x87::EnsureClean();
    if (!ParseNumber(text, separator, number)) throw EConvertError(text);
    long double value = number.mantissa.Value();
    asm volatile("" : "+m"(value)::"memory");
    value = ScaleByPowerOfTen(value, number.exponent);
    if (number.negative) value = -value;
    std::uint16_t status;
    asm volatile("fnstsw %1" : "+m"(value), "=am"(status)::"memory");
    if (status & x87::OverflowFlag) {
        x87::ClearFlags();
        throw EConvertError(text);
    }
    return Store(value);
}

namespace {

constexpr std::uint64_t TenTo15 = 1000000000000000ULL;
constexpr long double TenTo17 = 1e17L;
constexpr long double TenTo18 = 1e18L;

// The decimal digits d1…dn (n ≤ 15, no trailing zeros) and the exponent E of
// |value| = 0.d1d2… × 10^E, rounded at the 15th digit.
struct TDigits {
    char digits[16];
    int count;
    int exponent;
};

TDigits FifteenDigits(long double magnitude) {
    // First guess from the binary exponent: magnitude = m × 2^e with m in
    // [0.5, 1) puts E at floor((e − 1) log10 2) + 1 or one above.
    int binaryExponent;
    std::frexp(magnitude, &binaryExponent);
    int exponent = static_cast<int>(std::floor((binaryExponent - 1) * 0.30102999566398119521L)) + 1;

    // D, the 18-digit integer nearest to |value| × 10^(18 − E).
    long double d = 0;
    for (;;) {
        d = std::rint(ScaleByPowerOfTen(magnitude, 18 - exponent));
        if (d >= TenTo18)
            ++exponent;
        else if (d < TenTo17)
            --exponent;
        else
            break;
    }

    // Rounded at the 15th digit, half up; a carry out of the first digit
    // leaves the single digit 1 and raises E.
    auto whole = static_cast<std::uint64_t>(d);
    std::uint64_t head = whole / 1000 + (whole % 1000 >= 500 ? 1 : 0);
    if (head == TenTo15) {
        head /= 10;
        ++exponent;
    }
    TDigits result{};
    for (int i = 14; i >= 0; --i, head /= 10) result.digits[i] = static_cast<char>('0' + head % 10);
    result.count = 15;
    while (result.count > 1 && result.digits[result.count - 1] == '0') --result.count;
    result.exponent = exponent;
    return result;
}

void AppendFixed(std::string &text, const TDigits &d, char separator) {
    if (d.exponent <= 0) {
        text += '0';
        text += separator;
        text.append(static_cast<std::size_t>(-d.exponent), '0');
        text.append(d.digits, static_cast<std::size_t>(d.count));
        return;
    }
    if (d.count <= d.exponent) {
        text.append(d.digits, static_cast<std::size_t>(d.count));
        text.append(static_cast<std::size_t>(d.exponent - d.count), '0');
        return;
    }
    text.append(d.digits, static_cast<std::size_t>(d.exponent));
    text += separator;
    text.append(d.digits + d.exponent, static_cast<std::size_t>(d.count - d.exponent));
}

void AppendScientific(std::string &text, const TDigits &d, char separator) {
    text += d.digits[0];
    if (d.count > 1) {
        text += separator;
        text.append(d.digits + 1, static_cast<std::size_t>(d.count - 1));
    }
    text += 'E';
    int power = d.exponent - 1;
    if (power < 0) {
        text += '-';
        power = -power;
    }
    char buffer[8];
    int length = 0;
    do buffer[length++] = static_cast<char>('0' + power % 10);
    while ((power /= 10) != 0);
    while (length > 0) text += buffer[--length];
}

} // namespace

std::string FormatNumber(double value, char separator) {
    if (value == 0) return "0";
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";

    // The scaling cannot fault: every double times the power that brings it
    // to 18 digits stays well inside the extended range.
    const TDigits digits = FifteenDigits(std::fabs(static_cast<long double>(value)));
    x87::EnsureClean();

    std::string text;
    text.reserve(24);
    if (value < 0) text += '-';
    if (digits.exponent >= -3 && digits.exponent <= 15)
        AppendFixed(text, digits, separator);
    else
        AppendScientific(text, digits, separator);
    return text;
}
