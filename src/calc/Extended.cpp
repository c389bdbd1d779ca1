#include "Extended.h"

#include <cmath>

namespace x87 {
void RaiseFault(std::uint16_t status) {
    ClearFlags();
    if (status & InvalidFlag) throw EInvalidOp();
    if (status & ZeroDivideFlag) throw EZeroDivide();
    throw EOverflow();
}
} // namespace x87

namespace {
void RequireOrdered(Ext a, Ext b) {
    if (std::isnan(a.Value()) || std::isnan(b.Value())) throw EInvalidOp();
}
} // namespace

bool Less(Ext a, Ext b) {
    RequireOrdered(a, b);
    return a.Value() < b.Value();
}

bool GreaterOrEqual(Ext a, Ext b) {
    RequireOrdered(a, b);
    return a.Value() >= b.Value();
}

bool Greater(Ext a, Ext b) {
    RequireOrdered(a, b);
    return a.Value() > b.Value();
}
