/*
 * Registers the renderer with its mask enum and two described fields, and picks its tint from the
 * property block, which is not among those fields.
 */
#include "platform/skeleton/MeshRenderer.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"

HUSH_REGISTER_ENUM(MeshRenderer::MaskInteraction, {{"None", MeshRenderer::MaskInteraction::None},
                                                   {"VisibleOutsideMask", MeshRenderer::MaskInteraction::VisibleOutsideMask}});
HUSH_REGISTER_COMPONENT(MeshRenderer);

Color PropertyBlock::GetColor(std::string_view name) const
{
    const auto it = colors_.find(name);
    return it == colors_.end() ? Color::white() : it->second;
}

Color MeshRenderer::Tint() const
{
    // HasColor is asked first because GetColor gives white for an unset name, which would hide a
    // set "_BaseColor".
    if (block_.HasColor("_Color")) return block_.GetColor("_Color");
    return block_.GetColor("_BaseColor");
}

void MeshRenderer::Describe(FieldTable<MeshRenderer>& t)
{
    t.Field("sortingOrder", &MeshRenderer::sortingOrder);
    t.Field("maskInteraction", &MeshRenderer::maskInteraction);
}
