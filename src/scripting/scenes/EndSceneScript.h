#pragma once

// The scripts of the end scenes that close builds ending before the full story. Each starts
// covered and uncovers over fadeInTime; leaving covers the screen and fades the sounds over
// fadeOutTime, then adds the main menu. EndSceneScript holds what they share:
// - DemoEndSceneScript (the desktop demo's end): a key held after the end text has shown brings
//   the reset button; Escape leaves; closing the main menu opened over it loads the demo's
//   closing scene.
// - DemoMobileEnd: the same on phones, without the closing scene and the screen-switch keys.
// - BetaEndScene: a link to the feedback form; Escape leaves.
// - GamePlaceholderEnd: any key leaves.
// Each sits on the level object of its scene beside the level manager; lives with its scene.

#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldRange.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

#include <functional>
#include <string>

class Button;
class FadeTool;
class Text;

class EndSceneScript : public Behaviour {
public:
    float fadeInTime = 3.0f;
    float fadeOutTime = 3.0f;
    Handle<Text> endDemoText;
    bool fadeOutInProgress = false;
    bool restartAllowed = false;

    void Start() override;

    void ReadyToRestart() { restartAllowed = true; }
    bool ShouldChangeScene();
    // Cover and sounds out over fadeOutTime, then the main menu.
    void Leave();

protected:
    // Cover and sounds out over fadeOutTime, then the flag is cleared and covered runs.
    void CoverAndFadeOut(std::function<void()> covered);
    // Escape leaves (unless a fade-out runs), else the reset button's reveal; true when either
    // started.
    bool LeaveOnEscapeOrReveal(Button* resetButton);
    // Cover and sounds out over fadeOutTime, then the current level restarts without its save
    // and then runs.
    void RestartLevelWithoutSave(std::function<void()> then);
    // The reset button starts invisible (its fade tools at their minimum).
    void HideResetButton(Button* resetButton);
    // A key held after the end text has shown fades the text out, then the reset button in;
    // true when it started.
    bool RevealResetButtonOnKey(Button* resetButton);
    template <class D>
    static void DescribeCommon(FieldTable<D>& t)
    {
        t.Field("fadeInTime", &D::fadeInTime, ContentRanges::kSeconds);
        t.Field("fadeOutTime", &D::fadeOutTime, ContentRanges::kSeconds);
        t.Field("endDemoText", &D::endDemoText);
        t.Method("ReadyToRestart", &D::ReadyToRestart);
    }
};

class DemoEndSceneScript : public EndSceneScript {
public:
    Handle<Button> resetButton;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void RestartDemo();

    static void Describe(FieldTable<DemoEndSceneScript>& t);

private:
    Subscription unloaded_;
};

class DemoMobileEnd : public EndSceneScript {
public:
    Handle<Button> resetButton;

    void Start() override;
    void Update() override;
    // As the desktop's, then the main menu as the only scene.
    void RestartDemo();

    static void Describe(FieldTable<DemoMobileEnd>& t);
};

class BetaEndScene : public EndSceneScript {
public:
    std::string link;

    // The link of the chosen build settings' end-scene adder, when there is one.
    void Start() override;
    void Update() override;
    void GoToForm();

    static void Describe(FieldTable<BetaEndScene>& t);
};

class GamePlaceholderEnd : public EndSceneScript {
public:
    void Update() override;

    static void Describe(FieldTable<GamePlaceholderEnd>& t);
};
