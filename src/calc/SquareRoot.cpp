#include "SquareRoot.h"

#include <cmath>
#include <limits>

Ext SquareRoot(double x, const TDomainErrorHook &domainError) {
    constexpr double Tiny = 0x1p-1026;
    if (std::fabs(x) < Tiny) return x;
    if (x < 0) {
        if (domainError) domainError();
        return std::numeric_limits<long double>::quiet_NaN();
    }
    return std::sqrt(static_cast<long double>(x));
}
