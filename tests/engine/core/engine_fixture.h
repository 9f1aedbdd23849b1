#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/engine.h"

// An engine with a virtual clock, current for the test's duration.
class EngineTest : public ::testing::Test {
protected:
    std::vector<std::string> j;  // the probes' journal; outlives the engine's teardown
    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }
};

// Records every callback it gets into a shared journal.
class Probe : public eng::Behaviour {
public:
    std::vector<std::string>* journal = nullptr;
    std::string id = "p";
    void Note(const std::string& what) {
        if (journal) journal->push_back(id + "." + what);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};
