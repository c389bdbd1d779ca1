// Physical constants and unit factors of the junction calculations.
//
// The constants carry exactly four significant digits, as the teaching tool
// has always printed them; changing them to CODATA values would change every
// printed result in its last digits.
#pragma once

// Vacuum permittivity, F/m: the double nearest to 8.854e-12.
inline constexpr double Epsilon0 = 8.854e-12;
// Elementary charge, C: the double nearest to 1.602e-19.
inline constexpr double ElementaryCharge = 1.602e-19;

// Unit factors. Each conversion is a multiplication by the factor, never a
// division by its inverse: 0.1 mm² × 1e-6 and 0.1 mm² / 1e6 differ in the
// last bit.
inline constexpr double SquareMillimetresToSquareMetres = 1e-6;  // nearest double to 10⁻⁶
inline constexpr double PerCubicCentimetreToPerCubicMetre = 1e6; // exact
inline constexpr double MetresToNanometres = 1e9;                // exact
inline constexpr double FaradsToPicofarads = 1e12;               // exact
