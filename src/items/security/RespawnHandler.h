#pragma once

// Keeps the point where the heroine restarts after a guard or a camera discovered her. It owns
// respawn areas (trigger areas); whenever she stands on a tile of one of them, that area's
// position becomes the point, and it stays when she leaves. Guards and cameras use the nearest
// handler on their object or above it. Lives with its object.

#include "core/layer/GameLayerObject.h"
#include "platform/math/Vector.h"

#include <vector>

class ILayerHeroine;
class TriggerArea;

class RespawnHandler : public GameLayerObject {
public:
    std::vector<Handle<TriggerArea>> allRespawnPoints;
    // Authored; kept when there are no areas.
    Vector3 respawnPoint;

    // The areas: every active trigger area on this object and below it; when there is none,
    // every active one below the parent (siblings' areas of any purpose included). The first
    // one's position becomes the point.
    void Awake() override;
    // With more than one area: the last area in order that holds her current tile gives the point.
    void Update() override;

    static void Describe(FieldTable<RespawnHandler>& t);

private:
    ILayerHeroine* Heroine();
    Handle<ILayerHeroine> heroine_;
};
