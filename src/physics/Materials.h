// The material table: semiconductors and contact metals with their sources.
//
// The table is data/materials.json, compiled into the programs (BuiltInMaterials)
// and installed beside them for reading. Values are in the units the field
// names say (eV, cm⁻³, cm²/(V s), A/(cm² K²)), all at 300 K unless named
// otherwise.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace physics {

// Caughey–Thomas doping dependence of a mobility at 300 K:
// μ(N) = μ_min + (μ_max − μ_min) / (1 + (N/N_ref)^α).
struct TMobilityModel {
    double MinCm2PerVs = 0;
    double MaxCm2PerVs = 0;
    double ReferenceDensityPerCm3 = 0;
    double Alpha = 0;
};

struct TSemiconductor {
    std::string Key;    // "Si": the name on the command line and in the JSON
    std::string NameJa; // "シリコン"
    std::string NameEn; // "silicon"
    double RelativePermittivity = 0;
    double BandGap0KeV = 0;        // E_g(0)
    double VarshniAlphaEvPerK = 0; // α of E_g(T) = E_g(0) − αT²/(T + β)
    double VarshniBetaK = 0;       // β
    double IntrinsicDensity300PerCm3 = 0;
    double ConductionBandDensity300PerCm3 = 0; // N_c(300 K)
    double ValenceBandDensity300PerCm3 = 0;    // N_v(300 K)
    double ElectronAffinityEv = 0;             // χ
    double RichardsonNAPerCm2K2 = 0;           // A** for electrons (n-type Schottky contacts)
    double RichardsonPAPerCm2K2 = 0;           // A** for holes (p-type)
    TMobilityModel MobilityN, MobilityP;
    std::map<std::string, std::string> Sources; // field name → book and table, or paper
};

struct TMetal {
    std::string Key;    // "Au"
    std::string NameJa; // "金"
    std::string NameEn; // "gold"
    double WorkFunctionEv = 0;
    std::string Source;
};

// A material file that cannot be read: not JSON, a missing or non-numeric
// field, a value out of its physical range. The message names the entry and
// the field.
class EMaterialDataError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class TMaterialTable {
  public:
    std::vector<TSemiconductor> Semiconductors; // in the file's order
    std::vector<TMetal> Metals;

    // nullptr when there is no entry of that key (keys are case-sensitive).
    const TSemiconductor *FindSemiconductor(std::string_view key) const;
    const TMetal *FindMetal(std::string_view key) const;
    // "Si, Ge, GaAs": the keys in table order, for messages that list them.
    std::string SemiconductorKeys() const;
    std::string MetalKeys() const;
};

// Reads a table in the materials.json schema. Raises EMaterialDataError.
TMaterialTable ParseMaterialTable(std::string_view json);

// The table compiled into the program from data/materials.json.
const TMaterialTable &BuiltInMaterials();
// Its JSON text, as compiled in.
std::string_view BuiltInMaterialsJson();

} // namespace physics
