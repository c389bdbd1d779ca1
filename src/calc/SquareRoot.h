// The square root of the junction formulas.
#pragma once

#include <functional>

#include "Extended.h"

// Called for a negative argument; the window shows "sqrt: DOMAIN error",
// the command-line tool and the tests count the call.
using TDomainErrorHook = std::function<void()>;

// The caller rounds the argument to double first (Store) and stores the result
// at once.
//   |x| < 2⁻¹⁰²⁶ (zeros of either sign included): x itself, sign kept;
//   x < 0: the hook runs, then the result is a NaN and the calculation goes on;
//   otherwise: the square root rounded to extended precision.
Ext SquareRoot(double x, const TDomainErrorHook &domainError);
