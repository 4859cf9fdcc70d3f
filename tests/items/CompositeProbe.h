#pragma once

// The stand-in entry of the composite tests (switch, toggle, loop, side selectors): an action that
// records what its composite asks of it in one shared list ("focus Lit", "begin Lit", ...) and
// whose answers a test sets. FinishAction switches it off at once unless finishLater is set.

#include "items/ActionWorld.h"

#include <string>
#include <vector>

class ProbeAction : public SceneAction {
public:
    void AddFocus() override { Note("focus"); }
    void ActionBegin() override { Note("begin"); }
    void FinishItemFocus() override { Note("unfocus"); }
    void UpdateIcon() override { Note("icon"); }
    void Restart(bool all) override
    {
        Note(all ? "restart all" : "restart");
        SceneAction::Restart(all);
    }
    void FinishAction() override
    {
        Note("finish");
        if (!finishLater) gameObject()->SetActive(false);
    }
    bool CanLeaveAction() override { return canLeave; }
    bool ShouldBeSkipped() override { return skip; }
    bool ShouldShowIcon() override { return showIcon; }
    bool IsWaitingToBeDeactivated() override { return waiting; }

    std::vector<std::string>* calls = nullptr;
    bool canLeave = true;
    bool skip = false;
    bool showIcon = true;
    bool waiting = false;
    bool finishLater = false;

private:
    void Note(const std::string& what)
    {
        if (calls) calls->push_back(what + " " + name());
    }
};

class CompositeWorld : public ActionWorld {
protected:
    // A probe named name below parent, recording into calls.
    ProbeAction* Probe(GameObject* parent, const std::string& name)
    {
        auto* probe = GameObject::Create(name, parent)->AddComponent<ProbeAction>();
        probe->calls = &calls;
        return probe;
    }
    // The calls so far, then forgotten.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
};
