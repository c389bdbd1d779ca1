#include "FuzzChecks.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Errors.h"
#include "NumberText.h"

namespace fuzz {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == '"' || byte == '\\' || byte >= 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// The digits of `text` from `i` on, as long as there are digits.
std::string_view TakeDigits(std::string_view text, std::size_t &i) {
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    return text.substr(start, i - start);
}

bool NoTrailingZero(std::string_view digits) {
    return !digits.empty() && digits.back() != '0';
}

// Rounds the significant digits of 0.d1d2… × 10^exponent half up to 15
// digits and drops trailing zeros; a carry out of the first digit raises
// the exponent.
TFormattedNumber RoundedToFifteen(std::string digits, int exponent) {
    const std::size_t first = digits.find_first_not_of('0');
    exponent -= static_cast<int>(first);
    digits.erase(0, first);
    if (digits.size() > 15) {
        const bool up = digits[15] >= '5';
        digits.resize(15);
        for (std::size_t i = 15; up && i-- > 0;) {
            if (digits[i] != '9') {
                ++digits[i];
                break;
            }
            digits[i] = '0';
            if (i == 0) {
                digits.insert(digits.begin(), '1');
                digits.pop_back();
                ++exponent;
            }
        }
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    TFormattedNumber number;
    number.Kind = TFormattedNumber::TKind::Finite;
    number.Digits = digits;
    number.Exponent = exponent;
    return number;
}

} // namespace

void Fail(std::string_view what, std::string_view detail) {
    std::fprintf(stderr, "\n== fuzz check failed: %.*s\n   %.*s\n", static_cast<int>(what.size()),
                 what.data(), static_cast<int>(detail.size()), detail.data());
    std::abort();
}

TErrorKind KindOf(const Exception &error) {
    if (dynamic_cast<const EConvertError *>(&error) != nullptr) return TErrorKind::ConvertError;
    if (const auto *math = dynamic_cast<const EMathError *>(&error)) return math->Kind();
    Fail("a failure of no known kind", error.Message());
}

bool UsableSeparator(char separator) {
    return !IsDigit(separator) && separator != '+' && separator != '-' && separator != ' ' &&
           separator != 'E' && separator != 'e';
}

std::optional<TFormattedNumber> ParseFormatted(std::string_view text, char separator) {
    TFormattedNumber number;
    if (text == "0") return number;
    if (text == "NAN") {
        number.Kind = TFormattedNumber::TKind::NaN;
        return number;
    }
    if (text == "INF" || text == "-INF") {
        number.Kind = TFormattedNumber::TKind::Infinity;
        number.Negative = text[0] == '-';
        return number;
    }

    number.Kind = TFormattedNumber::TKind::Finite;
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        number.Negative = true;
        ++i;
    }
    const std::string_view whole = TakeDigits(text, i);
    if (whole.empty()) return std::nullopt;
    std::string_view fraction;
    bool hasSeparator = false;
    if (i < text.size() && text[i] == separator) {
        ++i;
        hasSeparator = true;
        fraction = TakeDigits(text, i);
        if (!NoTrailingZero(fraction)) return std::nullopt;
    }

    if (i == text.size()) {
        // Fixed notation.
        if (whole == "0") {
            // 0.000ddd: up to three zeros after the separator.
            if (!hasSeparator) return std::nullopt;
            const std::size_t zeros = fraction.find_first_not_of('0');
            if (zeros > 3) return std::nullopt;
            number.Exponent = -static_cast<int>(zeros);
            number.Digits = fraction.substr(zeros);
        } else {
            if (whole[0] == '0' || whole.size() > 15) return std::nullopt;
            number.Exponent = static_cast<int>(whole.size());
            number.Digits = std::string(whole) + std::string(fraction);
            while (number.Digits.back() == '0') number.Digits.pop_back();
        }
        if (number.Digits.size() > 15) return std::nullopt;
        return number;
    }

