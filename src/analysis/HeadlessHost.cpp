#include "HeadlessHost.h"

THeadlessHost::THeadlessHost(TCanvasBase &canvas, char separator) : canvas_(canvas), separator_(separator) {}

void THeadlessHost::BeginRun() {
    for (auto &result : results_) result.reset();
    domainErrors_ = 0;
    noticeShown_ = false;
}

std::string THeadlessHost::FieldText(int editNumber) {
    return fields_.at(editNumber);
}

void THeadlessHost::SetResultText(int editNumber, const std::string &text) {
    results_.at(editNumber) = text;
}

std::map<int, std::string> THeadlessHost::Results() const {
    std::map<int, std::string> results;
    for (std::size_t field = 0; field < Slots; ++field)
        if (results_[field]) results.emplace(static_cast<int>(field), *results_[field]);
    return results;
}

void THeadlessHost::ShowSquareRootDomainError() {
    ++domainErrors_;
    if (onDomainError_) onDomainError_();
}

bool THeadlessHost::RadioButtonChecked(int radioButtonNumber) {
    return radioButtons_.at(radioButtonNumber);
}
