#pragma once

// The level select's shared constants: scroll, snap and focus timings, button scales and the
// colours of locked levels. Not a per-device preset but one component below the level select
// manager, read by the level select and its buttons; it lives with its object.

#include "platform/content/FieldTable.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"

class SettingsLevelSelectAll : public Behaviour {
public:
    float layerChangeDuration = 0.2f;
    float buttonNormalScale = 1.0f;
    float buttonFocusScale = 1.3f;
    float buttonFocusMaxScale = 1.6f;
    float playButtonOverlayScale = 0.8f;
    Color playButtonOverlayColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color fontColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color fontTopLockedColor{1.0f, 0.0f, 0.0f, 1.0f};
    Color fontCenterLockedColor{0.0f, 0.0f, 1.0f, 1.0f};
    Color fontBottomLockedColor{0.0f, 1.0f, 0.0f, 1.0f};
    Color buttonLockedColor{1.0f, 0.0f, 0.0f, 1.0f};
    float freeToSnapVelocity = 300.0f;
    float freeScrollDeacceleration = 0.135f;
    float snapTime = 0.2f;
    float snapBackDistance = 0.196f;

    static void Describe(FieldTable<SettingsLevelSelectAll>& t);
};
