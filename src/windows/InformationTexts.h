// The three texts of the information window, one stored line per element.
#pragma once

#include <string>
#include <vector>

extern const std::vector<std::string> UpdateHistoryLines;
extern const std::vector<std::string> InstructionLines;
extern const std::vector<std::string> TermsOfUseLines;

// The lines as a memo holds them, separated by line breaks.
std::string MemoText(const std::vector<std::string> &lines);
