// A Run in a headless host with recorded results, notices and canvas log.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "CanvasBase.h"
#include "HeadlessHost.h"
#include "LayoutTable.h"
#include "RunRecord.h"

// Field texts by field number; the rest keep the given defaults.
using TFieldTexts = std::map<int, std::string>;

template <typename State, typename RunFunction>
TRunRecord RunWith(State &state, RunFunction run, THeadlessHost &host) {
    return RecordRun(host, [&](THeadlessHost &runHost) { run(state, runHost); });
}

// The window's default texts from its layout, then `texts` over them.
inline void SetFields(THeadlessHost &host, const TWindowLayout &layout, const TFieldTexts &texts) {
    for (int field = 1; field <= 6; ++field) host.SetFieldText(field, DefaultFieldText(layout, field));
    for (const auto &[field, text] : texts) host.SetFieldText(field, text);
}
