#include "platform/web/web_store.h"

#include <emscripten.h>
#include <sys/stat.h>

#include "engine/prefs/pref_store.h"

namespace platform {

namespace {

// clang-format off
// One tab owns the stored progress: a Web Lock held for as long as the page lives. A tab that
// finds it taken reads the progress but never copies anything back into IndexedDB.
EM_JS(void, MountStorage, (const char* folder, const char* lockName), {
    var dir = UTF8ToString(folder);
    var s = { ready: false, read: false, decided: false, owner: true, syncing: false, again: false };
    Module.trilaneStorage = s;
    function check() { s.ready = s.read && s.decided; }
    if (typeof navigator !== "undefined" && navigator.locks && navigator.locks.request) {
        // A reload's old page may let go a moment after the new one asks: ask again for a while
        // before deciding another tab has it.
        var name = UTF8ToString(lockName), tries = 0;
        var ask = function() {
            navigator.locks.request(name, { ifAvailable: true }, function(lock) {
                if (!lock && ++tries < 8) { setTimeout(ask, 250); return undefined; }
                s.owner = !!lock;
                s.decided = true;
                check();
                // Held until the page goes.
                return lock ? new Promise(function() {}) : undefined;
            }).catch(function(e) {
                console.error("trilane: the store's lock failed: " + e);
                s.decided = true;
                check();
            });
        };
        ask();
    } else {
        s.decided = true;
    }
    try { FS.mkdir(dir); } catch (e) {}
    FS.mount(IDBFS, {}, dir);
    FS.syncfs(true, function(err) {
        if (err) console.error("trilane: reading the stored progress failed: " + err);
        s.read = true;
        check();
    });
});

EM_JS(int, StorageReady, (), { return Module.trilaneStorage && Module.trilaneStorage.ready ? 1 : 0; });

EM_JS(int, StorageOwned, (), { return Module.trilaneStorage && Module.trilaneStorage.owner ? 1 : 0; });

// One copy at a time; a request meanwhile makes one more when it ends.
EM_JS(void, SaveStorage, (), {
    var s = Module.trilaneStorage;
    if (!s || !s.ready || !s.owner) return;
    if (s.syncing) { s.again = true; return; }
    s.syncing = true;
    FS.syncfs(false, function done(err) {
        if (err) console.error("trilane: saving the progress failed: " + err);
        if (s.again) { s.again = false; FS.syncfs(false, done); return; }
        s.syncing = false;
    });
});
// clang-format on

// The store replaces its file whole, so a new inode (or size, or time) is a new file.
struct FileMark {
    ino_t ino = 0;
    off_t size = -1;
    time_t mtime = 0;
    bool operator==(const FileMark&) const = default;
};

FileMark lastSaved;

FileMark MarkOf(const char* path) {
    struct stat st {};
    if (::stat(path, &st) != 0) return {};
    return {st.st_ino, st.st_size, st.st_mtime};
}

}  // namespace

void WebStore::Begin() {
    MountStorage(kFolder, kLockName);
}

bool WebStore::Owned() {
    return StorageOwned() != 0;
}

bool WebStore::Ready() {
    return StorageReady() != 0;
}

void WebStore::Poll() {
    FileMark now = MarkOf(kFile);
    if (now == lastSaved) return;
    lastSaved = now;
    SaveStorage();
}

void WebStore::SaveFiles() {
    SaveStorage();
}

void WebStore::FlushNow(eng::PrefStore& store) {
    store.Flush();
    lastSaved = MarkOf(kFile);
    SaveStorage();
}

}  // namespace platform
