// Several writes as one: a transaction reaches the file whole or not at all.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/prefs/pref_store.h"
#include "tests/engine/prefs/prefs_support.h"

namespace eng {
namespace {

using prefs_test::ErrorLog;
using prefs_test::TempDir;

// Reads the file itself, apart from the store under test, so an expectation on the result is about
// what was written and not about the store's memory. A parse problem fails the test; `problems[0]`
// is evaluated only when the list is not empty, because gtest builds the message only on failure.
std::map<std::string, PrefValue> OnDisk(const std::string& path) {
    PrefFileContents file = PrefFile::Read(path);
    EXPECT_TRUE(file.problems.empty()) << file.problems[0].what;
    return {file.entries.begin(), file.entries.end()};
}

TEST(PrefsTransaction, TheWriterNeverSeesHalfOfOne) {
    TempDir dir;
    std::string path = dir.File("prefs");
    PrefStore store(path);
    store.SetInt("InGameCurrency", 1000);
    store.Flush();
    {
        // The inner scope decides when the transaction ends: its destructor runs at the closing
        // brace, and only the flush after that may write the new values.
        PrefStore::Transaction tx(store);
        store.SetInt("InGameCurrency", 100);
        EXPECT_EQ(store.GetInt("InGameCurrency"), 100) << "reads see the writes at once";
        // A flush (the signal handler's, another thread's) in the middle writes the old state.
        store.Flush();
        EXPECT_EQ(OnDisk(path), (std::map<std::string, PrefValue>{{"InGameCurrency", 1000}}));
        store.SetInt("GliderUpgradeValue", 1);
        store.Flush();
        // Both writes are made by now, yet the file shows neither, because the transaction stays
        // open until the scope ends.
        EXPECT_EQ(OnDisk(path), (std::map<std::string, PrefValue>{{"InGameCurrency", 1000}}));
    }
    store.Flush();
    EXPECT_EQ(OnDisk(path),
              (std::map<std::string, PrefValue>{{"InGameCurrency", 100}, {"GliderUpgradeValue", 1}}));
}

TEST(PrefsTransaction, RollbackPutsBackEveryValueAndWritesNothing) {
    struct Case {
        const char* name;
        bool persistent;
        bool nested;  // the rollback is in an inner transaction: the whole outer one goes
    };
    for (const Case& c : {Case{"on disk", true, false}, Case{"memory only", false, false},
                          Case{"inner rollback", true, true}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::string path = c.persistent ? dir.File("prefs") : "";
        PrefStore store(path);
        store.SetInt("InGameCurrency", 1000);
        store.SetString("MapName", "SceneRoad");
        store.Flush();
        {
            PrefStore::Transaction outer(store);
            store.SetInt("InGameCurrency", 1);
            store.SetInt("InGameCurrency", 2);  // the first value before is what comes back
            store.SetString("MapName", "SceneTrain");
            if (c.nested) {
                PrefStore::Transaction inner(store);
                store.SetInt("Fresh", 5);
                // The outer transaction then ends without a rollback call of its own, and the
                // checks below still expect the starting values.
                inner.Rollback();
                EXPECT_EQ(store.GetInt("Fresh", -1), 5) << "the inner rollback waits for the outer end";
            } else {
                store.SetInt("Fresh", 5);
                outer.Rollback();
            }
        }
        EXPECT_EQ(store.GetInt("InGameCurrency"), 1000);
        EXPECT_EQ(store.GetString("MapName"), "SceneRoad");
        EXPECT_EQ(store.GetInt("Fresh", -1), -1) << "a key the transaction created is gone again";
        // The whole map is compared, so a leftover entry under any int key shows up. `MapName`
        // holds a string and is not listed.
        EXPECT_EQ(store.Ints(), (std::map<std::string, int>{{"InGameCurrency", 1000}}));
        if (c.persistent) {
            store.Flush();
            EXPECT_EQ(OnDisk(path), (std::map<std::string, PrefValue>{
                                        {"InGameCurrency", 1000}, {"MapName", std::string("SceneRoad")}}));
        }
        // The store goes on normally afterwards.
        store.SetInt("InGameCurrency", 7);
        EXPECT_EQ(store.GetInt("InGameCurrency"), 7);
    }
}

TEST(PrefsTransaction, AWriteTheStoreRefusesDropsTheWholeTransaction) {
    TempDir dir;
    std::string path = dir.File("prefs");
    // Declared before the store so that it is destroyed after it: the sink keeps a pointer to this
    // log.
    ErrorLog log;
    PrefStore store(path, log.Sink());
    // Written before the transaction and not flushed by the test. Dropping the transaction must
    // leave this value alone, so 1000 is what reads back and what reaches the file.
    store.SetInt("InGameCurrency", 1000);
    {
        PrefStore::Transaction tx(store);
        store.SetInt("InGameCurrency", 500);
        // The value alone is one byte over the limit, so the entry is too long whatever the key
        // adds. The 500 written before it is dropped along with it.
        store.SetString("huge", std::string(PrefFile::kMaxRawEntry + 1, 'x'));
    }
    EXPECT_TRUE(log.Has("none of the writes made with it are kept")) << log.All();
    EXPECT_EQ(store.GetInt("InGameCurrency"), 1000);
    store.Flush();
    EXPECT_EQ(OnDisk(path), (std::map<std::string, PrefValue>{{"InGameCurrency", 1000}}));
}

// A shop that buys forever: each purchase takes 10 coins and gives one level, in one
// transaction, so coins + 10 * level stays 1,000,000 in every file that ever reaches the disk.
[[noreturn]] void BuyUntilKilled(const std::string& path, int readyFd) {
    PrefStore store(path);
    InstallPrefsSignalFlush(&store);
    store.SetInt("Touched", store.GetInt("Touched") + 1);
    store.Flush();
    char ready = 1;
    if (::write(readyFd, &ready, 1) != 1) ::_exit(3);
    ::close(readyFd);
    for (;;) {
        PrefStore::Transaction tx(store);
        // After the third purchase coins are 999,970 and the level is 3. A file caught between the
        // two writes would hold 999,970 with level 2, a sum of 999,990.
        store.SetInt("InGameCurrency", store.GetInt("InGameCurrency") - 10);
        // Other work between the two writes, as a purchase has (sounds, interface).
        for (int i = 0; i < 50; ++i) store.SetInt("Busy", store.GetInt("Busy") + 1);
        store.SetInt("Level", store.GetInt("Level") + 1);
    }
}

TEST(PrefsTransaction, KillsDuringPurchasesNeverTearThem) {
    TempDir dir;
    std::string path = dir.File("prefs");
    constexpr int kTotal = 1000000;
    {
        // Scoped so that the store is gone before the first fork, as `ForkChild` requires. Nothing
        // calls `Flush` here: the children rely on the destructor having written the seed.
        PrefStore seed(path);
        seed.SetInt("InGameCurrency", kTotal);
        seed.SetInt("Level", 0);
    }
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> delayUs(0, 150000);
    int lastLevel = 0;
    for (int iteration = 0; iteration < 40; ++iteration) {
        // SIGKILL cannot be caught, so the file stays as the last save left it. SIGTERM can, and
        // goes through the flush the child installed, possibly in the middle of a purchase.
        int sig = iteration % 2 == 0 ? SIGKILL : SIGTERM;
        SCOPED_TRACE("iteration " + std::to_string(iteration) + ", " + ::strsignal(sig));
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = prefs_test::ForkChild([&] {
            ::close(pipeFds[0]);
            BuyUntilKilled(path, pipeFds[1]);
        });
        ASSERT_GT(child, 0);
        ::close(pipeFds[1]);
        // Wait until the child has its store open and has written once, then kill it at a
        // random moment of its buying.
        char ready = 0;
        // The parent has closed its own write end, so a child that dies early makes this read
        // return 0 instead of blocking forever.
        ASSERT_EQ(::read(pipeFds[0], &ready, 1), 1) << "the child never started buying";
        ::close(pipeFds[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(child, sig);
        int status = prefs_test::WaitForChild(child, std::chrono::seconds(30));
        // An ordinary exit fails here, so the SIGTERM handling must still let the signal end the
        // process.
        ASSERT_TRUE(WIFSIGNALED(status)) << status;

        std::map<std::string, PrefValue> values = OnDisk(path);
        int coins = std::get<int>(values.at("InGameCurrency"));
        int level = std::get<int>(values.at("Level"));
        ASSERT_EQ(coins + 10 * level, kTotal) << "coins " << coins << ", level " << level;
        // Each child carries on from the file the previous one left. An equal level is fine, since
        // a kill may come before a new purchase is saved; a lower one would mean saved progress
        // was lost.
        EXPECT_GE(level, lastLevel);
        lastLevel = level;
    }
    // The sum also holds for the untouched seed, so without this check the loop could pass with
    // nothing bought.
    EXPECT_GT(lastLevel, 0) << "no purchase ever reached the disk";
}

}  // namespace
}  // namespace eng
