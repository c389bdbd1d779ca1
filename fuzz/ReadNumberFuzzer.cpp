// ReadNumber on any bytes. The first byte of the input is the decimal
// separator, the rest the field's text.
//
// Besides "no crash, no sanitizer report, no hang", every input is held to
// an independent reading of the grammar:
//   - a text outside the grammar fails with EConvertError, whose message
//     carries the whole text;
//   - a text inside it reads as a number unless its value leaves the
//     extended range (then EConvertError) or the double range (EOverflow);
//   - a zero mantissa reads as a zero of the text's sign;
//   - a value of a modest number of digits lies within one unit in the last
//     place of the C library's correctly rounded reading, and overflows
//     where that reading is beyond the double range;
//   - a value read is written by FormatNumber as a result text should be.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "Errors.h"
#include "FuzzChecks.h"
#include "NumberText.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A text as the grammar takes it apart.
struct TGrammarNumber {
    bool Negative = false;
    std::string Significant;     // the mantissa's digits without leading zeros
    std::int64_t PowerOfTen = 0; // value = Significant × 10^PowerOfTen
};

// spaces, [sign], digits [separator digits] (at least one character),
// [E|e [sign] digits taken while the exponent is below 500], spaces, end.
std::optional<TGrammarNumber> ByGrammar(std::string_view text, char separator) {
    TGrammarNumber number;
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) return std::nullopt;
    if (text[i] == '+' || text[i] == '-') number.Negative = text[i++] == '-';
    std::string mantissa;
    std::int64_t fractionDigits = 0;
    bool any = false;
    while (i < text.size() && IsDigit(text[i])) mantissa += text[i++], any = true;
    if (i < text.size() && text[i] == separator) {
        ++i;
        any = true;
        while (i < text.size() && IsDigit(text[i])) mantissa += text[i++], ++fractionDigits;
    }
    if (!any) return std::nullopt;
    std::int64_t exponent = 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        int sign = 1;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) sign = text[i++] == '-' ? -1 : 1;
        while (i < text.size() && IsDigit(text[i]) && exponent < 500)
            exponent = exponent * 10 + (text[i++] - '0');
        exponent *= sign;
    }
    while (i < text.size() && text[i] == ' ') ++i;
    if (i != text.size()) return std::nullopt;
    const std::size_t first = mantissa.find_first_not_of('0');
    if (first != std::string::npos) number.Significant = mantissa.substr(first);
    number.PowerOfTen = exponent - fractionDigits;
    return number;
}

void CheckAgainstGrammar(std::string_view text, char separator) {
    const std::optional<TGrammarNumber> grammar = ByGrammar(text, separator);
    double value = 0;
    std::optional<TErrorKind> failure;
    try {
        value = ReadNumber(text, separator);
    } catch (const Exception &error) {
        failure = fuzz::KindOf(error);
        if (*failure == TErrorKind::ConvertError &&
            error.Message() != "'" + std::string(text) + "' は浮動小数点数ではありません")
            fuzz::Fail("conversion message does not carry the whole text", error.Message());
        if (*failure != TErrorKind::ConvertError && *failure != TErrorKind::Overflow)
            fuzz::Fail("ReadNumber failed with an arithmetic fault other than overflow", error.Message());
    }
    // Anything but an Exception escaping is a crash in its own right.

    if (!grammar) {
        if (failure != TErrorKind::ConvertError) fuzz::Fail("a text outside the grammar was taken", text);
        return;
    }
    if (grammar->Significant.empty()) {
        if (failure) fuzz::Fail("a zero mantissa failed", text);
        if (value != 0 || std::signbit(value) != grammar->Negative)
            fuzz::Fail("a zero mantissa read as non-zero", text);
        return;
    }

    // The value lies in [10^(magnitude − 1), 10^magnitude).
    const auto digits = static_cast<std::int64_t>(grammar->Significant.size());
    const std::int64_t magnitude = digits + grammar->PowerOfTen;
    const bool beyondExtended = digits >= 4934 || magnitude - 1 >= 4933; // ≥ 10^4933
    const bool withinExtended = digits <= 4930 && magnitude <= 4930;     // < 10^4930
    if (beyondExtended && failure != TErrorKind::ConvertError)
        fuzz::Fail("a value beyond the extended range was not refused", text);
    if (withinExtended && failure == TErrorKind::ConvertError)
        fuzz::Fail("a value within the extended range was refused", text);
    if (failure == TErrorKind::ConvertError) return;
    if (magnitude <= 308 && failure) fuzz::Fail("a value within the double range overflowed", text);
    if (magnitude - 1 >= 309 && !failure)
        fuzz::Fail("a value beyond the double range did not overflow", text);

    // Up to 200 digits and powers within ±700 the extended-precision steps
    // stay within a few units in the last place of an extended real of the
    // exact value: far closer than half an ulp of a double. So the C
    // library's correctly rounded readings decide, except in a hair's
    // breadth around the overflow threshold.
    if (digits <= 200 && grammar->PowerOfTen >= -700 && grammar->PowerOfTen <= 700) {
        const std::string plain =
            (grammar->Negative ? "-" : "") + grammar->Significant + "e" + std::to_string(grammar->PowerOfTen);
        // Doubles round up to infinity from 2^1024 − 2^970 on, half an ulp
        // above the largest double.
        constexpr long double Threshold = 0x1p1024L - 0x1p970L;
        const long double exact = std::fabs(std::strtold(plain.c_str(), nullptr));
        if (exact >= Threshold * (1 + 0x1p-58L) && !failure)
            fuzz::Fail("no overflow above the double range", plain);
        if (exact <= Threshold * (1 - 0x1p-58L)) {
            if (failure) fuzz::Fail("overflow within the double range", plain);
            const double nearest = std::strtod(plain.c_str(), nullptr);
            if (value != nearest && value != std::nextafter(nearest, -HUGE_VAL) &&
                value != std::nextafter(nearest, HUGE_VAL))
                fuzz::Fail("value is more than one ulp from the nearest double", plain);
        }
    }
    if (failure) return;
    if (std::signbit(value) != grammar->Negative) fuzz::Fail("wrong sign", text);
    if (fuzz::UsableSeparator(separator)) fuzz::CheckFormatted(value, separator);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0) return 0;
    const char separator = static_cast<char>(data[0]);
    const std::string_view text(reinterpret_cast<const char *>(data) + 1, size - 1);
    CheckAgainstGrammar(text, separator);
    return 0;
}
