// A replay's header says where its run began, and reads back to exactly that: every number to the
// bit, the store's values of every type, the daily run's date; the run's end is its trailer.
#include "game/replay/replay_header.h"

#include <gtest/gtest.h>

namespace {

// The header lines, one input line and the trailer are joined into a complete replay, then parsed
// into a fresh header. Every comparison is exact, so a number that loses its last bit on the way
// through text fails.
TEST(ReplayHeader, ReadsBackWhatItWrote) {
    game::ReplayHeader h;
    h.version = "1.2.3";
    h.scene = "SceneTrain";
    // The largest unsigned 64-bit value, 2^64 - 1. It fits neither a signed 64-bit integer nor a
    // double exactly, so a parse through either would change it.
    h.seed = 18446744073709551615ull;
    h.daily = true;
    h.date = "2027-01-01";
    h.screenWidth = 1280;
    h.screenHeight = 720;
    // None of these has a short decimal form. 0.1 + 0.2, for one, differs from 0.3 only in its
    // last bits, so printing with too few digits would read back as another double.
    h.clock = {
        12.345678901234567,
        0.1 + 0.2,
        1.0 / 3,
    };
    h.ignorePressesUntil = 12.595678901234567;
    h.adFill = 0.25;
    h.adSeed = 99;
    h.online = false;
    h.processScore = 41;
    h.stopWatch = true;
    // One int, one float and one string, so each value has to come back with its type as well. The
    // string holds spaces, a backslash and a '#', which a plain line-and-space format could
    // misread.
    h.store = {{"HighScore", 400}, {"music", -7.25f}, {"MapName", std::string("Scene Train \\ #1")}};
    const std::string text = h.Lines() + "10 tap\n" + game::ReplayHeader::Trailer(3600, 412);
    ASSERT_TRUE(game::ReplayHeader::IsReplay(text));

    game::ReplayHeader back;
    // Parse returns its error text, and an empty string means success.
    ASSERT_EQ(game::ReplayHeader::Parse(text, "run.replay", back), "");
    EXPECT_EQ(back.version, h.version);
    EXPECT_EQ(back.scene, h.scene);
    EXPECT_EQ(back.seed, h.seed);
    EXPECT_TRUE(back.daily);
    EXPECT_EQ(back.date, h.date);
    EXPECT_EQ(back.screenWidth, 1280);
    EXPECT_EQ(back.clock.elapsed, h.clock.elapsed);
    EXPECT_EQ(back.clock.time, h.clock.time);
    EXPECT_EQ(back.clock.fixedAccumulator, h.clock.fixedAccumulator);
    EXPECT_EQ(back.ignorePressesUntil, h.ignorePressesUntil);
    EXPECT_EQ(back.adFill, 0.25);
    EXPECT_EQ(back.adSeed, 99u);
    EXPECT_FALSE(back.online);
    EXPECT_EQ(back.processScore, 41);
    EXPECT_TRUE(back.stopWatch);
    EXPECT_EQ(back.store, h.store);
    EXPECT_EQ(back.frames, 3600);
    EXPECT_EQ(back.score, 412);
}

TEST(ReplayHeader, ARunKilledBeforeItsEndHasNoTrailer) {
    game::ReplayHeader h;
    h.scene = "SceneRoad";
    game::ReplayHeader back;
    // A missing trailer is no parse error. Frames and score then read -1, which can't be mistaken
    // for a finished run that scored 0.
    ASSERT_EQ(game::ReplayHeader::Parse(h.Lines() + "10 tap\n", "r", back), "");
    EXPECT_EQ(back.frames, -1);
    EXPECT_EQ(back.score, -1);
}

}  // namespace
