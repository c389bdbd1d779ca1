#include "RunHost.h"

#include "NumberText.h"

double ReadField(TRunHost &host, int field) {
    return ReadNumber(host.FieldText(field), host.DecimalSeparator());
}

void WriteResult(TRunHost &host, int field, double value) {
    host.SetResultText(field, FormatNumber(value, host.DecimalSeparator()));
}
