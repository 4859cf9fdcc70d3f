#include "items/IconManager.h"

#include "platform/core/Engine.h"
#include "platform/scene/ComponentRegistry.h"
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
