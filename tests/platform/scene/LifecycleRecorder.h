#pragma once

// A component that writes every lifecycle call into a shared journal, "<label>.<Callback>".

#include "platform/engine/Engine.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

#include <string>
#include <vector>

class LifecycleRecorder : public Behaviour {
public:
    LifecycleRecorder(std::vector<std::string>* journal_, std::string label_) : journal(journal_), label(std::move(label_)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override
    {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override
    {
        Note("OnDisable");
        if (onDisable) onDisable();
    }
    void OnDestroy() override { Note("OnDestroy"); }

    void Note(const std::string& what) { journal->push_back(label + "." + what); }

    std::vector<std::string>* journal;
    std::string label;
    std::function<void()> onUpdate;
    std::function<void()> onDisable;
};

// A fresh engine per test, with a scene "Test" made active.
class EngineTest : public ::testing::Test {
protected:
    EngineTest()
    {
        engine.scenes().AddBuiltScene("Test", [](const BuildScene&, LoadedScene&) { return GameError(); });
        engine.scenes().LoadNow("Test", LoadSceneMode::Single);
    }

    LifecycleRecorder* AddRecorder(GameObject* object, const std::string& label)
    {
        return object->AddComponent<LifecycleRecorder>(&journal, label);
    }
    // The journal entries that start with a prefix, in order.
    std::vector<std::string> Filter(const std::string& part) const
    {
        std::vector<std::string> out;
        for (const auto& j : journal)
            if (j.find(part) != std::string::npos) out.push_back(j);
        return out;
    }

    std::vector<std::string> journal; // outlives the engine, whose shutdown still writes to it
    Engine engine;
};
