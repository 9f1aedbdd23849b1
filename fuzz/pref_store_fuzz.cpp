// The preference store itself against a model of it: any sequence of sets (of every type, of
// values up to past the store's limits), transactions begun, committed and rolled back, flushes and
// re-opens. After every step each key reads as the model says; after a flush or a re-open the
// file holds exactly what was committed, reads back without a problem, and never passes the size
// limit; every message is UTF-8.
//
// The input is a list of steps: one byte says which, the bytes after it what (a key, a value,
// a length). Long values are made by repeating a byte, so the limits are in reach of short inputs
// too; make fuzz also lets inputs grow past a megabyte (-max_len) for long raw keys and values.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/pref_file.h"
#include "engine/prefs/pref_store.h"
#include "engine/system/threads.h"
#include "engine/text/utf8.h"
#include "fuzz/fuzz_check.h"

namespace {

using eng::PrefFile;
using eng::PrefValue;
using Values = std::map<std::string, PrefValue>;

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint32_t Number(int bytes) {
        std::uint32_t v = 0;
        for (int i = 0; i < bytes; ++i) v = v << 8 | Byte();
        return v;
    }
    // A length-prefixed run of raw bytes (two bytes of length, up to what is left).
    std::string Raw() {
        std::size_t n = Number(2);
        if (n > size_ - at_) n = size_ - at_;
        std::string s(reinterpret_cast<const char*>(data_ + at_), n);
        at_ += n;
        return s;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// A few keys most of the time, so steps meet each other; now and then one from the input.
std::string Key(Input& in) {
    static const char* const kKeys[] = {"InGameCurrency", "TotalGems", "music", "MapName", "a", "k\\ \x01"};
    std::uint8_t pick = in.Byte();
    if (pick < 200) return kKeys[pick % 6];
    if (pick < 250) return in.Raw();
    // Long keys, up to past the limit of an entry.
    return std::string(static_cast<std::size_t>(in.Number(3)) % (PrefFile::kMaxRawEntry + 4096), 'K');
}

bool Same(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a))
        return std::memcmp(f, std::get_if<float>(&b), sizeof(float)) == 0;
    return a == b;
}

bool SameValues(const Values& a, const Values& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (i->first != j->first || !Same(i->second, j->second)) return false;
    return true;
}

// What the store promises, kept the simple way.
struct Model {
    Values current;    // what reads answer
    Values committed;  // what the file holds once flushed
    int depth = 0;
    bool dropped = false;
    std::map<std::string, std::optional<PrefValue>> before;
    Values written;

    std::size_t bytes = 0;  // the file size of `current`, as the store counts it

    void Put(const std::string& key, const PrefValue& v) {
        auto it = current.find(key);
        if (it != current.end()) bytes -= PrefFile::EncodedSize(key, it->second);
        bytes += PrefFile::EncodedSize(key, v);
        current.insert_or_assign(key, v);
    }
    void Erase(const std::string& key) {
        auto it = current.find(key);
        if (it == current.end()) return;
        bytes -= PrefFile::EncodedSize(key, it->second);
        current.erase(it);
    }
    void Set(const std::string& key, const PrefValue& v) {
        const std::string* s = std::get_if<std::string>(&v);
        if (key.size() + (s ? s->size() : 0) > PrefFile::kMaxRawEntry) return Refuse();
        auto it = current.find(key);
        if (it != current.end() && Same(it->second, v)) return;
        std::size_t old = it != current.end() ? PrefFile::EncodedSize(key, it->second) : 0;
        if (bytes - old + PrefFile::EncodedSize(key, v) + PrefFile::kFrameBytes > PrefFile::kMaxFileBytes)
            return Refuse();
        if (depth > 0) {
            before.try_emplace(key,
                               it != current.end() ? std::optional<PrefValue>(it->second) : std::nullopt);
            written.insert_or_assign(key, v);
        } else {
            committed.insert_or_assign(key, v);
        }
        Put(key, v);
    }
    void Refuse() {
        if (depth > 0) dropped = true;
    }
    void End(bool commit) {
        if (depth == 0) return;
        if (!commit) dropped = true;
        if (--depth > 0) return;
        if (!dropped) {
            for (auto& [k, v] : written) committed.insert_or_assign(k, v);
        } else {
            for (auto& [k, v] : before) {
                if (v)
                    Put(k, *v);
                else
                    Erase(k);
            }
        }
        before.clear();
        written.clear();
        dropped = false;
    }
    void Reopen() {
        // What an open transaction wrote never reached the writer.
        current.clear();
        bytes = 0;
        for (const auto& [k, v] : committed) Put(k, v);
        depth = 0;
        dropped = false;
        before.clear();
        written.clear();
    }
};

