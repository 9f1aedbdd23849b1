#pragma once
// A scene's references that a behaviour cannot do its job without. Each behaviour names them in
// CheckWiring, which the engine calls once, right after its Start (the references a behaviour
// finds for itself are found by then). A missing one is a mistake in how the scene was built,
// not a state of play: it is logged as an error once per class and field ("Wiring: ..."), and in
// a strict run (the game's debug builds, and the tests that load every real scene) it stops the
// program, so the mistake cannot pass as a behaviour that quietly does nothing.
#include <cstddef>
#include <string>
#include <vector>

namespace eng {

class Behaviour;

class Wiring {
public:
    explicit Wiring(const Behaviour& owner) : owner_(owner) {}

    // `field` names the class and the member, as "GameManager.continueMenu".
    template <class T>
    Wiring& Require(const T* reference, const char* field) {
        if (!reference) Missing(field);
        return *this;
    }
    // A list the scene fills: empty, it is missing as a whole ("ShopMenu.panels"); an entry left
    // null is missing by its place ("ShopMenu.panels[2]").
    template <class T>
    Wiring& RequireAll(const std::vector<T*>& list, const char* field) {
        if (list.empty()) Missing(field);
        for (std::size_t i = 0; i < list.size(); ++i)
            if (!list[i]) MissingEntry(field, i);
        return *this;
    }

    // Every missing reference met since the program started, each time it was met (the log
    // line is written once).
    static int faults();
    // Stops the program at the first missing reference.
    static void SetStrict(bool strict);
    static bool strict();
    // For a test that builds only the part of a scene it tests, on purpose: counts, logs nothing.
    static void SetQuiet(bool quiet);

private:
    void Missing(const char* field);
    void MissingEntry(const char* field, std::size_t index);
    const Behaviour& owner_;
};

}  // namespace eng
