#pragma once

// The script of a simple menu scene: a cover that fades out when the main menu has loaded or the
// display menu has closed, a click sound, restart, and the layout of its button column from a
// SettingsDefaultMenu preset. Lives with its scene.

#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"
#include "ui/settings/MenuUISettings.h"

#include <string>
#include <vector>

class AudioSource;
class Button;
class FadeTool;
class RectTransform;
class Text;
class TextManager;

class MenuScript : public Behaviour, public IUISettings<SettingsDefaultMenu> {
public:
    Handle<FadeTool> cover;
    Handle<RectTransform> buttonGroupRT;
    Handle<AudioSource> clickAudio;
    float fadeInTime = 0.5f;
    float fadeOutTime = 0.5f;

    void OnEnable() override;
    void OnDisable() override;

    void PlayButtonClick();
    void Resume();
    // Covers the menu, then the current level starts again from its beginning.
    void Restart();
    void DisplayMenu();
    void Exit();
    void UpdateDeviceUISettings(SettingsDefaultMenu* settings) override;

    // The text manager on the script's own object.
    ::TextManager* Texts();

    static void Describe(FieldTable<MenuScript>& t);

private:
    void FadeCoverOut();
    void CollectParts();

    Subscription loaded_, unloaded_;
    bool partsCollected_ = false;
    std::vector<Handle<Text>> texts_;
    std::vector<Handle<Button>> buttons_;
};
