#pragma once

// Restarts the demo when nobody has touched keyboard or mouse for maxIdleTimeInMinutes in one of
// the listed scenes: the played scene and the end scene restart the level without its save, the
// demo menu and the settings menu restart through their own scripts. Each change of the active
// scene re-arms it, in a demo build only. Sits on the game manager's object; lives for the run.

#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

class GameManager;

class DemoResetScript : public Behaviour {
public:
    float maxIdleTimeInMinutes = 0.2f;
    std::vector<std::string> resetSceneNames;
    bool isFadingToIntro = false;
    float maxIdleTimeInSeconds = -1.0f;
    bool shouldResetScene = false;
    float lastInputTime = 0.0f;
    Vector3 lastMousePosition;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // maxIdleTimeInMinutes * 60, computed once.
    float GetMaxIdleTimeInSeconds();
    // Restarts by the active scene's name (see the class comment): the menus through the first of
    // their scripts in or below a root object of the active scene; other scenes: nothing.
    void ResetDemo();

    static void Describe(FieldTable<DemoResetScript>& t);

private:
    void ChangedActiveScene(const std::string& from, const std::string& to);
    Handle<GameManager> gameManager_;
    Subscription activeChanged_;
};
