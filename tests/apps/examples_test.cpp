// Every input script in examples/ is replayed through the headless runner, with the options of its
// "# run:" line, and must end as its "# expect:" lines say. The examples stay working because of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_support.h"

namespace {

using testsupport::Json;

struct Example {
    std::string name;  // file name without ".txt"
    std::string path;
};
void PrintTo(const Example& e, std::ostream* os) {
    *os << e.path;
}

std::vector<Example> AllExamples() {
    std::vector<Example> found;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(TRILANE_SOURCE_DIR) + "/examples"))
        if (entry.path().extension() == ".txt")
            found.push_back({entry.path().stem().string(), entry.path().string()});
    std::sort(found.begin(), found.end(), [](const Example& a, const Example& b) { return a.name < b.name; });
    return found;
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// A dotted path into the dump: "run.side", "prefs.ints.PlayAgainCoinNum".
const Json& At(const Json& dump, const std::string& path) {
    const Json* at = &dump;
    std::istringstream in(path);
    for (std::string key; std::getline(in, key, '.');) at = &(*at)[key];
    return *at;
}

std::string Show(const Json& v) {
    if (v.IsString()) return "\"" + v.AsString() + "\"";
    if (v.IsBool()) return v.AsBool() ? "true" : "false";
    if (v.IsNumber()) return std::to_string(v.AsNumber());
    return v.IsNull() ? "missing" : "not a single value";
}

// One "# expect:" line against the dump; empty when it holds, else what was found instead.
//   sound NAME          a sound of that name started during the run
//   log TEXT            a log line holds TEXT
//   PATH = VALUE        the value at PATH is VALUE (a string, a number, true or false)
//   PATH > N, PATH < N  the number at PATH is above / below N
std::string Mismatch(const Json& dump, const std::string& expect) {
    std::vector<std::string> w = Words(expect);
    if (w.size() >= 2 && (w[0] == "sound" || w[0] == "log")) {
        std::string wanted = expect.substr(expect.find(w[1]));
        const bool sound = w[0] == "sound";
        for (const Json& item : dump[sound ? "sounds" : "log"].items()) {
            const std::string& text = item[sound ? "name" : "text"].AsString();
            if (sound ? text == wanted : text.find(wanted) != std::string::npos) return "";
        }
        return sound ? "no sound " + wanted + " started" : "no log line holds " + wanted;
    }
    if (w.size() < 3 || (w[1] != "=" && w[1] != ">" && w[1] != "<"))
        return "cannot read this expectation (sound NAME, log TEXT, PATH = VALUE, PATH > N, PATH < N)";
    const Json& v = At(dump, w[0]);
    std::string wanted = expect.substr(expect.find(w[1], w[0].size()) + 1);
    wanted.erase(0, wanted.find_first_not_of(' '));
    bool holds = false;
    if (w[1] == "=") {
        if (v.IsString())
            holds = v.AsString() == wanted;
        else if (v.IsBool())
            holds = (wanted == "true") == v.AsBool() && (wanted == "true" || wanted == "false");
        else if (v.IsNumber())
            holds = v.AsNumber() == std::strtod(wanted.c_str(), nullptr);
    } else if (v.IsNumber()) {
        double n = std::strtod(wanted.c_str(), nullptr);
        holds = w[1] == ">" ? v.AsNumber() > n : v.AsNumber() < n;
    }
    return holds ? "" : w[0] + " is " + Show(v);
}

class ExamplesTest : public ::testing::TestWithParam<Example> {};

TEST_P(ExamplesTest, ReplaysAsItsCommentsSay) {
    const Example& e = GetParam();
    std::ifstream in(e.path);
    ASSERT_TRUE(in) << "cannot read " << e.path;
    std::vector<std::string> args;
    std::vector<std::pair<int, std::string>> expects;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.rfind("# run:", 0) == 0) args = Words(line.substr(6));
        if (line.rfind("# expect:", 0) == 0)
            expects.emplace_back(number, line.substr(line.find_first_not_of(' ', 9)));
    }
    ASSERT_FALSE(args.empty()) << e.path << ": no \"# run:\" line";
    ASSERT_FALSE(expects.empty()) << e.path << ": no \"# expect:\" line";
    args.insert(args.end(), {"--input", e.path});

    testsupport::RunResult r = testsupport::RunTrilane(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(r.dump) << r.dumpError;
    for (const auto& [line, expect] : expects) {
        std::string why = Mismatch(*r.dump, expect);
        EXPECT_EQ(why, "") << e.path << ":" << line << ": expected " << expect;
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, ExamplesTest, ::testing::ValuesIn(AllExamples()),
                         [](const auto& test) { return test.param.name; });

}  // namespace
