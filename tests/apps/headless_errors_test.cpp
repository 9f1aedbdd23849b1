// A bad option or script line stops trilane before anything runs: exit 2, and a message that
// names what is wrong and where.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_support.h"

namespace {

using testsupport::RunTrilane;
using testsupport::TempDir;

using testsupport::ReadFile;

// Three separate signs that the program stopped while still checking its input: exit status 2, an
// empty dump, and no "frames of" in the error output, which is wording from the summary a
// completed run prints. The checks are EXPECTs, so a caller still goes on to compare the message
// after one of them fails.
void ExpectNothingRan(const testsupport::RunResult& r) {
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_TRUE(r.dumpText.empty());
    EXPECT_EQ(r.err.find("frames of"), std::string::npos) << "a run summary after an error: " << r.err;
}

// Each message is a fragment looked for anywhere in the error output, so "--frames: 'abc' is not"
// fixes the option and the quoted value but leaves the rest of the sentence free. Values are given
// both as a separate argument and after an equals sign, as in --frames=1.5, and both forms must be
// reported the same way.
TEST(HeadlessOptionErrors, ExitTwoNamingTheOptionAndValue) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "abc"}, "--frames: 'abc' is not"},
        {{"--frames", "-5"}, "--frames: '-5' is not"},
        {{"--frames=1.5"}, "--frames: '1.5' is not"},
        {{"--dt", "0"}, "--dt: '0' is not"},
        {{"--dt", "nan"}, "--dt: 'nan' is not"},
        {{"--seed", "-1"}, "--seed: '-1' is not"},
        {{"--screen", "1080"}, "--screen: '1080' is not"},
        {{"--screen", "0x100"}, "--screen: '0x100' is not"},
        {{"--scene", "Nowhere"}, "--scene: unknown scene 'Nowhere'"},
        {{"--pref", "NoType"}, "--pref: 'NoType' has no KEY="},
        {{"--pref", "Key=int"}, "--pref: 'Key=int' has no TYPE:"},
        {{"--pref", "Key=bool:1"}, "--pref Key: unknown type 'bool'"},
        {{"--pref", "Key=int:abc"}, "--pref Key: 'abc' is not a 32-bit whole number"},
        {{"--pref", "Key=int:3000000000"}, "--pref Key: '3000000000' is not"},
        {{"--pref", "Key=float:x"}, "--pref Key: 'x' is not a float number"},
        {{"--ad-fill", "1.5"}, "--ad-fill: '1.5' is not a probability"},
        {{"--ad-error", "-0.1"}, "--ad-error: '-0.1' is not a probability"},
        {{"--ad-latency", "soon"}, "--ad-latency: 'soon' is not"},
        {{"--ad-length", "-1"}, "--ad-length: '-1' is not"},
        {{"--frames", "10", "--dump-at", "11"}, "--dump-at 11 is after the last frame"},
        {{"--dump-at", "x"}, "--dump-at: 'x' is not"},
        {{"--autopilot=yes"}, "--autopilot takes no value"},
        {{"--input", "/nonexistent/script.txt"}, "--input: cannot read '/nonexistent/script.txt'"},
        // Never read without end: only a regular file of bounded size is a script.
        {{"--input", "/dev/zero"}, "--input: '/dev/zero' is not a regular file"},
        {{"--input", "/dev/urandom"}, "--input: '/dev/urandom' is not a regular file"},
        {{"--input", "/etc"}, "--input: '/etc' is not a regular file"},
        {{"--input",
          "/\xff"
          "bad"},
         "--input: cannot read '/\\xffbad'"},
    };
    for (const Case& c : cases) {
        // The arguments joined with spaces are the only label a row has; without the trace a
        // failure would not tell which command line it came from.
        std::string line;
        for (auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        auto r = RunTrilane(c.args);
        ExpectNothingRan(r);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST(HeadlessOptionErrors, AScriptOverTheSizeLimitIsRefusedUnread) {
    TempDir dir;
    std::string huge = dir.File("huge.txt");
    // Sparse: the size is what counts, and nothing of it is read.
    std::ofstream{huge};
    // Gives the file a size of 200 << 20 = 209715200 bytes without writing data, well over the
    // limit of 16777216 (16 << 20). truncate does not create files, so the stream above has to
    // make the empty one first.
    ASSERT_EQ(::truncate(huge.c_str(), 200 << 20), 0);
    auto r = RunTrilane({"--input", huge});
    ExpectNothingRan(r);
    EXPECT_NE(
        r.err.find("--input: '" + huge + "' is 209715200 bytes, over the limit of 16777216 for a script"),
        std::string::npos)
        << r.err;
}

TEST(HeadlessOptionErrors, AnUnknownSceneListsTheKnownOnes) {
    auto r = RunTrilane({"--scene", "Levle"});
    ExpectNothingRan(r);
    // The names are looked for with their quotes, so each must be listed whole; the misspelt
    // 'Levle' echoed back in the message cannot pass for 'Level'.
    for (const char* scene : {"'Menu'", "'Level'", "'SceneRoad'", "'SceneTrain'", "'Character Selection 2'"})
        EXPECT_NE(r.err.find(scene), std::string::npos) << scene << " missing from: " << r.err;
}

// A good run stores 7, then a second command asks for 9 but also carries a bad --dt. The valid
// --pref stands before the bad option, so this fails if options take effect on the store one by
// one as they are read, instead of after the whole line has been accepted.
TEST(HeadlessOptionErrors, ABadCommandLineLeavesTheStoredProgressAlone) {
    TempDir dir;
    std::string prefs = dir.File("prefs");
    auto first = RunTrilane({"--frames", "1", "--prefs", prefs, "--pref", "PlayAgainCoinNum=int:7"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    std::string before = ReadFile(prefs);
    // Without this the comparison at the end could pass on two empty reads and prove nothing.
    ASSERT_FALSE(before.empty());
    auto bad =
        RunTrilane({"--frames", "1", "--prefs", prefs, "--pref", "PlayAgainCoinNum=int:9", "--dt", "-1"});
    ExpectNothingRan(bad);
    // Compares the whole text of the file, so any rewrite that changes its content shows, not just
    // a changed PlayAgainCoinNum.
    EXPECT_EQ(ReadFile(prefs), before);
}

TEST(HeadlessScriptErrors, ExitTwoWithFileAndLine) {
    // The script is a std::string so that one row can hold a NUL byte; that row passes its length
    // of 8, as a plain literal would end at the NUL. Its literal is also split after \xfe, or the
    // digit 1 would be read as part of the hex escape.
    struct Case {
        std::string script;
        int line;
        std::string message;
    } cases[] = {
        {"1 jump\n", 1, "unknown verb 'jump'"},
        // Bytes that are not text are quoted as the log writes them, whole, past a NUL too.
        {std::string("\xff\xfe"
                     "1\0 tap\n",
                     8),
         1, "'\\xff\\xfe1\\x00' is not a frame number"},
        {"# set-up\n\nabc tap\n", 3, "'abc' is not a frame number"},
        {"0 tap\n", 1, "before the first frame"},
        {"2 tap\n5\n", 2, "a verb must follow the frame number"},
        {"5 key down\n", 1, "'key' takes down|up and a key"},
        {"5 key down Shift\n", 1, "unknown key 'Shift'"},
        {"5 key sideways A\n", 1, "'key' takes down or up, not 'sideways'"},
        {"5 key-tap\n", 1, "'key-tap' takes a key"},
        {"5 mouse down 10\n", 1, "'mouse' takes"},
        {"5 mouse down 10 abc\n", 1, "'abc' is not a pixel position"},
        {"5 mouse press 10 10\n", 1, "'mouse' takes down, move or up, not 'press'"},
        {"5 touch pressed 1 2\n", 1, "unknown touch phase 'pressed'"},
        {"5 swipe diagonal\n", 1, "unknown swipe direction 'diagonal'"},
        {"5 tap now\n", 1, "'tap' takes nothing"},
        {"5 focus away\n", 1, "'focus' takes lost or gained, not 'away'"},
        {"5 pad down\n", 1, "'pad' takes down|up and a button"},
        {"5 pad down Z\n", 1, "unknown pad button 'Z'"},
        {"5 pad down StickLeft\n", 1, "unknown pad button 'StickLeft'"},
        {"5 pad press A\n", 1, "'pad' takes down, up or axis, not 'press'"},
        {"5 pad axis LeftZ 1\n", 1, "unknown pad axis 'LeftZ'"},
        {"5 pad axis LeftX 1.5\n", 1, "'1.5' is not an axis value from -1 to 1"},
        {"5 pad axis LeftX\n", 1, "'pad' takes down|up and a button"},
        {"5 click\n", 1, "'click' takes a button path or @Binding"},
        {"5 slider @Volume\n", 1, "'slider' takes a slider path or @Binding and a value"},
        {"5 slider @Volume high\n", 1, "'high' is not a slider value"},
        {"5 tap\n6 tap\n", 2,
         "'tap' at frame 6 starts while the tap of line 1 still holds the pointer (frames 5-6)"},
        {"10 swipe left\n15 click @A.B\n", 2, "still holds the pointer (frames 10-15)"},
        {"20 tap\n8 swipe up\n12 tap\n", 3, "starts while the swipe of line 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        auto r = RunTrilane({"--frames", "30"}, c.script);
        ExpectNothingRan(r);
        std::string where = "input.txt:" + std::to_string(c.line) + ": ";
        auto at = r.err.find(where);
        ASSERT_NE(at, std::string::npos) << r.err;
        // The search starts at the file and line found above, so the message has to follow its own
        // location and cannot be matched by text printed earlier.
        EXPECT_NE(r.err.find(c.message, at), std::string::npos) << r.err;
    }
}

TEST(HeadlessScriptErrors, CommentsBlankLinesAndAnyLineOrderAreFine) {
    auto r = RunTrilane({"--frames", "30"},
                        "# a comment\n\n20 tap   # trailing comment\n  3 key-tap Left\n8 swipe up\n"
                        "25 click Canvas/Panel With Spaces/OK\n");
    // The lines ran in frame order: the last line, with the spaces in its path, was the last
    // played, and names nothing the menu has.
    EXPECT_EQ(r.exitCode, 3) << r.err;
    EXPECT_NE(r.err.find("input.txt:6: no object 'Canvas/Panel With Spaces/OK' at frame 25"),
              std::string::npos)
        << r.err;
}

// Each way a run can end has its own status, as --help says.
TEST(HeadlessExitStatus, ADumpThatCannotBeWrittenOrAScriptNamingNothingFailsTheRun) {
    // A dump that cannot be opened: said once, before anything runs.
    auto unwritable = RunTrilane({"--frames", "5", "--dump", "/nonexistent/dir/dump.json"});
    EXPECT_EQ(unwritable.exitCode, 1) << unwritable.err;
    // The whole error output is compared, not a part of it, which rules out a repeated message and
    // a run summary alike.
    EXPECT_EQ(unwritable.err,
              "trilane: --dump: cannot write '/nonexistent/dir/dump.json': No such file or directory\n");

    // Targets that do not exist fail the run once it has completed and dumped; ones that exist but
    // cannot be pressed now are only log lines.
    auto r = RunTrilane({"--scene", "SceneRoad", "--frames", "40"},
                        "5 click Canvas/Nope\n8 click @Nobody.Binds\n11 slider Canvas/NoSlider 3\n"
                        "14 click Canvas/PausePanel/Resume\n");
    // Status 3 is for a script that was read without error but named objects that do not exist; a
    // line that cannot be parsed gives 2 and no run.
    EXPECT_EQ(r.exitCode, 3) << r.err;
    ASSERT_TRUE(r.dump) << r.dumpError;
    EXPECT_EQ((*r.dump)["frame"].AsInt(), 40) << "the run went on to its end";
    // One missing target does not end the script: each of the three is reported with its own line
    // and frame, and the run still reaches frame 40.
    for (const char* fault : {"input.txt:1: no object 'Canvas/Nope' at frame 5",
                              "input.txt:2: no object '@Nobody.Binds' at frame 8",
                              "input.txt:3: no object 'Canvas/NoSlider' at frame 11"})
        EXPECT_NE(r.err.find(fault), std::string::npos) << fault << "\n" << r.err;
    EXPECT_EQ(r.err.find("PausePanel/Resume"), std::string::npos) << "it exists: " << r.err;
    EXPECT_TRUE(r.LogContains("click Canvas/PausePanel/Resume: the button is not active in the hierarchy"));

    // The same click on the inactive button, now alone, ends with 0, so the status 3 above came
    // from the missing names and not from this line.
    auto fine = RunTrilane({"--scene", "SceneRoad", "--frames", "20"}, "14 click Canvas/PausePanel/Resume\n");
    EXPECT_EQ(fine.exitCode, 0) << fine.err;
}

// Without --prefs nothing is read or written: the same command gives the same dump every time.
TEST(HeadlessExitStatus, WithoutPrefsARunStartsFromAFreshStoreAndWritesNothing) {
    TempDir home;
    const std::vector<std::string> args{"--scene", "SceneRoad", "--frames",
                                        "30",      "--pref",    "PlayAgainCoinNum=int:3"};
    testsupport::RunOptions options;
    // Both variables point into the empty temporary directory, so a store written to a place
    // derived from either would turn up there, where the checks at the end look.
    options.env = {"HOME=" + home.path(), "XDG_DATA_HOME=" + home.path() + "/data"};
    options.noPrefs = true;
    auto first = RunTrilane(args, "10 tap\n", options);
    // Runs with the same directories as the first, so progress left behind by that run could be
    // picked up here and make the two dumps differ.
    auto second = RunTrilane(args, "10 tap\n", options);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.dumpText, second.dumpText);
    // A --pref value still reaches the run's store in memory, and so the dump, although no file
    // holds it.
    EXPECT_EQ((*first.dump)["prefs"]["ints"]["PlayAgainCoinNum"].AsInt(), 3);
    EXPECT_FALSE(std::filesystem::exists(home.path() + "/data")) << "nothing was written";
    // Wider than the check on the data directory: nothing at all may appear under the home
    // directory, whatever its name.
    EXPECT_TRUE(std::filesystem::is_empty(home.path()));
}

}  // namespace
