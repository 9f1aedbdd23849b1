// The preference writer's single-threaded form (the browser's): the frame loop drives it.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/prefs/pref_store.h"
#include "engine/system/threads.h"
#include "tests/engine/prefs/prefs_support.h"
#include "tests/support/eventually.h"

namespace eng {
namespace {

using prefs_test::ErrorLog;
using prefs_test::TempDir;

int StoredInt(const std::string& path, const std::string& key) {
    for (const auto& [k, v] : PrefFile::Read(path).entries)
        if (k == key) return std::get<int>(v);
    return -1;
}

struct SingleThreaded {
    SingleThreaded() { Threads::SetSingleThreadedForTests(true); }
    ~SingleThreaded() { Threads::SetSingleThreadedForTests(false); }
};

TEST(PrefsFrameDriven, PollWritesWhatFellDueAndFlushAndTheEndWriteAtOnce) {
    SingleThreaded single;
    TempDir dir;
    const std::string path = dir.File("prefs");
    ErrorLog errors;
    {
        PrefStore store(path, errors.Sink());
        store.SetInt("InGameCurrency", 5);
        // Frames come and go; within the write interval plus some slack the value is on disk.
        testsupport::Eventually([&] { return StoredInt(path, "InGameCurrency") == 5; },
                                [&] { store.Poll(); });
        EXPECT_EQ(StoredInt(path, "InGameCurrency"), 5);

        store.SetInt("InGameCurrency", 6);
        store.Flush();  // a page going away: no waiting for the window
        EXPECT_EQ(StoredInt(path, "InGameCurrency"), 6);
        store.SetInt("GemTakeNum", 2);
    }
    EXPECT_EQ(StoredInt(path, "GemTakeNum"), 2);  // the last change is written at the end
    EXPECT_TRUE(errors.lines.empty()) << errors.All();

    // A damaged file is kept aside and what could be read is used, as with the writer thread.
    prefs_test::WriteBytes(path, "trilane-prefs 1\ni InGameCurrency 6\ni broken\n");
    PrefStore again(path, errors.Sink());
    EXPECT_EQ(again.GetInt("InGameCurrency"), 6);
    EXPECT_TRUE(errors.Has("kept aside")) << errors.All();
    again.Flush();
    EXPECT_EQ(StoredInt(path, "InGameCurrency"), 6);
}

// Not on a tick: a change that finds the last write old enough is written by the set itself;
// changes made soon after it wait for the interval to pass and then go together.
TEST(PrefsFrameDriven, AChangeAfterAQuietSpellIsWrittenAtOnceTheNextOnesWhenTheIntervalHasPassed) {
    SingleThreaded single;
    TempDir dir;
    const std::string path = dir.File("prefs");
    PrefStore store(path);
    store.SetInt("InGameCurrency", 5);
    EXPECT_EQ(StoredInt(path, "InGameCurrency"), 5) << "written as it was set, with no poll";
    store.SetInt("InGameCurrency", 6);
    store.SetInt("GemTakeNum", 1);
    testsupport::Eventually([&] { return StoredInt(path, "GemTakeNum") == 1; }, [&] { store.Poll(); });
    EXPECT_EQ(StoredInt(path, "InGameCurrency"), 6);
}

}  // namespace
}  // namespace eng
