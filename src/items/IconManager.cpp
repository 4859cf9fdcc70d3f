/*
 * Stores the preset's button size as the icon size and announces it to listeners, and finds the
 * manager through the current engine.
 */
#include "items/IconManager.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

HUSH_REGISTER_COMPONENT(IconManager);

void IconManager::Describe(FieldTable<IconManager>& t)
{
    t.Field("iconPrefab", &IconManager::iconPrefab);
    t.Field("hideIconsForVideo", &IconManager::hideIconsForVideo);
}

IconManager* IconManager::Find()
{
    Engine* engine = Engine::Current();
    return engine ? engine->FindFirst<IconManager>() : nullptr;
}

void IconManager::UpdateDeviceUISettings(IngameUISettings* settings)
{
    if (!settings) return;
    const Vector2 size(settings->buttonSize, settings->buttonSize);
    // Presets may be applied repeatedly: a buttonSize of 80 raises (80, 80) once, and a second
    // call with 80 stops here.
    if (size == iconSize) return;
    iconSize = size;
    onIconSizeChanged.Raise(size);
}
