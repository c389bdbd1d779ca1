#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "CommandLine.h"
#include "InProcess.h"
#include "Junctions.h"
#include "Shell.h"

namespace {

struct UsageCase {
    const char *name;
    std::vector<std::string> args;
    const char *reason;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const UsageCase &c, std::ostream *os) {
    *os << c.name;
}

class CliUsage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(CliUsage, IsRefusedWithTheUsageText) {
    const CliResult result = Cli(GetParam().args);
    EXPECT_EQ(result.status, UsageExitStatus);
    EXPECT_NE(result.err.find(GetParam().reason), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("usage: diodelab-cli pn"), std::string::npos);
    EXPECT_TRUE(result.out.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Errors, CliUsage,
    ::testing::Values(UsageCase{"no_command", {}, "no command"},
                      UsageCase{"unknown_command", {"mos"}, "unknown command 'mos'"},
                      UsageCase{"unknown_option", {"pn", "--areas", "1"}, "unknown option '--areas'"},
                      UsageCase{"missing_value", {"pn", "--voltage"}, "--voltage needs a value"},
                      UsageCase{"type_on_pn", {"pn", "--type", "n"}, "unknown option '--type'"},
                      UsageCase{"bad_type", {"schottky", "--type", "x"}, "--type takes n or p"},
                      UsageCase{"positional", {"pn", "0.5"}, "unexpected argument '0.5'"},
                      UsageCase{"flag_with_value", {"pn", "--json=yes"}, "--json takes no value"},
                      UsageCase{
                          "voltage_with_sweep", {"pn", "--sweep", "0:1:1", "--voltage", "1"}, "--voltage"},
                      UsageCase{"jpeg_plot",
                                {"pn", "--sweep", "0:1:1", "--plot", "cv.jpg"},
                                "--plot writes .png, .svg or .pdf files; 'cv.jpg' names none of them"},
                      UsageCase{"text_png", {"pn", "--png", "band.txt"}, "--png writes .png, .svg or .pdf"},
                      UsageCase{"no_extension", {"pn", "--png", "band"}, "'band' names none of them"},
                      UsageCase{"escape_in_option", {"pn", "--\x1b]0;x\a"}, "unknown option '--^[]0;x^G'"}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(CommandLine, ValuesAreTakenWholeWhateverTheyHold) {
    // A value that starts with "-" is a value; "--area=" is an empty text.
    EXPECT_EQ(Cli({"pn", "--voltage", "-5", "--json"}).status, 0);
    const CliResult empty = Cli({"pn", "--area=", "--json"});
    EXPECT_EQ(empty.status, 1);
    EXPECT_NE(empty.out.find("\"message\": \"'' は浮動小数点数ではありません.\""), std::string::npos)
        << empty.out;
    EXPECT_EQ(empty.err, "'' は浮動小数点数ではありません.\n");
}

TEST(CommandLine, DomainErrorsGoToStderrAndTheRunGoesOn) {
    const CliResult result = Cli({"pn", "--potential", "-0.6", "--voltage", "-1", "--json"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "sqrt: DOMAIN error\nsqrt: DOMAIN error\n不正な浮動小数点数演算命令.\n");
    EXPECT_NE(result.out.find("\"domain_errors\": 2"), std::string::npos);
}

TEST(CommandLine, TextOutputUsesTheWindowsLabels) {
    const CliResult result = Cli({"pn"});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("熱平衡状態\n  全空乏層幅: 885.089458649652 nm\n"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("  静電容量: 28.9141201777669 pF\n"), std::string::npos) << result.out;
    const CliResult notice = Cli({"schottky", "--voltage", "0.6"});
    EXPECT_EQ(notice.status, 2);
    EXPECT_NE(notice.out.find("プログラム上計算できません"), std::string::npos);
}

TEST(CommandLine, HelpGoesToStdoutWhereverItIsAsked) {
    for (const std::vector<std::string> &args :
         std::vector<std::vector<std::string>>{{"--help"},
                                               {"-h"},
                                               {"pn", "-h"},
                                               {"pn", "--voltage", "1", "--help"},
                                               {"schottky", "--bogus", "-h"},
                                               {"schottky", "--help", "--type", "x"}}) {
        const CliResult result = Cli(args);
        EXPECT_EQ(result.status, 0) << args.back();
        EXPECT_NE(result.out.find("--voltage T"), std::string::npos) << args.back();
        EXPECT_TRUE(result.err.empty()) << result.err;
    }
    EXPECT_EQ(Cli({"pn", "--help"}).out.find("--type n|p        semiconductor type"), std::string::npos);
}

TEST(CommandLine, TextOutputNamesTheJunctionAndType) {
    const CliResult p = Cli({"schottky", "--type", "p"});
    EXPECT_EQ(p.out.rfind("ショットキー接合ダイオードの解析（ｐ型半導体と金属）\n", 0), 0u) << p.out;
    EXPECT_TRUE(p.err.empty());
    // The n-type default does not read the acceptor density; it says so.
    const CliResult n = Cli({"schottky", "--acceptor", "5e15"});
    EXPECT_EQ(n.status, 0);
    EXPECT_EQ(n.out.rfind("ショットキー接合ダイオードの解析（ｎ型半導体と金属）\n", 0), 0u) << n.out;
    EXPECT_EQ(n.err, "diodelab-cli: note: this is an n-type Run, which does not read --acceptor; give --type "
                     "p to use it\n");
    EXPECT_NE(Cli({"schottky", "--type", "p", "--donor", "1"}).err.find("does not read --donor"),
              std::string::npos);
    EXPECT_TRUE(Cli({"schottky", "--type", "p", "--acceptor", "1e15"}).err.empty());
}

TEST(CommandLine, EchoedFieldTextsShowTheirControlCharacters) {
    // A field text that would retitle the terminal and turn it red.
    const std::string text = "\x1b]0;owned\a\x1b[31m1\xc2\x9b";
    const CliResult result = Cli({"pn", "--donor", text});
    EXPECT_EQ(result.status, 1);
    const std::string visible = "'^[]0;owned^G^[[31m1<U+009B>' は浮動小数点数ではありません.";
    EXPECT_EQ(result.err, visible + "\n");
    EXPECT_NE(result.out.find(visible + "\n"), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find('\x1b'), std::string::npos);
    // JSON keeps the text itself, escaped as JSON does.
    EXPECT_NE(Cli({"pn", "--donor", text, "--json"}).out.find("\\u001b]0;owned\\u0007"), std::string::npos);
}

// The defaults that --help and the manual page name are the window's own, as
// its layout table holds them.
TEST(CommandLine, HelpAndManualNameTheWindowsDefaultTexts) {
    std::ifstream manualFile(CLI_MANUAL);
    ASSERT_TRUE(manualFile.is_open());
    const std::string manual{std::istreambuf_iterator<char>(manualFile), std::istreambuf_iterator<char>()};
    for (const TJunctionKind *kind : {&PnKind(), &SchottkyKind()}) {
        const std::string help = Cli({kind->Command, "--help"}).out;
        for (const TInputOption &input : kind->Inputs) {
            SCOPED_TRACE(std::string(kind->Command) + " --" + input.Name);
            const std::string defaultText = kind->DefaultText(input.Field);
            ASSERT_FALSE(defaultText.empty());
            const std::size_t line = help.find(std::string("  --") + input.Name + " T");
            ASSERT_NE(line, std::string::npos);
            EXPECT_NE(help.substr(line, help.find('\n', line) - line).find("(default " + defaultText + ")"),
                      std::string::npos);
            const std::size_t entry = manual.find(std::string(".BI \\-\\-") + input.Name + " ");
            ASSERT_NE(entry, std::string::npos);
            const std::string paragraph = manual.substr(entry, manual.find(".TP", entry) - entry);
            EXPECT_TRUE(paragraph.find("Default " + defaultText) != std::string::npos ||
                        paragraph.find("or " + defaultText + " (") != std::string::npos)
                << paragraph;
        }
    }
}

TEST(CommandLineExecutable, RunsWithoutADisplay) {
    // The real binary, with no display variables at all.
    const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ") +
                                CLI_EXECUTABLE + " schottky --type p --json 2>/dev/null";
    FILE *pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    std::array<char, 512> buffer;
    while (const std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    const int status = pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(out.find("\"capacitance_pF\": \"91.4801821161283\""), std::string::npos) << out;
}

} // namespace

namespace {

// The top-level keys of a JSON object as the tool prints it.
std::set<std::string> TopLevelKeys(const std::string &json) {
    std::set<std::string> keys;
    int depth = 0;
    for (std::size_t i = 0; i < json.size(); ++i) {
        if (json[i] == '{') ++depth;
        if (json[i] == '}') --depth;
        if (json[i] == '"') {
            const std::size_t end = json.find('"', i + 1);
            if (depth == 1 && json.compare(end + 1, 1, ":") == 0)
                keys.insert(json.substr(i + 1, end - i - 1));
            i = end;
        }
    }
    return keys;
}

TEST(Manual, JsonSectionListsExactlyTheKeysOfEachOutcome) {
    const std::string manual = ReadWholeFile(CLI_MANUAL);
    const std::size_t begin = manual.find(".B \\-\\-json\n");
    const std::string section = manual.substr(begin, manual.find(".TP", begin) - begin);
    struct Row {
        const char *outcome;
        std::vector<std::string> args;
    } rows[] = {{"ok", {"pn", "--json"}},
                {"notice", {"pn", "--voltage", "1", "--json"}},
                {"error", {"pn", "--area", "x", "--json"}}};
    std::set<std::string> all;
    for (const Row &row : rows) {
        const std::set<std::string> keys = TopLevelKeys(Cli(row.args).out);
        EXPECT_TRUE(keys.count("outcome")) << row.outcome;
        for (const std::string &key : keys) {
            EXPECT_NE(section.find(".B " + key + "\n"), std::string::npos) << key << " of " << row.outcome;
            all.insert(key);
        }
    }
    EXPECT_EQ(all, (std::set<std::string>{"outcome", "message", "error_kind", "domain_errors", "results",
                                          "pixels"}));
    // Every key the section names in bold is one that some outcome has.
    for (std::size_t at = 0; (at = section.find("\n.B ", at)) != std::string::npos; ++at) {
        const std::string word = section.substr(at + 4, section.find('\n', at + 4) - at - 4);
        if (word == "\\-\\-json" || word == "null" || word == "notice" || word == "error") continue;
        EXPECT_TRUE(all.count(word)) << "the manual names '" << word << "'";
    }
}

} // namespace
