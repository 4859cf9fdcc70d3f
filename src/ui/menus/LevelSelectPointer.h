#pragma once

// The marker above the current level's button on the level layer: it is made a child of that
// button and sits at a fixed offset above its centre. Lives with the menu scene.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

class LevelSelectLayerLevel;
class SettingsLevelSelectSpecific;

class LevelSelectPointer : public Behaviour {
public:
    // The pointer's offset from the centre of its button.
    Vector2 buttonPosition;

    // buttonPosition in the interface's units; (0, 0) without a level layer above.
    Vector2 WorldDistFromButton();
    // Offset (0, buttonSize / 2 + pointerToButtonY + pointerSize), size pointerSize square, and the
    // new offset applied when the pointer sits under a level button.
    void UpdateDeviceUISettings(SettingsLevelSelectSpecific* settings);

    static void Describe(FieldTable<LevelSelectPointer>& t);

private:
    Handle<LevelSelectLayerLevel> _levelLayer;
};
