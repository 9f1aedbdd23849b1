/*
 * Keeps typed preferences in memory and saves them in the background. The owner thread reads and
 * writes values_ without a lock; a changed value goes through Put into pending_, or first into
 * txWritten_ while a transaction is open. The writer merges pending_ into mirror_, its own full
 * copy of the file, and replaces the file from that. Failures travel back through writerErrors_
 * and the writerNews_ flag, and reach the error sink on the owner thread. The last part turns a
 * terminating signal into a flush, either on a watcher thread or from Poll where there are no
 * threads.
 */
#include "engine/prefs/pref_store.h"

#include <fcntl.h>
#include <pthread.h>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/system/threads.h"

namespace eng {

namespace {

bool SameValue(const PrefValue& a, const PrefValue& b) {
    // Types are compared first, so storing int 1 over float 1.0 counts as a change and replaces
    // the stored type.
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        // Bitwise, so 0 and -0 differ and a NaN equals itself.
        return std::memcmp(fa, std::get_if<float>(&b), sizeof(float)) == 0;
    }
    return a == b;
}

// Who the signal handlers flush. Never destroyed: a signal can arrive while statics are torn down.
struct SignalTarget {
    // Held during the whole flush a signal starts, so a store being destroyed waits in
    // DetachSignalFlush until that flush is over.
    std::mutex mutex;
    PrefStore* store = nullptr;
    std::function<void(int)> endLoop;  // set: a signal asks the loop to end
    int pendingSignal = 0;             // the signal that asked
};

SignalTarget& TheSignalTarget() {
    static SignalTarget& target = *new SignalTarget;
    return target;
}

// Declared ahead because Poll needs it; the definition sits with the other signal code further
// down.
void PollFlushSignal();

// Clears the target only if it is still this store, so destroying an old store does not detach a
// newer one installed since.
void DetachSignalFlush(const PrefStore* store) {
    SignalTarget& target = TheSignalTarget();
    std::lock_guard lock(target.mutex);
    if (target.store == store) target.store = nullptr;
}

}  // namespace

PrefStore::PrefStore(std::string path, ErrorSink onError)
    : path_(std::move(path)), onError_(std::move(onError)), owner_(std::this_thread::get_id()) {
    values_.reserve(64);
    if (path_.empty()) return;
    // Set before Load, which turns it off again through GiveUpSaving when the file must not be
    // written.
    persistent_ = true;
    Load();
    // Started last: Load fills mirror_ and dirty_ without the lock, which is sound only while no
    // writer exists.
    if (persistent_ && Threads::Available()) writer_ = std::thread([this] { WriterLoop(); });
}

// The order matters: detach from the signals first, then let the writer finish, then report what
// it met. lock_ is a member and is released only after this body, so the last write still happens
// under the lock.
PrefStore::~PrefStore() {
    DetachSignalFlush(this);
    if (writer_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            // Set under the mutex, so the writer cannot check stop_, miss the change and then go
            // to sleep on wake_.
            stop_ = true;
        }
        wake_.notify_one();
        writer_.join();
    } else {
        // A memory-only store comes here too; WriteNowIfDue returns at once for it.
        WriteNowIfDue(true);
    }
    DeliverWriterErrors();
}

// Called only while loading, before the writer would start, so clearing persistent_ also means
// that no writer thread is made. Values already loaded stay readable, and the reason takes
// precedence in saveProblem().
void PrefStore::GiveUpSaving(std::string line, std::string reason) {
    Report(line);
    loadProblem_ = std::move(reason);
    persistent_ = false;
}

