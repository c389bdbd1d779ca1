#include "Outcome.h"

#include "HeadlessHost.h"
#include "JsonText.h"

TRunOutcome RunOnce(const TJunctionKind &kind, TJunctionRun &run, THeadlessHost &host) {
    TRunOutcome outcome;
    host.BeginRun();
    try {
        run.Run(host);
        if (host.NoticeShown()) {
            outcome.Kind = TOutcomeKind::Notice;
            outcome.Message = CannotComputeText;
        }
    } catch (const Exception &error) {
        outcome.Kind = TOutcomeKind::Error;
        outcome.Message = ExceptionReportText(error.Message());
        outcome.Error = ErrorKindOf(error);
    }
    outcome.DomainErrors = host.DomainErrors();
    for (const TResultField &field : kind.Results) {
        if (const std::string *written = host.Result(field.Field))
            outcome.Results.emplace_back(&field, *written);
    }
    outcome.Pixels = run.Pixels();
    return outcome;
}

int ExitStatus(const TRunOutcome &outcome) {
    switch (outcome.Kind) {
    case TOutcomeKind::Ok:
        return 0;
    case TOutcomeKind::Error:
        return 1;
    case TOutcomeKind::Notice:
        return 2;
    }
    return 1;
}

const char *OutcomeName(TOutcomeKind kind) {
    switch (kind) {
    case TOutcomeKind::Ok:
        return "ok";
    case TOutcomeKind::Notice:
        return "notice";
    case TOutcomeKind::Error:
        return "error";
    }
    return "error";
}

std::string OutcomeJson(const TRunOutcome &outcome) {
    std::string json = "{\"outcome\": " + JsonString(OutcomeName(outcome.Kind));
    if (outcome.Kind != TOutcomeKind::Ok) json += ", \"message\": " + JsonString(outcome.Message);
    if (outcome.Error) json += ", \"error_kind\": " + JsonString(ErrorKindName(*outcome.Error));
    json += ", \"domain_errors\": " + std::to_string(outcome.DomainErrors);
    json += ", \"results\": {";
    const char *comma = "";
    for (const auto &[field, text] : outcome.Results) {
        json += comma + JsonString(field->Key) + ": " + JsonString(text);
        comma = ", ";
    }
    json += "}, \"pixels\": {";
    comma = "";
    for (const TPixelValue &pixel : outcome.Pixels) {
        json += comma + JsonString(pixel.Name) + ": " + std::to_string(pixel.Value);
        comma = ", ";
    }
    json += "}}";
    return json;
}

std::string OutcomeText(const TJunctionKind &kind, const TRunOutcome &outcome) {
    std::string text = std::string(kind.Title) + "\n";
    const char *group = "";
    for (const auto &[field, value] : outcome.Results) {
        if (std::string_view(group) != field->Group) {
            group = field->Group;
            text += std::string(group) + "\n";
        }
        text += "  " + std::string(field->Label) + ": " + value + " " + field->Unit + "\n";
    }
    if (outcome.Kind != TOutcomeKind::Ok) text += outcome.Message + "\n";
    return text;
}
