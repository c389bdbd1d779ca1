// Material tables with the constants of the textbooks whose worked examples
// the tests reproduce, so that a difference shows a fault in an equation and
// not a difference of data.
#pragma once

#include <string>

#include "Materials.h"
#include "PhysicalConstants.h"

// Silicon as D. A. Neamen, Semiconductor Physics and Devices, 4th ed.
// (McGraw-Hill, 2012), uses it at 300 K: ε_r = 11.7, E_g = 1.12 eV (no
// temperature dependence), n_i = 1.5e10 cm⁻³, N_c = 2.8e19, N_v = 1.04e19,
// χ = 4.01 eV. Tungsten's Φ_M = 4.55 eV is Neamen's too. Mobilities are flat
// and set by the tests that need them.
inline physics::TMaterialTable NeamenTable() {
    return physics::ParseMaterialTable(R"({
      "semiconductors": {"Si": {
        "name_ja": "シリコン", "name_en": "silicon", "relative_permittivity": 11.7,
        "band_gap_0K_eV": 1.12, "varshni_alpha_eV_per_K": 0, "varshni_beta_K": 0,
        "intrinsic_density_300K_per_cm3": 1.5e10,
        "conduction_band_density_300K_per_cm3": 2.8e19, "valence_band_density_300K_per_cm3": 1.04e19,
        "electron_affinity_eV": 4.01, "richardson_n_A_per_cm2_K2": 120, "richardson_p_A_per_cm2_K2": 120,
        "mobility_n": {"min_cm2_per_Vs": 1350, "max_cm2_per_Vs": 1350, "reference_density_per_cm3": 1e17, "alpha": 1},
        "mobility_p": {"min_cm2_per_Vs": 480, "max_cm2_per_Vs": 480, "reference_density_per_cm3": 1e17, "alpha": 1},
        "sources": {}}},
      "metals": {"W": {"name_ja": "タングステン", "name_en": "tungsten", "work_function_eV": 4.55, "source": "Neamen"}}
    })");
}

// A flat mobility that gives the diffusion constant `d` (cm²/s) at 300 K.
inline physics::TMobilityModel MobilityForDiffusivity(double d) {
    const double mu = d / physics::ThermalVoltage(300);
    return {mu, mu, 1e17, 1};
}
