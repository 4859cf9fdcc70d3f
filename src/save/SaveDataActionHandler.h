#pragma once

// The records of an item's action handler: one per action and one per action switch below it, in
// hierarchy order, each with the object's own active flag, so that a resumed level offers the same
// remaining actions. A multi action's progress state is kept in memory only: the file holds the
// name and the flag. The handler fills and applies them (SceneItemActionHandler::Save / Restore).

#include <string>
#include <vector>

class SaveDataAction {
public:
    std::string savedName;
    bool isActive = false;
    // Memory only: the multi action's state number; -1 for a plain action (and for every record
    // read from a file).
    int savedState = -1;

    template <class V>
    void Visit(V& v)
    {
        v("savedName", savedName);
        v("isActive", isActive);
    }
    // "<name> isActive <True|False>".
    std::string ToString() const { return savedName + " isActive " + (isActive ? "True" : "False"); }
};

class SaveDataActionSwitch {
public:
    std::string savedName;
    bool isActive = false;

    template <class V>
    void Visit(V& v)
    {
        v("savedName", savedName);
        v("isActive", isActive);
    }
};

class SaveDataActionHandler {
public:
    std::vector<SaveDataAction> savedSceneActions;
    std::vector<SaveDataActionSwitch> savedSctionSwitches;

    bool IsEmpty() const { return savedSceneActions.empty() && savedSctionSwitches.empty(); }

    template <class V>
    void Visit(V& v)
    {
        v("savedSceneActions", savedSceneActions);
        v("savedSctionSwitches", savedSctionSwitches);
    }
};
