#pragma once

// What the level does when a guard or a security camera discovers the heroine: she goes into her
// discovered state and the current layer's items let go of her; after the guard's or camera's
// presentation she is put back at a respawn point with the rooms, camera, tint and inventory bar
// brought back around her. It carries no timing of its own. A component on the level manager's
// object, living as long as it.

#include "core/level/DiscoverySeams.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

class GameLayer;
class LevelManager;

class DiscoveredHandler : public Behaviour, public ILevelDiscovery {
public:
    Handle<IDiscoveredHeroine> mainCharacter;
    // How many times she was discovered in this scene.
    int discoveredCount = 0;

    // The heroine is taken from the level.
    void Awake() override;

    // The level manager on this object; cached.
    ::LevelManager* LevelManager();
    // The heroine (the level's), cached; none when the level has none.
    IDiscoveredHeroine* MainCharacter();

    // Discovered state; the current layer's item manager unfocuses, deselects and hides its icons.
    void StartDiscoveredState() override;
    // In order: the level interface is told, the item icons hide, her animation speed goes back to
    // 1, she is placed at the point's x and y (her depth kept), her tile is found and she restarts
    // by falling; the inventory bar answers again; the room that holds her is entered with the
    // room fade time, its camera used, and she takes its colour box tint at her camera point.
    void Restart(Vector3 mcRespawnPoint) override;
    void CountDiscovery() override { ++discoveredCount; }
    // Her animation speed (duration - time) / duration, kept within [0, 1]; 0 for a duration of 0
    // or less.
    void FadeGameSpeedOut(float duration, float time);

    static void Describe(FieldTable<DiscoveredHandler>& t);

private:
    ::GameLayer* CurrentGameLayer();
    Handle<::LevelManager> _levelManager;
};
