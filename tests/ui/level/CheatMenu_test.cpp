#include <gtest/gtest.h>

#include "platform/scene/GameObject.h"
#include "platform/scene/LifecycleRecorder.h"
#include "platform/ui/Text.h"
#include "ui/debug/OnScreenDebug.h"
#include "ui/level/CheatMenu.h"

namespace {

class CheatMenuTest : public EngineTest {};

TEST_F(CheatMenuTest, TheMenuButtonTogglesThePanelAndAControlOutsideItClosesIt)
{
    GameObject* object = GameObject::Create("CheatMenu");
    auto* menu = object->AddComponent<CheatMenu>();
    GameObject* panel = GameObject::Create("Panel", object);
    GameObject* inside = GameObject::Create("NextScene", panel);
    GameObject* outside = GameObject::Create("Elsewhere");
    panel->SetActive(false);

    EXPECT_FALSE(menu->ShouldHideMenuOnSelected(outside)) << "a hidden panel has nothing to close";
    menu->ToggleShowMenu();
    EXPECT_TRUE(menu->IsShown());
    EXPECT_FALSE(menu->ShouldHideMenuOnSelected(inside));
    EXPECT_FALSE(menu->ShouldHideMenuOnSelected(nullptr));
    EXPECT_TRUE(menu->ShouldHideMenuOnSelected(outside));
    menu->HideMenu();
    EXPECT_FALSE(menu->IsShown());
}

TEST_F(CheatMenuTest, TheDebugOverlayShowsTheFirstTwentyCharacters)
{
    EXPECT_EQ(OnScreenDebug::GetInstance(), nullptr);
    GameObject* object = GameObject::Create("OnScreenDebug");
    auto* overlay = object->AddComponent<OnScreenDebug>();
    auto* text = GameObject::Create("DebugText", GameObject::Create("DebugPanel", object))->AddComponent<Text>();
    ASSERT_EQ(OnScreenDebug::GetInstance(), overlay);
    overlay->SetDebugText("Room_Kitchen_With_A_Long_Name");
    EXPECT_EQ(text->text, "Room_Kitchen_With_A_");
}

} // namespace
