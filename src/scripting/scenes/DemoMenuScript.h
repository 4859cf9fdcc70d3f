#pragma once

// The script of the demo's main menu: resume, restart, display settings, store page and exit
// buttons. All but the store page act behind the menu's cover, faded in over fadeOutTime; the
// cover fades out over fadeInTime whenever the main menu loads or the settings overlay closes.
// Alt+Return switches between full screen and window. Lives with the menu scene.

#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

#include <functional>
#include <string>

class AudioSource;
class FadeTool;

class DemoMenuScript : public Behaviour {
public:
    Handle<FadeTool> cover;
    Handle<AudioSource> clickAudio;
    float fadeInTime = 0.5f;
    float fadeOutTime = 0.5f;
    // The game's store page (http or https only).
    std::string storePageUrl;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void PlayButtonClick();
    // With a level under the menu: back to it (the intro starts over); alone: Restart.
    void Resume();
    // Behind the cover: the current level from its start, its save deleted.
    void Restart();
    void GoToDisplayMenu();
    void Wishlist();
    // Behind the cover: quits. Without a cover nothing more happens.
    void Exit();

    static void Describe(FieldTable<DemoMenuScript>& t);

private:
    // Activates the cover and fades it in over fadeOutTime, then then; false without a cover.
    bool HideMenu(std::function<void()> then);
    void RevealMenu();
    Subscription loaded_;
    Subscription unloaded_;
};