// Fills values_ for the readers and mirror_ for the writer from the same entries. Each early
// return through GiveUpSaving leaves a store that answers from memory and does not write.
void PrefStore::Load() {
    PrefFileContents file = PrefFile::Read(path_);
    if (!file.readError.empty()) {
        // Writing would replace a file we could not even look at; keep it and run from memory.
        return GiveUpSaving(
            "prefs: cannot read " + path_ + ": " + file.readError + "; changes will not be saved",
            file.readError);
    }
    switch (lock_.Take(path_)) {
        case PrefLock::State::Held:
            // What was read before the lock may be an older game's; read what it left.
            file = PrefFile::Read(path_);
            if (!file.readError.empty()) {
                return GiveUpSaving(
                    "prefs: cannot read " + path_ + ": " + file.readError + "; changes will not be saved",
                    file.readError);
            }
            break;
        case PrefLock::State::Busy:
            // The other game owns the file: show its progress, never write over it.
            for (auto& [key, value] : file.entries) {
                encodedBytes_ += PrefFile::EncodedSize(key, value);
                values_.insert_or_assign(key, std::move(value));
            }
            // A holder of 0 means the process id is unknown; the message then names only the lock
            // file.
            return GiveUpSaving("prefs: " + path_ + " is in use by another Trilane (" +
                                    (lock_.holder() ? "process " + std::to_string(lock_.holder()) + " holds "
                                                    : std::string()) +
                                    lock_.lockPath() +
                                    "); progress is kept in memory only and will not be saved",
                                kInUseReason);
        case PrefLock::State::Unavailable:
            // A folder that cannot be written: the writes will fail and say so; nothing to share.
            break;
    }
    // Reached only past the switch, so not when another game was found holding the file.
    PrefFile::RemoveStaleTemporaries(path_);
    for (auto& [key, value] : file.entries) {
        encodedBytes_ += PrefFile::EncodedSize(key, value);
        // Copied here before the next line moves the value away. The mirror needs every loaded
        // entry, because the file is replaced whole and a key absent from the mirror would vanish
        // at the first write.
        mirror_.insert_or_assign(key, value);
        values_.insert_or_assign(key, std::move(value));
    }
    if (file.problems.empty()) return;

    for (const PrefFileProblem& problem : file.problems) {
        Report("prefs: " + path_ + " line " + std::to_string(problem.line) + ": " + problem.what);
    }
    // problemCount can exceed the listed problems: with 25 counted and 20 listed, the line says 5
    // more. The test also keeps the unsigned subtraction from wrapping.
    if (file.problemCount > static_cast<int>(file.problems.size())) {
        Report("prefs: " + path_ + ": " + std::to_string(file.problemCount - file.problems.size()) +
               " more damaged lines");
    }
    std::string error;
    std::string aside = PrefFile::KeepAside(path_, &error);
    // No copy could be kept, so rewriting would destroy the only original. The recovered entries
    // remain readable in values_.
    if (aside.empty()) {
        return GiveUpSaving("prefs: " + path_ + " is damaged and " + error +
                                "; leaving it untouched, changes will not be saved",
                            "the preference file is damaged and " + error);
    }
    Report("prefs: " + path_ + " is damaged; kept aside as " + aside + ", " + std::to_string(values_.size()) +
           " entries recovered, rewriting it");
    dirty_ = true;  // the writer replaces it with what was recovered right away
}

namespace {

const char* TypeName(const PrefValue& v) {
    return std::holds_alternative<int>(v)     ? "an int"
           : std::holds_alternative<float>(v) ? "a float"
                                              : "a string";
}

// Strings are cut to 40 bytes before escaping, so the cut cannot split an escape sequence.
std::string ValueText(const PrefValue& v) {
    if (const int* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&v)) return PrefFile::FormatFloat(*f);
    return "\"" + PrefFile::EscapeValue(std::get<std::string>(v).substr(0, 40)) + "\"";
}

}  // namespace

void PrefStore::TellWrongType(std::string_view key, const PrefValue& stored, const char* wanted) const {
    if (wrongTypeTold_.find(key) != wrongTypeTold_.end()) return;
    // Recorded before the sink is called, so a sink that reads the same key does not come back
    // here. Keys are not removed again, even when the value is later replaced.
    wrongTypeTold_.emplace(key);
    if (onError_) {
        onError_("prefs: \"" + PrefFile::EscapeValue(std::string(key.substr(0, 40))) + "\" holds " +
                 TypeName(stored) + " (" + ValueText(stored) + ") where " + wanted +
                 " is read; it reads as the default, and the next write replaces it");
    }
}

