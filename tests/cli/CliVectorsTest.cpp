// Cases of diodelab-cli computed independently of this code, each with the
// JSON it must print and the status it must exit with.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CommandLine.h"

namespace {

struct CliCase {
    int line;
    std::string text; // the whole line, for failure messages
};

std::vector<CliCase> LoadCases() {
    std::vector<CliCase> cases;
    std::ifstream file(CLI_VECTORS);
    std::string line;
    for (int number = 1; std::getline(file, line); ++number)
        if (!line.empty()) cases.push_back({number, line});
    return cases;
}

QJsonObject Parse(const std::string &json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json;
    return document.object();
}

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const CliCase &c, std::ostream *os) {
    *os << "line " << c.line;
}

class CliVectors : public ::testing::TestWithParam<CliCase> {};

TEST_P(CliVectors, PrintsTheExpectedJsonAndStatus) {
    const QJsonObject vector = Parse(GetParam().text);
    std::vector<std::string> args{vector["kind"].toString().toStdString()};
    for (const auto &arg : vector["args"].toArray()) args.push_back(arg.toString().toStdString());
    args.push_back("--json");

    std::ostringstream out, err;
    const int status = RunCommandLine(args, out, err);
    const QJsonObject printed = Parse(out.str());
    EXPECT_EQ(printed, vector["expect"].toObject())
        << "case:    " << GetParam().text << "\nprinted: " << out.str();
    EXPECT_EQ(status, vector["exit"].toInt()) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(SharedCases, CliVectors, ::testing::ValuesIn(LoadCases()),
                         [](const auto &row) { return "line" + std::to_string(row.param.line); });

TEST(CliVectorsFile, IsNotEmpty) {
    EXPECT_GT(LoadCases().size(), 100u);
}

} // namespace
