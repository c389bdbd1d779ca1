// What the junction lab shows for one set of inputs: the physics of the
// junction at equilibrium and at the applied voltage, its profiles across
// the junction and its C–V and I–V series. Everything here comes from the
// physics library; the lab only arranges it.
#pragma once

#include <cstddef>
#include <vector>

#include "Carriers.h"
#include "Junction.h"
#include "Series.h"

// FROM, FROM + STEP, … up to TO, as the command line's ranges read.
struct TLabRange {
    double From = 0, To = 0, Step = 0;
};

struct TLabSnapshot {
    physics::TJunctionModel Model;
    physics::TOperatingPoint Point;
    std::vector<physics::TProfilePoint> EquilibriumProfile;
    std::vector<physics::TProfilePoint> BiasedProfile; // at the applied voltage
    // A biased pn junction's profile out into each neutral region until the
    // minority quasi-Fermi levels have relaxed (empty otherwise).
    std::vector<physics::TProfilePoint> BiasedTails;
    std::vector<physics::TCvPoint> Cv;
    std::vector<physics::TIvPoint> Iv;
    // The same junction as an ideal diode, without the recombination current
    // and the series resistance: I_s (exp(V/(nV_T)) − 1) over the I–V range.
    std::vector<physics::TIvPoint> IdealIv;
    // n, p and n_i of the semiconductor side (the n side of a pn junction)
    // with its doping and species, from LabCarrierTemperatures.
    std::vector<physics::TCarrierPoint> Carriers;
    physics::TCvPoint CvAtVoltage; // C and 1/C² at the applied voltage
};

// The points of each profile, as the command line's default.
inline constexpr std::size_t LabProfilePoints = physics::DefaultProfilePoints;

// The band diagram shows each neutral region of a biased pn junction out to
// |V|/V_T + LabTailLengths diffusion lengths.
inline constexpr double LabTailLengths = 3;

// The C–V and I–V ranges a new lab (or a preset without them) starts from.
inline constexpr TLabRange DefaultCvRange{-5, 0.5, 0.05};
inline constexpr TLabRange DefaultIvRange{-0.5, 0.8, 0.01};

// The temperatures of the freeze-out curve, K: 20 K to 800 K in steps of 5 K,
// as the command line's carriers command steps by default.
const std::vector<double> &LabCarrierTemperatures();

// Every input the physics refuses, each with its own refusal, in the order
// found: the junction is built again with each refused input at its default
// until it builds (BuildJunction stops at the first refusal). Empty when the
// inputs build.
std::vector<physics::EJunctionInputError> RefusedInputs(const physics::TMaterialTable &table,
                                                        physics::TJunctionInputs inputs);

// Builds the junction and evaluates it; raises physics::EJunctionInputError
// for inputs the physics refuses. The freeze-out curve depends only on the
// semiconductor side (material, species, density), which most updates leave
// as it was: it is taken from `previous` (a snapshot of the same table)
// where that side is the same, and computed otherwise.
TLabSnapshot ComputeSnapshot(const physics::TMaterialTable &table, const physics::TJunctionInputs &inputs,
                             const std::vector<double> &cvVoltages, const std::vector<double> &ivVoltages,
                             const TLabSnapshot *previous = nullptr);
