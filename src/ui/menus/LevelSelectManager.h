#pragma once

// The main menu's level select, as far as the menu manager drives it: set-up once its scene has
// loaded, new device data, the cover fade when an overlay above it closes, taking back camera and
// input when the level below it unloads, and leaving for the game. The level and play layers come
// with the level select screen itself. Lives with the level select scene.

#include "core/device/DeviceManager.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

class FadeTool;

class LevelSelectManager : public Behaviour {
public:
    // Authored: the cover over the menu, the menu camera's object and the scene's event system object.
    Handle<FadeTool> cover;
    Handle<GameObject> menuCamera;
    Handle<GameObject> eventSystem;

    float layerChangeDuration = -1.0f;
    bool setupDone = false;
    int deviceDataUpdates = 0;
    bool lastSafeAreaNeedsUpdate = false;
    bool levelsUnloaded = false;

    // Takes the menu manager's menuFadeTime as the fade time.
    void SetupBeforeDeviceData();
    void DeviceDatasHasChanged(const DeviceManager::DeviceData* deviceData, bool safeAreaNeedsUpdate);
    // The cover fades out, then its object is switched off.
    void FadeCoverOut();
    // Switches the menu camera's and the event system's objects on again.
    void LevelsUnloaded();
    // Covers the menu, then removes the menu scenes over the running level.
    void GoToGameWithCoverFade();
    // Escape while the level select is the active scene: back to a loaded level, else the exit
    // overlay.
    void Update() override;

    static void Describe(FieldTable<LevelSelectManager>& t);
};
