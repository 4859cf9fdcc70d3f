/*
 * Checks that a timeline's bound objects get their full alpha if they are switched off when the
 * controller wakes, and are left alone if they are active.
 */
#include "core/fade/FadeTool.h"
#include "platform/engine/Engine.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/timeline/TimelinePlayer.h"
#include "space/camera/CameraTrackController.h"

#include <gtest/gtest.h>

namespace {

TEST(CameraTrackControllerTest, BoundObjectsSwitchedOffAreSetToFullAlphaAndTheOthersAreLeft)
{
    Engine engine;
    auto faded = [](const char* name, bool active) {
        GameObject* o = GameObject::Create(name);
        o->AddComponent<SpriteRenderer>()->color.a = 0.0f;
        // A maximum other than 1 shows that full alpha means the fade tool's own limit.
        o->AddComponent<FadeTool>()->fadeAlphaMax = 0.8f;
        o->SetActive(active);
        return o;
    };
    GameObject* hidden = faded("Hidden", false);
    GameObject* shown = faded("Shown", true);
    GameObject* playerObject = GameObject::Create("Sequence");
    // Kept switched off while the bindings are filled in, so the controller finds them when it
    // wakes. The empty binding C has to be passed over without harm.
    playerObject->SetActive(false);
    auto* player = playerObject->AddComponent<TimelinePlayer>();
    player->playOnAwake = false;
    player->bindings = {{"A", {hidden}}, {"B", {shown}}, {"C", {}}};
    playerObject->AddComponent<CameraTrackController>();
    playerObject->SetActive(true);

    EXPECT_FLOAT_EQ(hidden->GetComponent<SpriteRenderer>()->color.a, 0.8f);
    EXPECT_FLOAT_EQ(shown->GetComponent<SpriteRenderer>()->color.a, 0.0f);
}

} // namespace
