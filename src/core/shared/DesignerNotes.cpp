// The designer-only components: DoNotTouchZ, SpritesAlwaysVisible and StateInformation.

#include "core/shared/DoNotTouchZ.h"
#include "core/shared/SpritesAlwaysVisible.h"
#include "core/shared/StateInformation.h"

#include "platform/content/ComponentRegistry.h"

HUSH_REGISTER_COMPONENT(DoNotTouchZ);
HUSH_REGISTER_COMPONENT(SpritesAlwaysVisible);
HUSH_REGISTER_COMPONENT(StateInformation);

// There are no fields to bind; the parameter is left unnamed to avoid an unused-parameter warning.
void DoNotTouchZ::Describe(FieldTable<DoNotTouchZ>& /*t*/) {}

// Names need not be unique: the first match in list order wins. The comparison is exact, including
// case, and the result is null when nothing matches, so callers must check it.
GameObject* SpritesAlwaysVisible::GetObjectWithName(std::string_view goName) const
{
    // An entry whose handle yields no object is skipped, so its name is not read through a null
    // pointer.
    for (const auto& handle : SpriteGameObjects)
        if (GameObject* go = handle.Get(); go && go->name() == goName) return go;
    return nullptr;
}

void SpritesAlwaysVisible::Describe(FieldTable<SpritesAlwaysVisible>& t)
{
    t.Field("SpriteGameObjects", &SpritesAlwaysVisible::SpriteGameObjects);
}

void StateInformation::Describe(FieldTable<StateInformation>& t)
{
    t.Field("description", &StateInformation::description);
    t.Field("linksToGameObjects", &StateInformation::linksToGameObjects);
}
