/*
 * Carries the whole preference store out to a progress file and back in through the device
 * services. Export gathers all values, encodes them and shows the device's answer. Import hands
 * the device a callback, which passes the chosen text to TakeImport to be decoded, stored and
 * followed by a scene reload. Two statics link the panels on either side of that reload: live_
 * points at the current panel, and pendingNote_ keeps the result for the next Start to show.
 */
#include "game/progression/progress_carry.h"

#include <map>
#include <utility>

#include "engine/prefs/pref_store.h"
#include "engine/prefs/progress_file.h"
#include "engine/runtime/engine.h"
#include "engine/system/device_services.h"
#include "engine/ui/widgets.h"

namespace game {

namespace {

// ---- what the player reads ----
const std::string kNothingHere = "This device cannot save a progress file";
const std::string kRefused = "Not imported: ";
const std::string kImported = "Progress imported: ";

// Merges the three typed maps into one. If a key were present under several types, the string
// would win over the float, and the float over the int.
std::map<std::string, eng::PrefValue> Everything(const eng::PrefStore& store) {
    std::map<std::string, eng::PrefValue> all;
    for (const auto& [k, v] : store.Ints()) all[k] = v;
    for (const auto& [k, v] : store.Floats()) all[k] = v;
    for (const auto& [k, v] : store.Strings()) all[k] = v;
    return all;
}

}  // namespace

ProgressCarry* ProgressCarry::live_ = nullptr;
std::string ProgressCarry::pendingNote_;

bool ProgressCarry::Available() {
    return eng::Engine::HasCurrent() && eng::Engine::Current().deviceServices() != nullptr;
}

void ProgressCarry::Start() {
    live_ = this;
    // The exchange empties the note as it is taken, so a result is shown once and later starts
    // show the device's own note.
    if (!pendingNote_.empty())
        Say(std::exchange(pendingNote_, std::string()));
    else
        Say(Available() ? eng::Engine::Current().deviceServices()->StorageNote() : "");
}

void ProgressCarry::OnDestroy() {
    // The test keeps a panel destroyed after its successor has started from clearing the
    // successor's pointer.
    if (live_ == this) live_ = nullptr;
}

void ProgressCarry::Say(const std::string& line) {
    if (statusText) statusText->text = line;
}

void ProgressCarry::ExportProgress() {
    eng::DeviceServices* device = eng::Engine::Current().deviceServices();
    if (!device) return Say(kNothingHere);
    eng::PrefStore& store = eng::Engine::Current().prefs();
    Say(device->SaveExport(eng::ProgressFile::Encode(Everything(store))));
}

void ProgressCarry::ImportProgress() {
    eng::DeviceServices* device = eng::Engine::Current().deviceServices();
    if (!device) return Say(kNothingHere);
    // The chooser may answer after this panel is gone (a scene change): only a live engine
    // listens.
    eng::Engine* engine = &eng::Engine::Current();
    // The callback captures the engine and not this panel, which may be destroyed before the
    // answer comes.
    std::string why = device->PickImport([engine](const std::string& text) {
        if (eng::Engine::HasCurrent() && &eng::Engine::Current() == engine) TakeImport(text);
    });
    // An empty answer leaves the status line as it was.
    if (!why.empty()) Say(why);
}

void ProgressCarry::TakeImport(const std::string& text) {
    eng::ProgressImport in = eng::ProgressFile::Decode(text);
    eng::Engine& engine = eng::Engine::Current();
    // Checked before the store is touched, so a refused file changes no progress.
    if (!in.ok) {
        engine.log().Write(eng::LogLevel::Error, "progress import refused: " + in.error, engine.frameCount());
        if (live_) live_->Say(kRefused + in.error);
        return;
    }
    eng::PrefStore& store = engine.prefs();
    {
        // Entries are written over the present store: a key that the file lacks keeps its current
        // value.
        eng::PrefStore::Transaction all(store);
        for (const auto& [key, value] : in.entries) {
            if (const int* i = std::get_if<int>(&value))
                store.SetInt(key, *i);
            else if (const float* f = std::get_if<float>(&value))
                store.SetFloat(key, *f);
            else
                store.SetString(key, std::get<std::string>(value));
        }
    }
    // Comes after the block that ends the transaction, so the flush covers the complete import.
    store.Flush();
    engine.log().Write(eng::LogLevel::Info,
                       "progress imported: " + std::to_string(in.entries.size()) + " values",
                       engine.frameCount());
    // Set before the reload and kept in a static, because the panel that would show it is yet to
    // start.
    pendingNote_ = kImported + std::to_string(in.entries.size()) + " values";
    // Everything on screen was read from the old progress: start the scene afresh.
    engine.LoadScene(engine.activeScene().name);
}

void ProgressCarry::CheckWiring(eng::Wiring& wiring) const {
    wiring.Require(statusText, "ProgressCarry.statusText");
}

}  // namespace game
