// A Run in a headless host with recorded results, notices and canvas log.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CanvasBase.h"
#include "Errors.h"
#include "HeadlessHost.h"
#include "LayoutTable.h"

struct TRunRecord {
    std::map<int, std::string> Results;
    std::optional<std::string> Error; // the report's text
    bool Notice = false;
    int DomainErrors = 0;
};

// Field texts by field number; the rest keep the given defaults.
using TFieldTexts = std::map<int, std::string>;

template <typename State, typename RunFunction>
TRunRecord RunWith(State &state, RunFunction run, THeadlessHost &host) {
    TRunRecord record;
    host.BeginRun();
    try {
        run(state, host);
    } catch (const Exception &error) {
        record.Error = ExceptionReportText(error.Message());
    }
    record.Results = host.Results();
    record.Notice = host.NoticeShown();
    record.DomainErrors = host.DomainErrors();
    return record;
}

// The window's default texts from its layout, then `texts` over them.
inline void SetFields(THeadlessHost &host, const TWindowLayout &layout, const TFieldTexts &texts) {
    for (int field = 1; field <= 6; ++field) host.SetFieldText(field, DefaultFieldText(layout, field));
    for (const auto &[field, text] : texts) host.SetFieldText(field, text);
}
