#pragma once

// The script of the demo's intro scene: after a lock of clickWorksTime a tap (or an optional
// timer) ends the scene with fades, and Escape goes to the menu. A menu closed over the scene
// starts the clock anew. Sits on the level object beside the level manager and the scene's tap
// detector; lives with its scene.

#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

#include <vector>

class FadeTool;

class DemoIntroSceneScript : public Behaviour {
public:
    float fadeOutTime = 3.0f;
    float clickWorksTime = 6.0f;
    bool autoGoToNextScene = false;
    float autoGoToNextAfterSec = -1.0f;
    float autoGoToNextStartTime = 0.0f;
    std::vector<Handle<FadeTool>> fadeOutOnExit;
    bool fadeOutInProgress = false;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // Stops the level's intro timeline and fades the listed tools out over fadeOutTime - 0.1 s.
    void FinishBeforeExit(float fadeOutTime);

    static void Describe(FieldTable<DemoIntroSceneScript>& t);

private:
    Subscription unloaded_;
};
