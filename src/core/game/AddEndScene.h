#pragma once

// Puts a build's end scene into the level list. A component on a build settings object: when those
// settings become the chosen ones, the game manager asks it to append its scene (as a cutscene, not
// temporary) to the level at list position lastSceneInLevel, and to remove it again when other
// settings are chosen. Lives with its build settings object, for the whole run.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

#include <string>

class GameManager;

class AddEndScene : public Behaviour {
public:
    Handle<GameManager> gameManager; // found once
    std::string sceneName;
    int lastSceneInLevel = 0; // list position of the level that gets the scene
    std::string link;         // a web address handed to the beta end scene

    // Appends the scene (when sceneName is not empty) to the level; logs on "Init".
    void AddScene();
    // Removes the first scene of that name from the same level.
    void RemoveEndScene();

    static void Describe(FieldTable<AddEndScene>& t);

private:
    GameManager* Manager();
};
