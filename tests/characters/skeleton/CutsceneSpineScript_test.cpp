// A cutscene skeleton takes its fixed tint through its renderer when it is created.

#include "characters/skeleton/CutsceneSpineScript.h"

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/skeleton/MeshRenderer.h"

#include <gtest/gtest.h>

namespace {

// Checks both ways a tint reaches the renderer: from the authored field on creation, and from a
// direct call later.
TEST(CutsceneSpineScriptTest, CreationTintsTheRendererAndALaterColourLeavesTheAuthoredOne)
{
    Engine engine;
    GameObject* figure = GameObject::Create("Figure");
    // Kept inactive until the colour is set, because the script reads the field when the object
    // becomes active.
    figure->SetActive(false);
    auto* renderer = figure->AddComponent<MeshRenderer>();
    auto* script = figure->AddComponent<CutsceneSpineScript>();
    const Color dusk(0.4f, 0.4f, 0.6f, 1.0f);
    script->color = dusk;
    figure->SetActive(true);
    EXPECT_EQ(renderer->Tint(), dusk);

    script->SetShaderColor(Color::red());
    EXPECT_EQ(renderer->Tint(), Color::red());
    // The later tint goes to the renderer alone, so the authored colour stays available.
    EXPECT_EQ(script->color, dusk);
}

} // namespace
