#include "platform/web/web_store.h"

#include <emscripten.h>
#include <sys/stat.h>

#include "engine/prefs/pref_store.h"

namespace platform {

namespace {

// clang-format off
EM_JS(void, MountStorage, (const char* folder), {
    var dir = UTF8ToString(folder);
    Module.trilaneStorage = { ready: false, syncing: false, again: false };
    try { FS.mkdir(dir); } catch (e) {}
    FS.mount(IDBFS, {}, dir);
    FS.syncfs(true, function(err) {
        if (err) console.error("trilane: reading the stored progress failed: " + err);
        Module.trilaneStorage.ready = true;
    });
});

EM_JS(int, StorageReady, (), { return Module.trilaneStorage && Module.trilaneStorage.ready ? 1 : 0; });

// One copy at a time; a request meanwhile makes one more when it ends.
EM_JS(void, SaveStorage, (), {
    var s = Module.trilaneStorage;
    if (!s || !s.ready) return;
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
    MountStorage(kFolder);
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

void WebStore::FlushNow(eng::PrefStore& store) {
    store.Flush();
    lastSaved = MarkOf(kFile);
    SaveStorage();
}

}  // namespace platform
