#pragma once

// The button that skips a cutscene, the prologue or the tutorial; the level interface places it
// next to the menu button. The scene scripts add it to the screen on the player's first tap; while
// it shows, the level's menu button goes away. It carries a FadeTool. Lives with its level scene.

#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

class FadeTool;

class SkipButton : public Behaviour {
public:
    // Fades in (and the menu button out) unless it already shows or is coming in.
    void AddToScreen();
    // Active and faded in.
    bool IsVisible();
    // Bound to the button itself: fades in when hidden, out (then off) when shown.
    void ToggleButton();

    static void Describe(FieldTable<SkipButton>& t);

private:
    FadeTool* Tool();
};
