#include "HeadlessHost.h"

THeadlessHost::THeadlessHost(TCanvasBase &canvas, char separator) : canvas_(canvas), separator_(separator) {}

void THeadlessHost::BeginRun() {
    results_.clear();
    domainErrors_ = 0;
    noticeShown_ = false;
}

std::string THeadlessHost::FieldText(int editNumber) {
    const auto field = fields_.find(editNumber);
    return field == fields_.end() ? std::string() : field->second;
}

void THeadlessHost::SetResultText(int editNumber, const std::string &text) {
    results_[editNumber] = text;
}

void THeadlessHost::ShowSquareRootDomainError() {
    ++domainErrors_;
    if (onDomainError_) onDomainError_();
}

bool THeadlessHost::RadioButtonChecked(int radioButtonNumber) {
    const auto button = radioButtons_.find(radioButtonNumber);
    return button != radioButtons_.end() && button->second;
}
