// One game per store: a second store on a file another holds runs from memory, says so, and
// never writes over the first one's progress.
#include "engine/prefs/pref_lock.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/pref_store.h"
#include "tests/engine/prefs/prefs_support.h"

namespace eng {
namespace {

using prefs_test::ErrorLog;
using prefs_test::TempDir;

// The seed store is closed before the first one opens, so the file has a value in it and its lock
// is free. The first then stays open throughout, which is what makes the second one the latecomer.
TEST(PrefsLock, ASecondStoreOnTheSameFileRunsFromMemoryAndNeverWrites) {
    TempDir dir;
    std::string path = dir.File("prefs");
    {
        PrefStore seed(path);
        seed.SetInt("HeadStartNum", 4);
    }
    PrefStore first(path);
    ErrorLog errors;
    {
        PrefStore second(path, errors.Sink());
        EXPECT_FALSE(second.persistent());
        EXPECT_EQ(second.saveProblem(), PrefStore::kInUseReason);
        EXPECT_EQ(second.GetInt("HeadStartNum"), 4) << "the second shows the progress it found";
        ASSERT_EQ(errors.lines.size(), 1u) << errors.All();
        EXPECT_TRUE(errors.Has("in use by another Trilane")) << errors.All();
        second.SetInt("HeadStartNum", 0);
        second.SetInt("ScoreBoosterNum", 46);
        // Flushing a store that runs from memory must not touch the file either; this is the
        // moment when its 0 and 46 would overwrite the holder's values.
        second.Flush();
    }
    first.SetInt("TotalGems", 3);
    first.Flush();
    PrefFileContents file = PrefFile::Read(path);
    // HeadStartNum is still 4 and ScoreBoosterNum is absent, so nothing from the second store got
    // through, not even by way of the first store's later write.
    EXPECT_EQ(file.entries, (std::map<std::string, PrefValue>{{"HeadStartNum", 4}, {"TotalGems", 3}}));
    EXPECT_EQ(first.saveProblem(), "");
}

// A child process holds the store while the parent looks on. The pipe `ready` carries one byte
// saying whether the child got the store, and `done` keeps the child blocked until the parent
// writes to it or kills it. The killed round comes last, so the final listing covers a lock whose
// owner never cleaned up.
TEST(PrefsLock, TheLockIsFreeOnceTheHolderEndsHoweverItEnds) {
    TempDir dir;
    std::string path = dir.File("prefs");
    for (bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "closed");
        int ready[2];
        int done[2];
        ASSERT_EQ(::pipe(ready), 0);
        ASSERT_EQ(::pipe(done), 0);
        pid_t child = prefs_test::ForkChild([&] {
            PrefStore store(path);
            store.SetInt("Owner", static_cast<int>(::getpid()));
            store.Flush();
            char b = store.persistent() ? 1 : 0;
            if (::write(ready[1], &b, 1) != 1) ::_exit(3);
            // Holds the store until told to go (or killed).
            if (::read(done[0], &b, 1) < 0) ::_exit(4);
        });
        ASSERT_GT(child, 0);
        char b = 0;
        ASSERT_EQ(::read(ready[0], &b, 1), 1);
        ASSERT_EQ(b, 1) << "the child did not get the store";
        {
            ErrorLog errors;
            PrefStore meanwhile(path, errors.Sink());
            // The child is still blocked on its read here, so the store must be refused; this
            // store is gone again before the child ends.
            EXPECT_FALSE(meanwhile.persistent()) << "the child holds it";
        }
        if (killed) {
            ::kill(child, SIGKILL);
        } else {
            ASSERT_EQ(::write(done[1], &b, 1), 1);
        }
        // The child must have ended before the next store opens, or the lock could still be held.
        prefs_test::WaitForChild(child, std::chrono::seconds(30));
        for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
        ErrorLog errors;
        PrefStore after(path, errors.Sink());
        EXPECT_TRUE(after.persistent()) << errors.All();
        // Owner is the child's process id, which differs between the two children, so a value left
        // by the previous round would not pass.
        EXPECT_EQ(after.GetInt("Owner"), static_cast<int>(child));
    }
    // The last owner took the lock a killed one left behind, and removed it as it closed.
    EXPECT_EQ(dir.List(), std::vector<std::string>{"prefs"});
}

// The link's target does not exist yet and is relative to the link's own folder. The lock must be
// named after the target: with "link.lock", a store opened on the real path would not notice the
// first one, and both would write the same file.
TEST(PrefsLock, ALinkedStoreIsLockedBesideTheFileItLeadsTo) {
    TempDir dir;
    std::string real = dir.File("real");
    std::string link = dir.File("link");
    ASSERT_EQ(::symlink("real", link.c_str()), 0);
    PrefStore first(link);
    EXPECT_TRUE(first.persistent());
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"link", "real.lock"}));
    PrefStore second(real);
    EXPECT_EQ(second.saveProblem(), PrefStore::kInUseReason);
}

// The two texts handed to OpenReadOnly serve different ends: the first is logged as it stands, the
// second is what saveProblem returns. The set and flush that follow must leave the file byte for
// byte as it was, with no lock file beside it.
TEST(PrefsLock, AReadOnlyStoreShowsTheFileAndNeverWritesIt) {
    TempDir dir;
    std::string path = dir.File("prefs");
    {
        PrefStore owner(path);
        owner.SetInt("InGameCurrency", 250);
    }
    const std::string before = prefs_test::ReadBytes(path);
    ErrorLog errors;
    {
        auto store = PrefStore::OpenReadOnly(path, errors.Sink(), "prefs: open elsewhere", "open elsewhere");
        EXPECT_FALSE(store->persistent());
        EXPECT_EQ(store->GetInt("InGameCurrency"), 250);
        EXPECT_EQ(store->saveProblem(), "open elsewhere");
        store->SetInt("InGameCurrency", 1);
        store->Flush();
    }
    EXPECT_EQ(errors.lines, std::vector<std::string>{"prefs: open elsewhere"});
    EXPECT_EQ(prefs_test::ReadBytes(path), before);
    EXPECT_EQ(dir.List(), std::vector<std::string>{"prefs"});
}

}  // namespace
}  // namespace eng