// Types are not converted: a stored float 3.0 read as an int gives def. Writes of an open
// transaction are visible, since Put changes values_ at once.
int PrefStore::GetInt(std::string_view key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    TellWrongType(key, it->second, "an int");
    return def;
}

float PrefStore::GetFloat(std::string_view key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (const float* v = std::get_if<float>(&it->second)) return *v;
    TellWrongType(key, it->second, "a float");
    return def;
}

std::string PrefStore::GetString(std::string_view key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    TellWrongType(key, it->second, "a string");
    return def;
}

void PrefStore::SetInt(std::string_view key, int v) {
    Put(key, v);
}
void PrefStore::SetFloat(std::string_view key, float v) {
    Put(key, v);
}
void PrefStore::SetString(std::string_view key, const std::string& v) {
    Put(key, v);
}

template <class Fill>
void PrefStore::HandOver(Fill fill) {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        // The writer sleeps until something is pending; a change that joins others waits with them.
        wake = pending_.empty();
        // Filled under a single hold of the lock, so the writer takes everything fill adds in one
        // batch or nothing of it.
        fill(pending_);
    }
    if (wake) wake_.notify_one();
    // Called after the lock is let go, because Poll may take mutex_ itself. Without a writer
    // thread this is also where a change that is already due gets written.
    Poll();
}

// Evaluated while the caller builds its message, so the transaction is marked for dropping even
// when there is no sink to hear about it.
std::string PrefStore::RefusedInTransaction() {
    if (txDepth_ == 0) return "";
    txDropped_ = true;
    return "; none of the writes made with it are kept";
}

void PrefStore::Put(std::string_view keyView, PrefValue v) {
    const std::string* s = std::get_if<std::string>(&v);
    // Raw bytes of the key, plus those of the value if it is a string; an int or float adds
    // nothing here.
    std::size_t size = keyView.size() + (s ? s->size() : 0);
    if (size > PrefFile::kMaxRawEntry) {
        Report("prefs: not storing key \"" + PrefFile::EscapeValue(std::string(keyView.substr(0, 40))) +
               "\": " + std::to_string(size) + " bytes is over the limit of " +
               std::to_string(PrefFile::kMaxRawEntry) + RefusedInTransaction());
        return;
    }
    auto it = values_.find(keyView);
    // Unchanged values cost no disk write (and make no string of the key); some callers write
    // every frame.
    if (it != values_.end() && SameValue(it->second, v)) return;
    // A stored key is its own string; only a new one is copied.
    std::string newKey;
    if (it == values_.end()) newKey = keyView;
    // Refers to the stored key or to newKey; both outlive the hand-over at the end, which uses
    // this reference.
    const std::string& key = it != values_.end() ? it->first : newKey;
    std::size_t oldSize = it != values_.end() ? PrefFile::EncodedSize(key, it->second) : 0;
    std::size_t newSize = PrefFile::EncodedSize(key, v);
    // encodedBytes_ counts entries only, so the frame is added for the test. With 1000 bytes
    // stored, replacing a 20-byte entry by one of 35 gives 1015 plus the frame.
    if (encodedBytes_ - oldSize + newSize + PrefFile::kFrameBytes > PrefFile::kMaxFileBytes) {
        // The next start would read the file as damaged; keep what is stored instead.
        Report("prefs: not storing key \"" + PrefFile::EscapeValue(key.substr(0, 40)) +
               "\": the store would grow past its limit of " + std::to_string(PrefFile::kMaxFileBytes) +
               " bytes" + RefusedInTransaction());
        return;
    }
    encodedBytes_ = encodedBytes_ - oldSize + newSize;
    if (txDepth_ > 0) {
        std::optional<PrefValue> before;
        if (it != values_.end()) before = it->second;
        // try_emplace keeps the first record: a key going from 1 to 2 to 3 inside a transaction
        // still rolls back to 1. An empty optional means the key did not exist.
        txBefore_.try_emplace(key, std::move(before));
    }
    if (it != values_.end()) {
        it->second = v;
    } else {
        values_.emplace(key, v);
    }
    // Memory-only stores stop here, after the undo record was made, so rollback works for them as
    // well.
    if (!persistent_) return;
    if (txDepth_ > 0) {
        // Kept out of pending_ until the outermost commit, so a flush in the middle cannot write
        // half a transaction.
        txWritten_.insert_or_assign(key, std::move(v));
        return;
    }
    HandOver([&](auto& pending) { pending.insert_or_assign(key, std::move(v)); });
}

