#pragma once

// The developer panel that test builds open from the in-level menu button instead of the main
// menu. For now the panel is the child "Panel" of its object, shown and hidden as a whole; its
// buttons and functions come with the cheat functions. Lives with its level scene.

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
    // Selecting that control should close the panel: any control outside the panel.
    bool ShouldHideMenuOnSelected(GameObject* selected);
    // The panel's scale from the preset (cheatMenuScale).
    void UpdateDeviceUISettings(IngameUISettings* settings) override;
    float scale() const { return scale_; }

    static void Describe(FieldTable<CheatMenu>& t);

private:
    GameObject* Panel();
    float scale_ = 1.0f;
};
