/*
 * Pushes an authored colour to the renderer at creation; later calls reuse the same property block
 * and replace its "_Color" entry.
 */
#include "characters/skeleton/CutsceneSpineScript.h"

#include "platform/content/ComponentRegistry.h"

HUSH_REGISTER_COMPONENT(CutsceneSpineScript);

void CutsceneSpineScript::Awake()
{
    block.Clear();
    SetShaderColor(color);
}

void CutsceneSpineScript::SetShaderColor(Color c)
{
    block.SetColor("_Color", c);
    if (MeshRenderer* renderer = GetComponent<MeshRenderer>()) renderer->SetPropertyBlock(block);
}

void CutsceneSpineScript::Describe(FieldTable<CutsceneSpineScript>& t)
{
    t.Field("color", &CutsceneSpineScript::color);
}
