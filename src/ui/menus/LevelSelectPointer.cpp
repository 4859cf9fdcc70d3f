/*
 * Places the pointer above its level button from the device settings, and hands that offset out
 * only while a level layer is found above it.
 */
#include "ui/menus/LevelSelectPointer.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/menus/LevelSelectButton.h"
#include "ui/menus/LevelSelectLayerLevel.h"
#include "ui/settings/MenuUISettings.h"

HUSH_REGISTER_COMPONENT(LevelSelectPointer);

Vector2 LevelSelectPointer::WorldDistFromButton()
{
    if (!_levelLayer) _levelLayer = gameObject()->GetComponentInParent<LevelSelectLayerLevel>(true);
    return _levelLayer ? buttonPosition : Vector2();
}

void LevelSelectPointer::UpdateDeviceUISettings(SettingsLevelSelectSpecific* settings)
{
    if (!settings) return;
    // With buttonSize 200, pointerToButtonY 10 and pointerSize 40, y is 100 + 10 + 40 = 150.
    buttonPosition = {0.0f, settings->buttonSize / 2.0f + settings->pointerToButtonY + settings->pointerSize};
    auto* rect = GetComponent<RectTransform>();
    if (rect) rect->sizeDelta = {settings->pointerSize, settings->pointerSize};
    GameObject* parent = gameObject()->parent();
    // Under another parent only the stored offset changes, and the position stays as it was.
    if (rect && parent && parent->GetComponent<LevelSelectButtonLevel>()) rect->anchoredPosition = buttonPosition;
}

void LevelSelectPointer::Describe(FieldTable<LevelSelectPointer>& t) { t.Field("buttonPosition", &LevelSelectPointer::buttonPosition); }
