#pragma once

// The developer panel that test builds open from the in-level menu button instead of the main
// menu: the work panel, or the smaller release panel in builds that offer a selection of cheats
// (when one is authored); without either authored, the child "Panel" of its object. The panel is
// shown and hidden as a whole, with a click; its child "VersionText" shows the game's version.
// Among its buttons is the heroine's teleport toggle, the panel's child "TeleportButton", whose
// child "Text" reads "Stop Teleport" while the teleport is on. Lives with its level scene.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"
#include "ui/settings/IngameUISettings.h"

class AudioSource;
class GameObject;

class CheatMenu : public Behaviour, public IUISettings<IngameUISettings> {
public:
    Handle<GameObject> menuPanelWork;
    Handle<GameObject> menuPanelRelease;
    Handle<AudioSource> buttonClickedSound;

    // The panel's "VersionText" shows the game's version.
    void Start() override;
    // Shows the panel when hidden, hides it when shown; the click sound plays.
    void ToggleShowMenu();
    // Hides the panel when it is shown.
    void HideMenu();
    bool IsShown();
    // Selecting that control should close the panel: any control outside the panel, while no
    // teleport is on (the teleport's taps on the world leave the panel open).
    bool ShouldHideMenuOnSelected(GameObject* selected);
    // The menu's own object, or an object with a cheat menu above it; false for none.
    bool IsPartOfMenu(GameObject* go);
    // The panel's child "TeleportButton": looked for once, and not at all in a build without a
    // cheat menu; none when missing.
    GameObject* TeleportButton();
    // A teleport button exists and its caption reads "Stop Teleport".
    bool TeleportActive();
    // The panel's scale from the preset (cheatMenuScale).
    void UpdateDeviceUISettings(IngameUISettings* settings) override;
    float scale() const { return scale_; }

    static void Describe(FieldTable<CheatMenu>& t);

    // The panel, chosen once (see the class comment); null when none.
    GameObject* MenuPanel() { return Panel(); }

private:
    GameObject* Panel();
    Handle<GameObject> panel_;
    bool panelChosen_ = false;
    float scale_ = 1.0f;
    Handle<GameObject> teleportButton_;
    bool teleportLooked_ = false;
};
