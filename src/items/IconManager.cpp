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
    if (!engine) return nullptr;
    IconManager* found = nullptr;
    engine->ForEachObject(false, [&](GameObject& object) {
        if (!found && object.activeInHierarchy()) found = object.GetComponent<IconManager>();
    });
    return found;
}
