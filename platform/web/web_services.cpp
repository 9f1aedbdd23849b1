/*
 * Gives the game browser features through small JavaScript functions that the class methods call:
 * full screen, text downloads and file choosers. A save makes its download within the call and
 * returns a message about it. A pick takes two steps: the method stores a callback and opens the
 * chooser, and the file's text arrives later through ImportChosen or ReplayChosen, which run the
 * stored callback. The storage note depends on the answer handed in by StorageKept.
 */
#include "platform/web/web_services.h"

#include <emscripten.h>

namespace platform {

namespace {

// clang-format off
EM_JS(int, CanGoFullScreen, (), {
    var standalone = window.matchMedia && window.matchMedia('(display-mode: standalone)').matches;
    return document.fullscreenEnabled && !standalone ? 1 : 0;
});

// Browsers grant full screen only in response to a player's gesture, so a call from elsewhere ends
// in the warning. The root element is used, so the whole page is shown and not the canvas alone.
EM_JS(void, FlipFullScreen, (), {
    if (document.fullscreenElement) document.exitFullscreen().catch(function() {});
    else document.documentElement.requestFullscreen({ navigationUI: 'hide' }).catch(function(e) {
        console.warn('trilane: no full screen: ' + e);
    });
});

// A download of the text, named after the day.
EM_JS(int, OfferDownload, (const char* text, const char* name), {
    try {
        // UTF8ToString stops at the first zero byte, so the text must not contain one.
        var blob = new Blob([UTF8ToString(text)], { type: 'text/plain' });
        var a = document.createElement('a');
        a.href = URL.createObjectURL(blob);
        // The name is used exactly as the caller gives it; no date is added here.
        a.download = UTF8ToString(name);
        document.body.appendChild(a);
        a.click();
        // The browser may still be reading the blob after click() returns, so its URL stays valid
        // for another second.
        setTimeout(function() { URL.revokeObjectURL(a.href); a.remove(); }, 1000);
        // 1 means that the click went through without an exception; the page is not told whether
        // the file was saved.
        return 1;
    } catch (e) {
        console.warn('trilane: no download: ' + e);
        return 0;
    }
});

// The browser's file chooser; a chosen file is read, confirmed, and handed to the game.
EM_JS(void, ChooseFile, (), {
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = '.txt,text/plain';
    input.style.display = 'none';
    input.addEventListener('change', function() {
        var file = input.files && input.files[0];
        input.remove();
        if (!file) return;
        file.text().then(function(text) {
            // Declining ends the import here: the game is not called and its progress stays as it
            // was.
            if (!window.confirm('Replace the progress on this device with the one in "' + file.name + '"?')) return;
            Module.ccall('trilane_import_chosen', null, ['string'], [text]);
        });
    });
    document.body.appendChild(input);
    input.click();
});
// The file chooser for a replay: read and handed to the game with its name (no confirmation: a
// replay only plays, it changes nothing).
EM_JS(void, ChooseReplayFile, (), {
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = '.replay,.txt,text/plain';
    input.style.display = 'none';
    input.addEventListener('change', function() {
        var file = input.files && input.files[0];
        input.remove();
        if (!file) return;
        file.text().then(function(text) {
            Module.ccall('trilane_replay_chosen', null, ['string', 'string'], [text, file.name]);
        });
    });
    document.body.appendChild(input);
    input.click();
});
// clang-format on

}  // namespace

bool WebServices::CanToggleFullScreen() const {
    return CanGoFullScreen() != 0;
}

void WebServices::ToggleFullScreen() {
    FlipFullScreen();
}

std::string WebServices::SaveExport(const std::string& text) {
    return OfferDownload(text.c_str(), "trilane-progress.txt") ? "Downloaded trilane-progress.txt"
                                                               : "This browser gives no downloads";
}

std::string WebServices::PickImport(std::function<void(const std::string& text)> chosen) {
    // Stored before the chooser opens, because the answer comes after this method has returned. A
    // second pick replaces the callback of the first.
    chosen_ = std::move(chosen);
    ChooseFile();
    return "";
}

void WebServices::ImportChosen(const std::string& text) {
    // Calling an empty std::function throws, so text that arrives before any PickImport is
    // dropped.
    if (chosen_) chosen_(text);
}

std::string WebServices::SaveReplay(const std::string& text, const std::string& fileName) {
    return OfferDownload(text.c_str(), fileName.c_str()) ? "Downloaded " + fileName
                                                         : "This browser gives no downloads";
}

std::string WebServices::PickReplay(
    std::function<void(const std::string& text, const std::string& name)> chosen) {
    replayChosen_ = std::move(chosen);
    ChooseReplayFile();
    return "";
}

void WebServices::ReplayChosen(const std::string& text, const std::string& name) {
    if (replayChosen_) replayChosen_(text, name);
}

void WebServices::StorageKept(bool granted) {
    storageKept_ = granted ? 1 : 0;
}

// Three states: 1 kept, 0 not kept, and the initial -1, which gives no note until StorageKept has
// been called.
std::string WebServices::StorageNote() const {
    if (storageKept_ == 1) return "This browser keeps your progress";
    if (storageKept_ == 0) return "The browser may clear your progress: export it to keep a copy";
    return "";
}

}  // namespace platform