void PrefStore::BeginTransaction() {
    ++txDepth_;
}

void PrefStore::CommitTransaction() {
    EndTransaction(true);
}

void PrefStore::RollbackTransaction() {
    EndTransaction(false);
}

// Only the outermost end acts. With depth 2, an inner rollback sets txDropped_ and returns at
// depth 1; the outer commit then reaches 0, finds the flag and restores everything. An end without
// a begin is ignored.
void PrefStore::EndTransaction(bool commit) {
    if (txDepth_ == 0) return;
    if (!commit) txDropped_ = true;
    if (--txDepth_ > 0) return;
    std::unordered_map<std::string, std::optional<PrefValue>> before;
    std::unordered_map<std::string, PrefValue> written;
    // The members are emptied before anything else runs, since HandOver can reach the error sink
    // through Poll, and that may start a new transaction.
    before.swap(txBefore_);
    written.swap(txWritten_);
    bool drop = std::exchange(txDropped_, false);
    if (!drop) {
        if (!written.empty()) {
            HandOver([&](auto& pending) {
                for (auto& [key, value] : written) pending.insert_or_assign(key, std::move(value));
            });
        }
        return;
    }
    // Only values_ and its size need undoing: what was written never left txWritten_. A key that
    // grew from 20 to 35 bytes takes off 35 and adds 20; a key new in the transaction is erased.
    for (auto& [key, value] : before) {
        auto it = values_.find(key);
        if (it != values_.end()) encodedBytes_ -= PrefFile::EncodedSize(key, it->second);
        if (value) {
            encodedBytes_ += PrefFile::EncodedSize(key, *value);
            values_.insert_or_assign(key, std::move(*value));
        } else if (it != values_.end()) {
            values_.erase(it);
        }
    }
}

void PrefStore::Poll() {
    if (!writer_.joinable()) {
        WriteNowIfDue(false);
        PollFlushSignal();
    }
    // The acquire load pairs with the writer's release store and spares the mutex on frames
    // without news.
    if (writerNews_.load(std::memory_order_acquire)) DeliverWriterErrors();
}

void PrefStore::WriteNowIfDue(bool urgent) {
    if (!persistent_) return;
    std::unique_lock lock(mutex_);
    if (WriteDue(urgent)) WriteBatch(lock);
}

void PrefStore::Flush() {
    if (persistent_ && !writer_.joinable()) {
        WriteNowIfDue(true);
    } else if (persistent_) {
        std::unique_lock lock(mutex_);
        // Each call takes its own number. If this is 5 and a write that began at 4 finishes,
        // flushDone_ is 4 and the wait goes on until a later pass covers 5. A failed attempt also
        // answers the ticket, so a broken disk does not block the caller forever.
        unsigned long ticket = ++flushWanted_;
        wake_.notify_one();
        flushed_.wait(lock, [&] { return flushDone_ >= ticket; });
    }
    // Does nothing off the owner thread; the errors then wait for the owner's next Poll.
    DeliverWriterErrors();
}

// Keys holding another type are left out, so each key appears in exactly one of the three
// snapshots.
std::map<std::string, int> PrefStore::Ints() const {
    std::map<std::string, int> out;
    for (const auto& [key, value] : values_) {
        if (const int* v = std::get_if<int>(&value)) out.emplace(key, *v);
    }
    return out;
}

std::map<std::string, float> PrefStore::Floats() const {
    std::map<std::string, float> out;
    for (const auto& [key, value] : values_) {
        if (const float* v = std::get_if<float>(&value)) out.emplace(key, *v);
    }
    return out;
}

std::map<std::string, std::string> PrefStore::Strings() const {
    std::map<std::string, std::string> out;
    for (const auto& [key, value] : values_) {
        if (const std::string* v = std::get_if<std::string>(&value)) out.emplace(key, *v);
    }
    return out;
}

