/*
 * Registers two components and an enum's names with the content system, and ties content field
 * names to the members they fill. A name passed to Field is the key used in content, so renaming
 * one breaks content that uses it.
 */
#include "platform/graphics/SpriteRenderer.h"

#include "platform/content/ComponentRegistry.h"

HUSH_REGISTER_ENUM(TextLabel::Alignment, {{"Left", TextLabel::Alignment::Left},
                                          {"Center", TextLabel::Alignment::Center},
                                          {"Right", TextLabel::Alignment::Right}});
HUSH_REGISTER_COMPONENT(SpriteRenderer);
HUSH_REGISTER_COMPONENT(TextLabel);

void SpriteRenderer::Describe(FieldTable<SpriteRenderer>& t)
{
    t.Field("sprite", &SpriteRenderer::sprite);
    t.Field("color", &SpriteRenderer::color);
    t.Field("size", &SpriteRenderer::size, ContentRanges::kWorldSize);
    t.Field("flipX", &SpriteRenderer::flipX);
    t.Field("sortingOrder", &SpriteRenderer::sortingOrder);
}

void TextLabel::Describe(FieldTable<TextLabel>& t)
{
    t.Field("text", &TextLabel::text);
    t.Field("color", &TextLabel::color);
    t.Field("characterSize", &TextLabel::characterSize, ContentRanges::kWorldSizeAboveZero);
    t.Field("alignment", &TextLabel::alignment);
    t.Field("bold", &TextLabel::bold);
    t.Field("sortingOrder", &TextLabel::sortingOrder);
    // Shares the range of a sprite's size, not that of characterSize, because 0 has a meaning
    // here: no wrap.
    t.Field("wrapWidth", &TextLabel::wrapWidth, ContentRanges::kWorldSize);
}