void CheckReads(const eng::PrefStore& store, const Model& model) {
    const std::map<std::string, int> ints = store.Ints();
    Values wantInts;
    for (const auto& [k, v] : model.current)
        if (std::holds_alternative<int>(v)) wantInts.emplace(k, v);
    FUZZ_CHECK(SameValues(Values(ints.begin(), ints.end()), wantInts), "the ints read as the model says");
    auto floats = store.Floats();
    auto strings = store.Strings();
    std::size_t floatCount = 0, stringCount = 0;
    for (const auto& [k, v] : model.current) {
        if (const float* f = std::get_if<float>(&v)) {
            ++floatCount;
            auto it = floats.find(k);
            FUZZ_CHECK(it != floats.end() && std::memcmp(&it->second, f, sizeof(float)) == 0,
                       "a float reads as the model says");
        } else if (const std::string* s = std::get_if<std::string>(&v)) {
            ++stringCount;
            FUZZ_CHECK(store.GetString(k, "?") == *s, "a string reads as the model says");
        }
    }
    FUZZ_CHECK(floats.size() == floatCount && strings.size() == stringCount, "no key the model lacks");
}

void CheckFile(const std::string& path, const Model& model) {
    eng::PrefFileContents file = PrefFile::Read(path);
    if (!file.exists) {
        FUZZ_CHECK(model.committed.empty(), "a store that was given something has a file");
        return;
    }
    FUZZ_CHECK(file.readError.empty(), "the file can be read");
    FUZZ_CHECK(file.problems.empty(), "the file reads back without a problem");
    FUZZ_CHECK(SameValues(file.entries, model.committed), "the file holds what was committed");
    FUZZ_CHECK(std::filesystem::file_size(path) <= PrefFile::kMaxFileBytes,
               "the file stays inside its limit");
}

const std::string& Folder() {
    static const std::string folder = [] {
        eng::Threads::SetSingleThreadedForTests(true);  // every flush and write at once, in order
        PrefFile::SetSyncForTests(false);               // what the file holds, not what a power cut leaves
        char pattern[] = "/tmp/trilane-fuzz-store-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        FUZZ_CHECK(made != nullptr, "a folder for the store");
        return std::string(made);
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = Folder() + "/prefs";
    std::filesystem::remove(path);
    bool messagesOk = true;
    auto sink = [&messagesOk](const std::string& line) {
        messagesOk = messagesOk && eng::Utf8::IsValid(line);
    };
    auto store = std::make_unique<eng::PrefStore>(path, sink);
    Model model;
    Input in(data, size);
    for (int steps = 0; !in.empty() && steps < 200; ++steps) {
        const std::uint8_t op = in.Byte();
        switch (op % 10) {
            case 0: {
                std::string key = Key(in);
                int v = static_cast<int>(in.Number(4));
                store->SetInt(key, v);
                model.Set(key, v);
                break;
            }
            case 1: {
                std::string key = Key(in);
                std::uint32_t bits = in.Number(4);
                float v;
                std::memcpy(&v, &bits, sizeof v);
                store->SetFloat(key, v);
                model.Set(key, v);
                break;
            }
            case 2: {
                std::string key = Key(in);
                std::string v = in.Raw();
                store->SetString(key, v);
                model.Set(key, v);
                break;
            }
            case 3: {
                // A long string of one byte: the entry's and the file's limits within a few steps.
                std::string key = Key(in);
                std::string v(static_cast<std::size_t>(in.Number(3)) % (PrefFile::kMaxRawEntry + 4096),
                              static_cast<char>(in.Byte()));
                store->SetString(key, v);
                model.Set(key, v);
                break;
            }
            case 4:
                store->BeginTransaction();
                ++model.depth;
                break;
            case 5:
                store->CommitTransaction();
                model.End(true);
                break;
            case 6:
                store->RollbackTransaction();
                model.End(false);
                break;
            case 7:
                store->Flush();
                CheckFile(path, model);
                break;
            case 8:
                store.reset();
                CheckFile(path, model);
                model.Reopen();
                store = std::make_unique<eng::PrefStore>(path, sink);
                break;
            default:
                store->Poll();
                break;
        }
        CheckReads(*store, model);
        FUZZ_CHECK(store->inTransaction() == (model.depth > 0), "the transaction depth as the model says");
    }
    store.reset();
    model.Reopen();
    CheckFile(path, model);
    FUZZ_CHECK(messagesOk, "every message is UTF-8");
    return 0;
}
