#pragma once

// The developer panel that test builds open from the in-level menu button instead of the main
// menu. The panel is the child "Panel" of its object, shown and hidden as a whole; among its
// buttons is the heroine's teleport toggle, the panel's child "TeleportButton", whose child "Text"
// reads "Stop Teleport" while the teleport is on. Lives with its level scene.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"
#include "ui/settings/IngameUISettings.h"

class GameObject;

class CheatMenu : public Behaviour, public IUISettings<IngameUISettings> {
public:
    // Shows the panel when hidden, hides it when shown.
    void ToggleShowMenu();
    // Hides the panel when it is shown.
    void HideMenu();
    bool IsShown();
    // Selecting that control should close the panel: any control outside the panel, while no
    // teleport is on (the teleport's taps on the world leave the panel open).
    bool ShouldHideMenuOnSelected(GameObject* selected);
    // The panel's child "TeleportButton": looked for once, and not at all in a build without a
    // cheat menu; none when missing.
    GameObject* TeleportButton();
    // A teleport button exists and its caption reads "Stop Teleport".
    bool TeleportActive();
    // The panel's scale from the preset (cheatMenuScale).
    void UpdateDeviceUISettings(IngameUISettings* settings) override;
    float scale() const { return scale_; }

    static void Describe(FieldTable<CheatMenu>& t);

    // The panel (the child "Panel"); null when none.
    GameObject* MenuPanel() { return Panel(); }

private:
    GameObject* Panel();
    float scale_ = 1.0f;
    Handle<GameObject> teleportButton_;
    bool teleportLooked_ = false;
};
