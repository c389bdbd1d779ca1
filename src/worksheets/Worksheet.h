// A problem set: the same templates in every variant, each variant with its
// own numbers, all drawn from one seed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Explain.h"
#include "Problem.h"

namespace worksheets {

enum class TLevel { Basic, Standard, Advanced };
enum class TTopic { Pn, Schottky, Cv, Carriers, Mixed };

// The words of the command line, in the order the usage text lists them.
inline constexpr const char *LevelNames[] = {"basic", "standard", "advanced"};
inline constexpr const char *TopicNames[] = {"pn", "schottky", "cv", "carriers", "mixed"};

// The bounds of a sheet's size.
inline constexpr int MaxProblems = 50;
inline constexpr int MaxVariants = 200;
inline constexpr double DefaultToleranceRel = 0.01;

struct TWorksheetOptions {
    TTopic Topic = TTopic::Mixed;
    TLevel Level = TLevel::Standard;
    int Problems = 5;
    int Variants = 1;
    std::uint64_t Seed = 1;
    physics::TLanguage Language = physics::TLanguage::Japanese;
    std::string Title;
    double ToleranceRel = DefaultToleranceRel;
    // A junction to ask about first in every variant, with the same values
    // (the lab window's junction); the other problems are drawn after it.
    std::optional<physics::TJunctionInputs> Junction;
};

struct TVariant {
    int Number = 1; // from 1
    std::vector<TProblem> Problems;
};

struct TWorksheet {
    TWorksheetOptions Options;
    std::vector<std::string> Templates; // the template of each problem, the same in every variant
    std::vector<TVariant> Variants;
};

// The names of the templates that a topic and a level take.
std::vector<std::string> TemplateNames(TTopic topic, TLevel level);

// Every template's name, in the table's order.
std::vector<std::string> AllTemplateNames();

// One problem of template `name` drawn from stream `stream` of `seed`.
TProblem DrawProblem(const std::string &name, std::uint64_t seed, std::uint64_t stream,
                     physics::TLanguage language);

// The problem about `inputs` as they are: V_bi, and W and C where the
// depletion approximation applies at their voltage. Throws
// physics::EJunctionInputError for inputs the lab refuses.
TProblem JunctionProblem(const physics::TJunctionInputs &inputs, physics::TLanguage language);
inline constexpr const char *JunctionTemplateName = "lab-junction";

TWorksheet BuildWorksheet(const TWorksheetOptions &options);

} // namespace worksheets
