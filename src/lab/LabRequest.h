// A lab computation asked for as data, as a script asks for it: the junction
// ("pn" or "schottky") and a JSON object of inputs keyed as the answer's
// "inputs" object is (temperature_K, donor_per_cm3, barrier, …), each a
// number, a text read with "." as the decimal separator, or null for the
// default. The answer is the operating point's JSON object.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

#include "Explain.h"
#include "JsonValue.h"
#include "Junction.h"

namespace lab {

// What the answer holds besides the operating point.
struct TLabAnswerOptions {
    physics::TLanguage Language = physics::TLanguage::Japanese;
    bool Explain = false;   // the worked formulas
    bool Profile = false;   // the profile rows at the applied voltage
    std::size_t Points = 0; // 0: the default number of profile points
};

// A request that names an unknown junction or input, or gives an input a
// value of the wrong kind. Key is the input's key ("" for the junction).
class ELabRequestError : public std::runtime_error {
  public:
    ELabRequestError(std::string key, std::string english, std::string japanese);
    std::string Key, English, Japanese;
};

// The inputs of `junction` with `inputs` (a JSON object) over the defaults.
// Raises ELabRequestError.
physics::TJunctionInputs LabInputs(const std::string &junction, const physics::TJsonValue &inputs);

// The key that names `input` in a request ("temperature_K").
const char *InputKey(physics::TInput input);

// The operating point as the command-line tool's JSON, or
// {"error": {"input": key, "message": …}} for a refused request or input.
std::string LabAnswerJson(const std::string &junction, const std::string &inputsJson,
                          const TLabAnswerOptions &options);

} // namespace lab
