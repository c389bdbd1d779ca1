#include "SquareRoot.h"

#include <cmath>

Ext SquareRoot(double x, const TDomainErrorHook &domainError) {
    constexpr double Tiny = 0x1p-1026;
    if (std::fabs(x) < Tiny) return x;
    if (x < 0) {
        if (domainError) domainError();
        return QuietNaN();
    }
    return SquareRootOf(x);
}
