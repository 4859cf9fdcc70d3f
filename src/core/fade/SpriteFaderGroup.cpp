/*
 * Treats a list of sprites as one colour target, reading from the first entry and writing to all
 * that still exist.
 */
#include "core/fade/SpriteFaderGroup.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/scene/GameObject.h"

HUSH_REGISTER_COMPONENT(SpriteFaderGroup);

void SpriteFaderGroup::Describe(FieldTable<SpriteFaderGroup>& t) { t.Field("spriteChildren", &SpriteFaderGroup::spriteChildren); }

void SpriteFaderGroup::Awake()
{
    // Appends without checking for duplicates: an authored sprite that is also a child is listed
    // twice and simply gets the same colour twice.
    for (SpriteRenderer* sprite : gameObject()->GetComponentsInChildren<SpriteRenderer>()) spriteChildren.emplace_back(sprite);
}

Color SpriteFaderGroup::GetCurrentColor() const
{
    // A destroyed entry reads as none.
    if (spriteChildren.empty()) return Color::green();
    const SpriteRenderer* first = spriteChildren.front().Get();
    return first ? first->color : Color::green();
}

void SpriteFaderGroup::SetColor(Color c)
{
    for (const Handle<SpriteRenderer>& sprite : spriteChildren)
        if (SpriteRenderer* s = sprite.Get()) s->color = c;
}
