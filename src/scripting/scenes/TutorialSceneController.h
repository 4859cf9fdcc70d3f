#pragma once

// The script of a tutorial scene: it fades in, shows a picture with two texts laid out by the
// device's in-level preset, goes on by itself after goToNextSceneTime or through the skip button
// (a tap brings it), and Escape goes to the menu. Its presence on the level object marks the
// scene as the tutorial for the level interface and the game manager. Lives with its scene.

#include "core/level/LevelSeams.h"
#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"
#include "ui/level/LevelUIParts.h"

#include <string>

class GameObject;
class SkipButton;
class Text;

class TutorialSceneController : public Behaviour, public ITutorialScene, public ILevelTutorialScreen {
public:
    Handle<Text> text1;
    Handle<Text> text2;
    std::string text1Tag;
    std::string text2Tag;
    Handle<SkipButton> skipButton;
    float fadeInTime = 3.0f;
    float fadeOutTime = 3.0f;
    float goToNextSceneTime = 10.0f;
    Handle<GameObject> content;
    Handle<GameObject> contentBackground;
    float autoGoToNextStartTime = 0.0f;
    bool fadeOutInProgress = false;
    bool restartAllowed = false;

    void OnEnable() override;
    void OnDisable() override;
    // Covered at once, uncovered and sounds in over fadeInTime.
    void Start() override;
    void Update() override;

    // The picture scaled and placed, the texts read under their tags ("Mobile" appended on
    // phones) and stacked below the picture's frame.
    void UpdateDeviceUISettings(IngameUISettings* preset) override;
    // Once until covered: cover in and sounds out over fadeOutTime, then the next scene (or the
    // main menu without a current level).
    void SkipScene();
    void ReadyToRestart() { restartAllowed = true; }
    bool ShouldChangeScene();

    static void Describe(FieldTable<TutorialSceneController>& t);

private:
    Subscription unloaded_;
};
