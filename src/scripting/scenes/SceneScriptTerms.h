#pragma once

// What the scripts of the scenes that are not played levels (the title splash, the prologue, the
// cutscenes, the tutorial, the demo's scenes and the end scenes) ask of the game, in their own
// words: a tap on the scene's tap detector, a menu over the scene, a selected control, Escape and
// the Alt+Return switch between full screen and window, going to the menu and the next scene. The
// scripts sit on the level object of their scene, beside its level manager.

#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/engine/Time.h"

#include <functional>

class Component;
class GameManager;
class LevelManager;
class ILevelCover;

namespace SceneScriptTerms {

// The level manager beside the script; null when none.
LevelManager* Level(Component* script);
// The scene's cover (through the level manager); null when none.
ILevelCover* Cover(Component* script);
// The tap detector beside the script found a one-finger tap in this frame.
bool Tap(Component* script);
// A menu scene is active over the scene.
bool MenuLoaded(Component* script);
// The interface's event system has a selected control.
bool ControlSelected();
// Escape went down.
bool Escape();
// Alt+Return: the screen-switch keys.
bool ScreenSwitchKeys();
// Switches between full screen and window on the resolution manager; nothing without one.
void SwitchScreen();
// The screen-switch keys, switching when pressed; true when they were.
bool SwitchScreenOnKeys();
// Goes to the menu through the level manager; done when the menu has been added.
void GoToMenu(Component* script, std::function<void()> done = {});
// The build is a release build (false without build settings, which count as a test build).
bool ReleaseBuild();
// The covered-then-uncovered start of the tutorial and end scenes: covered at once, uncovered
// over fadeInTime, all sounds faded in over fadeInTime.
void FadeSceneIn(Component* script, float fadeInTime);
// The current engine's game manager; null when none.
GameManager* Manager();
// Listens for scene unloads: onOther runs when, after an unload, two scenes are loaded and the
// unloaded one is not the script's own scene (a menu closed over it, say).
[[nodiscard]] Subscription OnOtherSceneUnloaded(Component* script, std::function<void()> onOther);

// Escape in a scene script: the fade-out flag is set while the level goes to the menu and cleared
// once the menu is there.
template <class S>
void GoToMenuBlockingInput(S* script)
{
    script->fadeOutInProgress = true;
    Handle<S> self(script);
    GoToMenu(script, [self] {
        if (S* s = self.Get()) s->fadeOutInProgress = false;
    });
}

// A menu closed over the scene: input works again and the scene's automatic end counts anew.
template <class S>
[[nodiscard]] Subscription RestartClockOnOtherSceneUnloaded(S* script)
{
    Handle<S> self(script);
    return OnOtherSceneUnloaded(script, [self] {
        if (S* s = self.Get()) {
            s->fadeOutInProgress = false;
            s->autoGoToNextStartTime = Time::time();
        }
    });
}

} // namespace SceneScriptTerms
