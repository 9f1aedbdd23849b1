#pragma once
// The preference store: int, float and string values by key, answered from memory and kept on
// disk by a background writer. A change is written as soon as it arrives when the last write
// started kWriteInterval or longer ago, else as soon as that much time has passed: it waits at
// most the interval and one write (a file write and an fsync) before it is on disk, without the
// game asking. The file is always replaced whole, so a crash leaves the old or the new file.
//
// Threads: one thread owns the store (the game's main thread) and calls the getters, setters,
// snapshots and Poll. Flush may be called from any thread. The error sink is only ever called on
// the owner thread: during construction, or from Poll, a setter, Flush or the destructor. The
// engine polls once a frame, so a failed write reaches the log within a frame of the failure.
//
// One game per file: the store holds a lock beside its file while it is open. A second store on
// the same file (another Trilane) says so, answers from the values it read, and never writes.
//
// Where there are no threads (eng::Threads) the writer has no thread either: Poll also writes
// what has fallen due, and Flush and the destructor write at once.
//
// Transactions: writes made between BeginTransaction and CommitTransaction (or while a
// Transaction is alive) are read back at once but handed to the writer only at the commit, all
// together, so the file holds all of them or none: a kill or a flush in between writes what was
// there before. A rollback puts every value back as it was at the begin.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/prefs/pref_file.h"
#include "engine/prefs/pref_lock.h"

namespace eng {

class PrefStore {
public:
    using ErrorSink = std::function<void(const std::string&)>;

    // Writes start at most this often; changes made meanwhile go to disk together.
    static constexpr std::chrono::milliseconds kWriteInterval{100};
    // After a failed write, the next attempt waits this long (unless someone flushes).
    static constexpr std::chrono::milliseconds kRetryDelay{1000};

    // path empty = memory only (tests). Loads the file if present.
    explicit PrefStore(std::string path, ErrorSink onError = {});
    ~PrefStore();  // flushes
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // Keys are looked up as they are passed (a literal, a game key constant): a read builds no
    // string. A key is copied only when it is first stored.
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    std::string GetString(std::string_view key, const std::string& def = "") const;
    void SetInt(std::string_view key, int v);
    void SetFloat(std::string_view key, float v);
    void SetString(std::string_view key, const std::string& v);

    // Owner thread. Transactions nest: the outermost commit hands everything over; a rollback
    // anywhere inside drops the whole of the outermost one when it ends.
    void BeginTransaction();
    void CommitTransaction();
    void RollbackTransaction();
    bool inTransaction() const { return txDepth_ > 0; }

    // Commits at the end of its scope unless rolled back.
    class Transaction {
    public:
        explicit Transaction(PrefStore& store) : store_(&store) { store_->BeginTransaction(); }
        ~Transaction() {
            if (store_) store_->CommitTransaction();
        }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit() {
            if (store_) std::exchange(store_, nullptr)->CommitTransaction();
        }
        void Rollback() {
            if (store_) std::exchange(store_, nullptr)->RollbackTransaction();
        }

    private:
        PrefStore* store_;
    };

    void Flush();  // blocks until what was written is on disk (or the attempt failed)
    // Owner thread, once a frame: hands what the writer found to the error sink and updates
    // saveProblem(). Costs one atomic load when there is nothing new. Without threads it is also
    // the writer's turn (and the signal watcher's).
    void Poll();
    // Why progress is not reaching the disk right now, in words for the player ("" while it
    // is): the file could not be used at start-up, or the last write failed and no write has
    // succeeded since.
    const std::string& saveProblem() const { return loadProblem_.empty() ? writeProblem_ : loadProblem_; }

    // sorted snapshots for the headless runner's JSON dump
    std::map<std::string, int> Ints() const;
    std::map<std::string, float> Floats() const;
    std::map<std::string, std::string> Strings() const;

    const std::string& path() const { return path_; }
    bool persistent() const { return persistent_; }  // false: memory only (no path, or unusable)

    // $XDG_DATA_HOME/trilane/prefs else ~/.local/share/trilane/prefs ("" if there is no home)
    static std::string DefaultPath();
    // The player's own store, at DefaultPath(). Where there is no home to put it in (HOME unset
    // and no home in the user database, no XDG_DATA_HOME), a memory-only store that says so as
    // any unwritable store does: an error line, and kNoHomeReason on the screen.
    static std::unique_ptr<PrefStore> OpenDefault(ErrorSink onError);
    // A memory-only store that starts from what the file at path holds and never writes it: for
    // a game that knows another owns the file (the browser's second tab). Says line, and shows
    // reason on the screen.
    static std::unique_ptr<PrefStore> OpenReadOnly(const std::string& path, ErrorSink onError,
                                                   const std::string& line, const std::string& reason);
    static constexpr const char* kNoHomeReason = "there is no home folder to keep it in";
    // What a memory-only store tells the player instead ("" for the plain memory-only store):
    // for the window started where no store can be found.
    void SetNotSavedReason(std::string reason) { loadProblem_ = std::move(reason); }