    // Scientific notation: d[.ddd]E[-]x, for exponents outside -3 to 15.
    if (whole.size() != 1 || whole[0] == '0' || fraction.size() > 14) return std::nullopt;
    if (text[i++] != 'E') return std::nullopt;
    const bool negativePower = i < text.size() && text[i] == '-';
    if (negativePower) ++i;
    const std::string_view power = TakeDigits(text, i);
    if (i != text.size() || power.empty() || power[0] == '0' || power.size() > 3) return std::nullopt;
    const int magnitude = std::atoi(std::string(power).c_str());
    const int exponent = (negativePower ? -magnitude : magnitude) + 1;
    // Doubles reach from about 4.9E-324 to 1.8E308.
    if ((exponent >= -3 && exponent <= 15) || exponent < -323 || exponent > 309) return std::nullopt;
    number.Exponent = exponent;
    number.Digits = std::string(whole) + std::string(fraction);
    return number;
}

void CheckResultText(std::string_view text, char separator) {
    const std::optional<TFormattedNumber> number = ParseFormatted(text, separator);
    if (!number) Fail("result text breaks the grammar", Quoted(text));
    if (number->Kind != TFormattedNumber::TKind::Finite || !UsableSeparator(separator)) return;

    // The largest doubles, from 1.797693134862315E308 on, round up to a text
    // above the double range; such a text overflows when it is read.
    const bool aboveDoubles = number->Exponent == 309 && number->Digits == "179769313486232";
    double value;
    try {
        value = ReadNumber(text, separator);
    } catch (const EOverflow &) {
        if (aboveDoubles) return;
        Fail("result text overflows when it is read", Quoted(text));
    } catch (const Exception &error) {
        Fail("result text does not read back", Quoted(text) + ": " + error.Message());
    }
    if (aboveDoubles) Fail("a text above the double range read back", Quoted(text));
    if (std::signbit(value) != number->Negative)
        Fail("result text reads back with the wrong sign", Quoted(text));
    const std::string again = FormatNumber(value, separator);
    if (again != text)
        Fail("result text reads back to a different text", Quoted(text) + " -> " + Quoted(again));
}

void CheckFormatted(double value, char separator) {
    const std::string text = FormatNumber(value, separator);
    char bits[40];
    std::snprintf(bits, sizeof bits, "%a", value);
    const std::string context = std::string(bits) + " -> " + Quoted(text);

    CheckResultText(text, separator);
    const TFormattedNumber number = *ParseFormatted(text, separator);
    using TKind = TFormattedNumber::TKind;
    const TKind expected = value == 0          ? TKind::Zero
                           : std::isnan(value) ? TKind::NaN
                           : std::isinf(value) ? TKind::Infinity
                                               : TKind::Finite;
    if (number.Kind != expected) Fail("wrong kind of text", context);
    if (expected != TKind::Finite) {
        if (expected == TKind::Infinity && number.Negative != std::signbit(value))
            Fail("wrong sign", context);
        return;
    }
    if (number.Negative != std::signbit(value)) Fail("wrong sign", context);

    // The exact 18-digit decimal, correctly rounded by the C library.
    char exact[40];
    std::snprintf(exact, sizeof exact, "%.17e", std::fabs(value));
    const std::string digits = std::string(exact, 1) + std::string(exact + 2, 17);
    const int exponent = std::atoi(std::strchr(exact, 'e') + 1) + 1;
    const long long d = std::atoll(digits.c_str());
    for (const long long candidate : {d, d - 1, d + 1}) {
        // candidate × 10^(exponent − 18) = 0.candidate × 10^(exponent − 18 + its length)
        const std::string candidateDigits = std::to_string(candidate);
        const TFormattedNumber rounded =
            RoundedToFifteen(candidateDigits, exponent - 18 + static_cast<int>(candidateDigits.size()));
        if (rounded.Digits == number.Digits && rounded.Exponent == number.Exponent) return;
    }
    Fail("digits are not the value's 15 significant digits", context + ", exact " + exact);
}

TRunInput SplitRunInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    TRunInput run;
    std::size_t start = 0;
    auto line = [&](bool rest) {
        if (start > input.size()) return std::string();
        std::size_t end = rest ? std::string_view::npos : input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        std::string text(input.substr(start, end - start));
        start = end + 1;
        return text;
    };
    run.Options = line(false);
    for (int field = 1; field <= 6; ++field) run.Fields[field] = line(field == 6);
    return run;
}

} // namespace fuzz
