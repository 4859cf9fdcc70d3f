#pragma once

// The desktop exit overlay (menu kind PC_ExitOverlay), loaded over the level select: the exit
// control quits the game, the cancel control or Escape closes the overlay again. Both fade the
// overlay's cover in first; while one of its own cover fades runs, the controls only click and
// Escape is ignored. Lives with its scene.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"
#include "ui/settings/MenuUISettings.h"

class AudioSource;
class FadeTool;

class ExitGameMenu : public Behaviour, public IUISettings<SettingsDefaultMenu> {
public:
    Handle<FadeTool> cover;
    Handle<AudioSource> clickAudio;
    float fadeInTime = 0.5f;
    float fadeOutTime = 0.5f;
    bool fadeInProgress = false;

    // The cover starts full and fades out over fadeInTime.
    void Start() override;
    // Escape, when no fade runs and the overlay's scene is the active one: CancelButtonClicked.
    void Update() override;
    void CancelButtonClicked();
    void ExitButtonClicked();
    void PlayButtonClick();
    // The overlay keeps its authored layout.
    void UpdateDeviceUISettings(SettingsDefaultMenu*) override {}

    static void Describe(FieldTable<ExitGameMenu>& t);

private:
    // Covers the overlay over fadeOutTime, then runs done; false when it cannot start.
    bool CoverThen(void (*done)(ExitGameMenu&));
};
