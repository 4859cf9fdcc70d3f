#pragma once

// The script of a cutscene scene: a tap brings the skip button, Escape goes to the menu, an
// optional timer ends the scene by itself, and the end covers the screen, fades the sounds and the
// listed fade tools out and goes on to the next scene. A menu closed over the scene starts the
// timer anew. Sits on the level object beside the level manager and the scene's tap detector;
// lives with its scene.

#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

#include <vector>

class FadeTool;
class SkipButton;

class CutSceneScript : public Behaviour {
public:
    Handle<SkipButton> skipButton;
    float fadeOutTime = 3.0f;
    bool autoGoToNextScene = false;
    float autoGoToNextAfterSec = -1.0f;
    std::vector<Handle<FadeTool>> fadeOutOnEnd;
    bool fadeOutInProgress = false;
    float autoGoToNextStartTime = 0.0f;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // Once until the cover is done: the level ends the scene over fadeOutTime, the cover comes in
    // and the listed fade tools fade out.
    void EndScene();

    static void Describe(FieldTable<CutSceneScript>& t);

private:
    Subscription unloaded_;
};
