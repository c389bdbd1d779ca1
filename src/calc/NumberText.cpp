#include "NumberText.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "Extended.h"
#include "PowersOfTen.h"

namespace {

constexpr Ext Infinity = std::numeric_limits<double>::infinity();

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// v × 10^k or v ÷ 10^−k in the three steps of the number text rules. Runs
// silently: the faults are collected in `faults` for the caller to judge.
Ext ScaleByPowerOfTen(Ext v, std::int64_t k, TFaults &faults) {
    const bool multiply = k > 0;
    const std::uint64_t magnitude =
        k < 0 ? static_cast<std::uint64_t>(-(k + 1)) + 1 : static_cast<std::uint64_t>(k);
    auto apply = [&](Ext power) { v = multiply ? Multiply(v, power, faults) : Divide(v, power, faults); };
    apply(powers_of_ten::SmallPowers[magnitude % 32]);
    if (const auto medium = (magnitude / 32) % 16; medium != 0) apply(powers_of_ten::MediumPowers[medium]);
    if (const auto large = magnitude / 512; large != 0)
        apply(large < std::size(powers_of_ten::LargePowers) ? powers_of_ten::LargePowers[large] : Infinity);
    return v;
}

// v ← v × 10 + digit in extended precision. While v stays below 2⁶⁴ every
// step is exact in a 64-bit significand, so the digits are gathered in an
// integer, which is the same value, faster; past that, in extended precision,
// where an overflow of the extended range is collected in `faults`.
class TMantissa {
  public:
    void Append(int digit, TFaults &faults) {
        if (!wide_ && integer_ <= (UINT64_MAX - 9) / 10) {
            integer_ = integer_ * 10 + static_cast<unsigned>(digit);
            return;
        }
        if (!wide_) {
            extended_ = Ext::FromUnsigned(integer_);
            wide_ = true;
        }
        extended_ = Add(Multiply(extended_, 10, faults), digit, faults);
    }
    Ext Value() const { return wide_ ? extended_ : Ext::FromUnsigned(integer_); }

  private:
    std::uint64_t integer_ = 0;
    Ext extended_ = 0;
    bool wide_ = false;
};

struct TParsedNumber {
    bool negative = false;
    TMantissa mantissa;
    TFaults faults = 0;        // of gathering the mantissa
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
        number.mantissa.Append(text[i] - '0', number.faults);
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
    if (!ParseNumber(text, separator, number)) throw EConvertError(text);
    // Everything up to the rounding to double runs silently; an overflow of
    // the extended range anywhere on the way is a text that is not a number.
    TFaults faults = number.faults;
    Ext value = ScaleByPowerOfTen(number.mantissa.Value(), number.exponent, faults);
    if (number.negative) value = -value;
    if (faults & soft_ext::OverflowFault) throw EConvertError(text);
    return Store(value);
}

namespace {

constexpr std::uint64_t TenTo15 = 1000000000000000ULL;
constexpr std::uint64_t TenTo17 = 100000000000000000ULL;
constexpr std::uint64_t TenTo18 = 1000000000000000000ULL;

// The decimal digits d1…dn (n ≤ 15, no trailing zeros) and the exponent E of
// |value| = 0.d1d2… × 10^E, rounded at the 15th digit.
struct TDigits {
    char digits[16];
    int count;
    int exponent;
};

TDigits FifteenDigits(Ext magnitude) {
    // First guess from the binary exponent: magnitude = m × 2^e with m in
    // [0.5, 1) puts E at floor((e − 1) log10 2) + 1 or one above.
    const int binaryExponent = BinaryExponent(magnitude);
    int exponent = static_cast<int>(std::floor((binaryExponent - 1) * 0.30102999566398119521)) + 1;

    // D, the 18-digit integer nearest to |value| × 10^(18 − E). The scaling
    // cannot fault: every double times the power that brings it to 18 digits
    // stays well inside the extended range.
    std::uint64_t whole = 0;
    for (;;) {
        TFaults faults = 0;
        whole = RoundToUnsigned(ScaleByPowerOfTen(magnitude, 18 - exponent, faults));
        if (whole >= TenTo18)
            ++exponent;
        else if (whole < TenTo17)
            --exponent;
        else
            break;
    }

    // Rounded at the 15th digit, half up; a carry out of the first digit
    // leaves the single digit 1 and raises E.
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

    const TDigits digits = FifteenDigits(Abs(Ext(value)));

    std::string text;
    text.reserve(24);
    if (value < 0) text += '-';
    if (digits.exponent >= -3 && digits.exponent <= 15)
        AppendFixed(text, digits, separator);
    else
        AppendScientific(text, digits, separator);
    return text;
}
