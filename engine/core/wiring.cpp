/*
 * Counts and reports the references a behaviour is missing. The count and the strict and quiet
 * switches are shared by all Wiring objects. A fault is counted first; then quiet may end the
 * report, or a new one is logged and, under strict, aborts the program.
 */
#include "engine/core/wiring.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace eng {

namespace {

std::atomic<int> gFaults{0};
std::atomic<bool> gStrict{false};
std::atomic<bool> gQuiet{false};

}  // namespace

int Wiring::faults() {
    return gFaults.load();
}

void Wiring::SetStrict(bool strict) {
    gStrict = strict;
}

bool Wiring::strict() {
    return gStrict.load();
}

void Wiring::SetQuiet(bool quiet) {
    gQuiet = quiet;
}

void Wiring::MissingEntry(const char* field, std::size_t index) {
    Missing((std::string(field) + "[" + std::to_string(index) + "]").c_str());
}

void Wiring::Missing(const char* field) {
    ++gFaults;
    // Strict outweighs quiet: with both set, the fault is still reported.
    if (gQuiet && !gStrict) return;
    static std::mutex mutex;
    static std::set<std::string> reported;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The key is the field alone, so a second object missing it is counted, not logged.
        if (!reported.insert(field).second) return;
    }
    const std::string line = std::string("Wiring: ") + field + " is not set on \"" +
                             owner_.gameObject().name + "\": the scene must set it";
    Debug::LogError(line);
    if (gStrict) {
        std::fprintf(stderr, "%s\n", line.c_str());
        std::abort();
    }
}

}  // namespace eng