    // saveProblem() while another game holds the file.
    static constexpr const char* kInUseReason = "another Trilane is using it";

private:
    using Clock = std::chrono::steady_clock;
    // Heterogeneous lookup: find() takes a string_view without making a string of it.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    template <class T>
    using KeyMap = std::unordered_map<std::string, T, KeyHash, std::equal_to<>>;

    void Load();
    void Put(std::string_view key, PrefValue v);
    template <class Fill>
    void HandOver(Fill fill);  // fill(pending_) under the writer's lock, then wake it
    void EndTransaction(bool commit);
    std::string RefusedInTransaction();  // drops the open transaction; the words that say so
    void GiveUpSaving(std::string line, std::string reason);
    void Report(const std::string& line);
    // A read of a key stored with another type: said once per key.
    void TellWrongType(std::string_view key, const PrefValue& stored, const char* wanted) const;
    void DeliverWriterErrors();
    void WriterLoop();
    // Writes pending_ (and a dirty mirror) to disk; called with the lock held, dropped meanwhile.
    void WriteBatch(std::unique_lock<std::mutex>& lock);
    Clock::time_point DueAt() const;   // under mutex_: when what is pending should be written
    bool WriteDue(bool urgent) const;  // under mutex_
    void WriteNowIfDue(bool urgent);   // the writer's single-threaded form

    const std::string path_;
    const ErrorSink onError_;
    const std::thread::id owner_;
    bool persistent_ = false;
    PrefLock lock_;

    // Owner thread only: the values every read answers from, and the size of their file.
    KeyMap<PrefValue> values_;
    std::size_t encodedBytes_ = 0;
    std::string loadProblem_;  // set once, at start-up
    mutable std::unordered_set<std::string, KeyHash, std::equal_to<>> wrongTypeTold_;
    std::string writeProblem_;  // the writer's current failure as last polled

    // Owner thread only: the open transaction (depth, the values before its first write of
    // each key, what it wrote, whether it must be dropped).
    int txDepth_ = 0;
    std::unordered_map<std::string, std::optional<PrefValue>> txBefore_;
    std::unordered_map<std::string, PrefValue> txWritten_;
    bool txDropped_ = false;

    // Shared with the writer, under mutex_.
    std::mutex mutex_;
    std::condition_variable wake_;     // writer waits here
    std::condition_variable flushed_;  // Flush waits here
    std::unordered_map<std::string, PrefValue> pending_;
    Clock::time_point lastWriteAt_;  // when the last write began (the epoch before the first)
    bool dirty_ = false;             // the file is behind mirror_ (a failed write, or a damaged file loaded)
    bool failing_ = false;           // the last write failed: wait kRetryDelay before trying again
    Clock::time_point retryAt_;
    bool stop_ = false;
    unsigned long flushWanted_ = 0;
    unsigned long flushDone_ = 0;
    std::vector<std::string> writerErrors_;
    std::string writerFailure_;            // reason of the current failure, "" after a success
    std::atomic<bool> writerNews_{false};  // errors or writerFailure_ changed since the last Poll

    // Writer thread only (and the constructor before it starts): what the file should hold.
    std::map<std::string, PrefValue> mirror_;
    std::unordered_map<std::string, PrefValue> batch_;
    std::string lastFailure_;

    std::thread writer_;
};

// SIGINT, SIGTERM, SIGHUP, SIGQUIT: flush, then die with the signal. A second signal while flushing dies at
// once. Passing nullptr keeps the handlers but flushes nothing; a store being destroyed detaches itself.
// Without threads the store's Poll does the watcher's work.
void InstallPrefsSignalFlush(PrefStore*);

// For a loop that owes something at its end (the window's dump): from now on such a signal
// flushes the store, then calls ask(signal) (on the watcher thread, once: it must only set a
// flag the loop reads) instead of ending the process. The loop ends, writes what it owes and
// calls EndWithPendingSignal. A loop that has not ended within kSignalGrace is ended as before,
// and so is the process at a second signal. Passing nullptr gives the plain behaviour back.
void SetPrefsSignalEndsLoop(std::function<void(int)> ask);
// Generous: a loaded machine can take seconds to finish a frame, close the window and write a dump.
inline constexpr std::chrono::seconds kSignalGrace{20};
// After the loop: when a signal asked it to end, flushes the store and dies of that signal.
void EndWithPendingSignal();

}  // namespace eng