std::string PrefStore::DefaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base;
    // A relative XDG_DATA_HOME is invalid by its own rules and is ignored.
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        std::string h = home ? home : "";
        if (h.empty()) {
            passwd pw{};
            passwd* found = nullptr;
            char buf[4096];
            // The call returns 0 with found null when the user has no entry, hence both tests. The
            // path points into buf, so it is copied into h before buf goes away.
            if (::getpwuid_r(::getuid(), &pw, buf, sizeof buf, &found) == 0 && found && found->pw_dir) {
                h = found->pw_dir;
            }
        }
        if (h.empty()) return "";
        while (h.size() > 1 && h.back() == '/') h.pop_back();
        // A home of "/" becomes empty first, giving "/.local/share" rather than a path starting
        // with two slashes.
        base = (h == "/" ? "" : h) + "/.local/share";
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    if (base == "/") base.clear();
    return base + "/trilane/prefs";
}

std::unique_ptr<PrefStore> PrefStore::OpenDefault(ErrorSink onError) {
    std::string path = DefaultPath();
    auto store = std::make_unique<PrefStore>(path, std::move(onError));
    if (path.empty()) {
        // Reported through the store because onError was moved into it.
        store->Report("prefs: there is no home folder (HOME is not set, user " + std::to_string(::getuid()) +
                      " has no home in the user database, and XDG_DATA_HOME is not set); progress is kept in "
                      "memory only and will not be saved");
        store->loadProblem_ = kNoHomeReason;
    }
    return store;
}

std::unique_ptr<PrefStore> PrefStore::OpenReadOnly(const std::string& path, ErrorSink onError,
                                                   const std::string& line, const std::string& reason) {
    // The empty path makes the constructor skip Load, so no lock is taken, no writer starts and
    // persistent_ stays false.
    auto store = std::make_unique<PrefStore>("", std::move(onError));
    PrefFileContents file = PrefFile::Read(path);
    for (auto& [key, value] : file.entries) {
        // Counted even though nothing is written, because Put applies the size limit to
        // memory-only stores too.
        store->encodedBytes_ += PrefFile::EncodedSize(key, value);
        store->values_.insert_or_assign(key, std::move(value));
    }
    store->Report(line);
    store->loadProblem_ = reason;
    return store;
}

void PrefStore::Report(const std::string& line) {
    if (onError_) onError_(line);
}

void PrefStore::DeliverWriterErrors() {
    // The sink and writeProblem_ belong to the owner thread, but Flush may arrive here from
    // another one.
    if (std::this_thread::get_id() != owner_) return;
    std::vector<std::string> errors;
    {
        std::lock_guard lock(mutex_);
        // Taken out under the lock and reported after it is released, so the sink may call back
        // into the store.
        errors.swap(writerErrors_);
        writeProblem_ = writerFailure_;
        // Relaxed is enough: the writer sets the flag under the same mutex.
        writerNews_.store(false, std::memory_order_relaxed);
    }
    for (const std::string& e : errors) Report(e);
}

// Holds mutex_ except while waiting and while WriteBatch is on the disk. Every wake-up goes back
// to the top and checks the state afresh, so spurious wake-ups do no harm.
void PrefStore::WriterLoop() {
    std::unique_lock lock(mutex_);
    // A failed write leaves dirty_ set, so without this a stop on a full disk would retry forever
    // and the destructor would never return.
    bool finalAttemptMade = false;
    for (;;) {
        bool work = !pending_.empty() || dirty_;
        bool urgent = stop_ || flushWanted_ > flushDone_;
        if (!work || (stop_ && finalAttemptMade)) {
            // With nothing left to write, waiting flushes are answered without touching the disk.
            if (flushDone_ < flushWanted_) {
                flushDone_ = flushWanted_;
                flushed_.notify_all();
            }
            if (stop_) return;
            wake_.wait(lock);
            continue;
        }
        if (!urgent) {
            Clock::time_point due = DueAt();
            if (Clock::now() < due) {
                // Ends early when a flush or stop notifies, and the next pass then sees it as
                // urgent.
                wake_.wait_until(lock, due);
                continue;
            }
        }

        // Read before WriteBatch lets go of the lock: a flush or stop arriving during the write
        // may concern changes that are not in this batch, so it must get another pass.
        unsigned long ticket = flushWanted_;
        bool stopping = stop_;
        WriteBatch(lock);
        if (stopping) finalAttemptMade = true;
        if (ticket > flushDone_) {
            flushDone_ = ticket;
            flushed_.notify_all();
        }
    }
}

