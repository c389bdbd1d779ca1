// FormatNumber on any 64-bit pattern: the first eight bytes of the input are
// the double (little-endian; missing bytes are zero), a ninth byte, when
// there is one, the decimal separator ("." otherwise).
//
// Every text must be in the result grammar, read back to a double that is
// written as the same text, and show the value's 15 significant digits.
#include <cstdint>
#include <cstring>

#include "FuzzChecks.h"
#include "NumberText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    std::uint8_t bytes[8] = {};
    std::memcpy(bytes, data, size < 8 ? size : 8);
    double value;
    std::memcpy(&value, bytes, sizeof value);
    const char separator = size > 8 ? static_cast<char>(data[8]) : '.';
    // A digit, sign, blank or exponent letter as the separator makes the
    // text ambiguous; no locale gives one, so such texts are only written.
    if (fuzz::UsableSeparator(separator))
        fuzz::CheckFormatted(value, separator);
    else
        (void)FormatNumber(value, separator);
    return 0;
}
