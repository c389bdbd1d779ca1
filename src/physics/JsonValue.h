// A small JSON reader for the material table (RFC 8259; numbers as double).
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace physics {

class EJsonError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct TJsonValue {
    enum class TKind { Null, Bool, Number, String, Array, Object };
    TKind Kind = TKind::Null;
    bool Bool = false;
    double Number = 0;
    std::string String;
    std::vector<TJsonValue> Array;
    // An object's members in file order: Keys[i] names Members[i]; keys are
    // unique (a repeated key is an error). Two vectors rather than pairs,
    // because a pair cannot hold the still incomplete TJsonValue.
    std::vector<std::string> Keys;
    std::vector<TJsonValue> Members;

    // The member named `key`, or nullptr (also when this is not an object).
    const TJsonValue *Find(std::string_view key) const;
};

// Parses one JSON text. Raises EJsonError naming the line of the fault.
TJsonValue ParseJson(std::string_view text);

} // namespace physics