// With a last write begun at 0 ms, a change at 30 ms is due at 100 ms and one at 250 ms is due
// already. After a failure only retryAt_ counts.
PrefStore::Clock::time_point PrefStore::DueAt() const {
    // Not on a tick: a change that finds the last write old enough goes at once.
    return failing_ ? retryAt_ : lastWriteAt_ + kWriteInterval;
}

bool PrefStore::WriteDue(bool urgent) const {
    // dirty_ counts as work, so a failed write is tried again even if no new change arrives.
    if (pending_.empty() && !dirty_) return false;
    return urgent || Clock::now() >= DueAt();
}

void PrefStore::WriteBatch(std::unique_lock<std::mutex>& lock) {
    // Taken at the start, so the time a write needs counts towards the interval.
    lastWriteAt_ = Clock::now();
    // batch_ is empty between calls, so the swap also leaves pending_ empty for changes made
    // during the write.
    batch_.swap(pending_);
    lock.unlock();
    // Done without the lock, since only the writing side touches mirror_ and batch_. The merge
    // stays even if the write fails, so the retry carries these values along with newer ones.
    for (auto& [key, value] : batch_) mirror_.insert_or_assign(key, std::move(value));
    batch_.clear();
    std::string error = PrefFile::WriteAtomically(path_, PrefFile::Encode(mirror_));
    lock.lock();

    if (error.empty()) {
        // Changes that came in during the write sit in pending_, so clearing this loses nothing.
        dirty_ = false;
        failing_ = false;
        // Forgotten after a success, so the same error is reported again if it returns later.
        lastFailure_.clear();
        // News only if a failure had been announced; the owner then clears writeProblem_ at its
        // next Poll.
        if (!writerFailure_.empty()) {
            writerFailure_.clear();
            writerNews_.store(true, std::memory_order_release);
        }
    } else {
        dirty_ = true;
        failing_ = true;
        // Counted from the end of the attempt, so a slow failure is still followed by the full
        // delay.
        retryAt_ = Clock::now() + kRetryDelay;
        // A full disk fails every second; say so once per distinct failure.
        if (error != lastFailure_) {
            writerErrors_.push_back("prefs: " + error);
            writerFailure_ = PrefFile::WriteFailureReason(path_, error);
            writerNews_.store(true, std::memory_order_release);
        }
        lastFailure_ = error;
    }
}

// ---- flushing on SIGINT, SIGTERM, SIGHUP and SIGQUIT ----
//
// The handler only writes the signal number to a pipe; a watcher thread does the flush (which
// takes locks and blocks on the disk, neither allowed in a handler), then dies with the signal.

