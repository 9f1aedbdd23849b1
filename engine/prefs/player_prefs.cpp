/*
 * Forwards preference calls to the store returned by the installed source, asked afresh each time;
 * with no source set, a call prints a message and aborts. A transaction instead keeps the store
 * found at construction, so it ends on the one it began on.
 */
#include "engine/prefs/player_prefs.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/math/saturate.h"
#include "engine/prefs/pref_store.h"

namespace eng {

namespace {
PlayerPrefs::Source g_source = nullptr;
}  // namespace

void PlayerPrefs::SetSource(Source source) {
    g_source = source;
}

static PrefStore& P() {
    if (!g_source) {
        std::fprintf(stderr, "trilane: no engine is running\n");
        std::abort();
    }
    return g_source();
}
int PlayerPrefs::GetInt(std::string_view key, int def) {
    return P().GetInt(key, def);
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
    P().SetInt(key, value);
}
int PlayerPrefs::AddInt(std::string_view key, std::int64_t delta, int def) {
    PrefStore& store = P();
    // With nothing stored, def 10 and delta 5 store 15.
    int value = SaturatingAdd(store.GetInt(key, def), delta);
    store.SetInt(key, value);
    return value;
}
float PlayerPrefs::GetFloat(std::string_view key, float def) {
    return P().GetFloat(key, def);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    P().SetFloat(key, value);
}
std::string PlayerPrefs::GetString(std::string_view key, const std::string& def) {
    return P().GetString(key, def);
}
void PlayerPrefs::SetString(std::string_view key, const std::string& value) {
    P().SetString(key, value);
}

PlayerPrefs::Transaction::Transaction() : store_(&P()) {
    store_->BeginTransaction();
}
PlayerPrefs::Transaction::~Transaction() {
    // Leaving the scope without a Rollback commits, even when an exception unwinds it.
    Commit();
}
void PlayerPrefs::Transaction::Commit() {
    // Clearing store_ before the call makes a later Commit, Rollback or the destructor do nothing.
    if (store_) std::exchange(store_, nullptr)->CommitTransaction();
}
void PlayerPrefs::Transaction::Rollback() {
    if (store_) std::exchange(store_, nullptr)->RollbackTransaction();
}

}  // namespace eng