namespace {

int gSignalPipe[2] = {-1, -1};
// Never reset: the first signal starts the flush, and a second of any handled kind ends the
// process.
std::atomic<bool> gSignalSeen{false};

void OnFlushSignal(int sig) {
    // The handler can interrupt code that is about to read errno, and write may change it.
    int savedErrno = errno;
    if (gSignalSeen.exchange(true)) {
        // Already flushing and asked again: stop waiting for the disk.
        ::signal(sig, SIG_DFL);
        ::raise(sig);
    } else {
        unsigned char b = static_cast<unsigned char>(sig);
        ssize_t r = ::write(gSignalPipe[1], &b, 1);
        (void)r;
    }
    errno = savedErrno;
}

bool gWatcherThread = false;

[[noreturn]] void FlushAndDie(int sig) {
    {
        SignalTarget& target = TheSignalTarget();
        std::lock_guard lock(target.mutex);
        if (target.store) target.store->Flush();
    }
    ::signal(sig, SIG_DFL);
    // raise reaches only the calling thread, where the signal may be blocked and would merely stay
    // pending. Should raise still return, the exit status is 128 plus the signal, 143 for SIGTERM
    // (15).
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(sig);
    ::_exit(128 + sig);  // only if the signal did not end the process
}

// True when a loop was asked to end instead: the store is flushed already, and the loop ends
// the process once it has written what it owes.
bool AskLoopToEnd(int sig) {
    SignalTarget& target = TheSignalTarget();
    std::lock_guard lock(target.mutex);
    if (!target.endLoop) return false;
    if (target.store) target.store->Flush();
    target.pendingSignal = sig;
    // Emptied as it is called, so the loop is asked once. It runs with target.mutex held, so it
    // must not call the functions below that take the same mutex.
    std::exchange(target.endLoop, nullptr)(sig);
    return true;
}

void WatchFlushSignals() {
    for (;;) {
        unsigned char sig = 0;
        ssize_t n = ::read(gSignalPipe[0], &sig, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n != 1) return;
        // If the loop ends in time, the process dies during the sleep and the line after it is not
        // reached.
        if (AskLoopToEnd(sig)) {
            // A loop that never comes back (a window stuck in the driver) is ended anyway.
            std::this_thread::sleep_for(kSignalGrace);
        }
        FlushAndDie(sig);
    }
}

// The watcher's single-threaded form, once a frame: the pipe's read end never blocks.
void PollFlushSignal() {
    // With a watcher thread the pipe already has its reader; a negative descriptor means the
    // handlers were never set up.
    if (gWatcherThread || gSignalPipe[0] < 0) return;
    unsigned char sig = 0;
    // An empty pipe makes read return -1 at once. When the loop is asked to end, this returns so
    // that the loop can get to its flag; no grace period runs here.
    if (::read(gSignalPipe[0], &sig, 1) == 1 && !AskLoopToEnd(sig)) FlushAndDie(sig);
}

bool StartSignalWatcher() {
    if (::pipe(gSignalPipe) != 0) return false;
    for (int fd : gSignalPipe) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    // The handler must never block on a full pipe.
    ::fcntl(gSignalPipe[1], F_SETFL, ::fcntl(gSignalPipe[1], F_GETFL) | O_NONBLOCK);
    gWatcherThread = Threads::Available();
    if (gWatcherThread)
        std::thread(WatchFlushSignals).detach();
    else
        ::fcntl(gSignalPipe[0], F_SETFL, ::fcntl(gSignalPipe[0], F_GETFL) | O_NONBLOCK);
    // The handlers go in last, because from then on a signal writes to the pipe and relies on its
    // flags and its reader.
    struct sigaction sa {};
    sa.sa_handler = OnFlushSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    // Every signal that ends the process and can be caught: a closed terminal, Ctrl+\ too.
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) ::sigaction(sig, &sa, nullptr);
    return true;
}

}  // namespace

void SetPrefsSignalEndsLoop(std::function<void(int)> ask) {
    SignalTarget& target = TheSignalTarget();
    std::lock_guard lock(target.mutex);
    target.endLoop = std::move(ask);
}

void EndWithPendingSignal() {
    int sig = 0;
    {
        SignalTarget& target = TheSignalTarget();
        std::lock_guard lock(target.mutex);
        // Cleared so that a signal arriving after the loop has ended kills the process directly
        // instead of asking a finished loop.
        target.endLoop = nullptr;
        sig = target.pendingSignal;
    }
    // Outside the block above, because FlushAndDie takes the same mutex again. With no signal
    // pending this returns normally.
    if (sig != 0) FlushAndDie(sig);
}

void InstallPrefsSignalFlush(PrefStore* store) {
    // A static, so the pipe, watcher and handlers are set up once however often the store is
    // changed.
    static const bool started = StartSignalWatcher();
    (void)started;
    SignalTarget& target = TheSignalTarget();
    std::lock_guard lock(target.mutex);
    target.store = store;
}

}  // namespace eng
