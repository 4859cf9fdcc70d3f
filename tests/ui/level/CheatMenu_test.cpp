/*
 * Checks the cheat menu's panel handling and the length limit of the debug overlay. The menu first
 * settles on one panel, and toggling, hiding and the question whether a selection should close it
 * then work on that panel. Which panel it is depends on the build's cheat setting and on whether a
 * release panel was assigned. The objects are built in code, so a frame is run where the menu has
 * to start before it is asked.
 */
#include <gtest/gtest.h>

#include "core/analytics/ManagerRig.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Application.h"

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
    // No panel field is set in this test, so the menu has to get to its panel through its
    // children.
    GameObject* panel = GameObject::Create("Panel", object);
    GameObject* inside = GameObject::Create("NextScene", panel);
    GameObject* outside = GameObject::Create("Elsewhere");
    panel->SetActive(false);

    EXPECT_FALSE(menu->ShouldHideMenuOnSelected(outside)) << "a hidden panel has nothing to close";
    menu->ToggleShowMenu();
    EXPECT_TRUE(menu->IsShown());
    EXPECT_FALSE(menu->ShouldHideMenuOnSelected(inside));
    // Nothing selected is not the same as something outside being selected, so the panel stays
    // open.
    EXPECT_FALSE(menu->ShouldHideMenuOnSelected(nullptr));
    EXPECT_TRUE(menu->ShouldHideMenuOnSelected(outside));
    menu->HideMenu();
    EXPECT_FALSE(menu->IsShown());
}

// The panel a build opens: the release panel only with a cheat selection and one authored, the
// work panel otherwise; the chosen one shows the version and the toggle clicks.
TEST_F(CheatMenuTest, ACheatSelectionOpensTheReleasePanelWhenThereIsOneAndTheWorkPanelOtherwise)
{
    struct Case {
        GameManager::CheatMenu cheat;
        bool withRelease;
        const char* opens;
    };
    ManagerRig rig;
    rig.Start();
    // Only a cheat selection together with a release panel opens Release; taking away either one
    // leads to Work.
    for (const Case& c : {Case{GameManager::CheatMenu::CheatSelection, true, "Release"},
                          Case{GameManager::CheatMenu::CheatSelection, false, "Work"},
                          Case{GameManager::CheatMenu::FullCheat, true, "Work"}}) {
        SCOPED_TRACE(c.opens + std::string(c.withRelease ? " with a release panel" : " without one"));
        // The setting has to be in place before the frame below, in which the new menu starts.
        rig.build->ingameCheatMenu = c.cheat;
        GameObject* object = GameObject::Create("CheatMenu");
        auto* menu = object->AddComponent<CheatMenu>();
        GameObject* work = GameObject::Create("Work", object);
        auto* version = GameObject::Create("VersionText", work)->AddComponent<Text>();
        // Both panels begin switched off, so an active one after the toggle was opened by it.
        work->SetActive(false);
        menu->menuPanelWork = work;
        if (c.withRelease) {
            GameObject* release = GameObject::Create("Release", object);
            GameObject::Create("VersionText", release)->AddComponent<Text>();
            release->SetActive(false);
            menu->menuPanelRelease = release;
        }
        auto* click = GameObject::Create("Click")->AddComponent<AudioSource>();
        // One second of silence is still playing when it is checked right after the toggle.
        click->SetClip(AudioClip::Silence("click", 1.0f));
        menu->buttonClickedSound = click;
        // Lets the menu start, after which its panel is chosen and the version text filled in.
        Engine::Current()->Frame(1.0f / 60.0f);

        ASSERT_NE(menu->MenuPanel(), nullptr);
        EXPECT_EQ(menu->MenuPanel()->name(), c.opens);
        if (menu->MenuPanel() == work) {
            EXPECT_EQ(version->text, Application::version());
        }
        menu->ToggleShowMenu();
        EXPECT_TRUE(menu->MenuPanel()->activeSelf());
        // Work may only be active when it is itself the chosen panel, so with Release chosen it
        // must have stayed off.
        EXPECT_FALSE(work->activeSelf() && menu->MenuPanel() != work) << "only the chosen panel opens";
        EXPECT_TRUE(click->isPlaying());
    }
}

TEST_F(CheatMenuTest, TheMenusOwnObjectAndAnythingBelowACheatMenuArePartOfIt)
{
    GameObject* object = GameObject::Create("CheatMenu");
    auto* menu = object->AddComponent<CheatMenu>();
    // The button sits two levels down, so looking at the direct parent alone would not find the
    // menu.
    GameObject* deep = GameObject::Create("Button", GameObject::Create("Panel", object));
    EXPECT_TRUE(menu->IsPartOfMenu(object));
    EXPECT_TRUE(menu->IsPartOfMenu(deep));
    EXPECT_FALSE(menu->IsPartOfMenu(GameObject::Create("Elsewhere")));
    EXPECT_FALSE(menu->IsPartOfMenu(nullptr));
}

TEST_F(CheatMenuTest, TheDebugOverlayShowsTheFirstTwentyCharacters)
{
    // Nothing may be left over from an earlier test, or the instance found below could be the
    // wrong one.
    EXPECT_EQ(OnScreenDebug::GetInstance(), nullptr);
    GameObject* object = GameObject::Create("OnScreenDebug");
    auto* overlay = object->AddComponent<OnScreenDebug>();
    // The text is added after the overlay and no frame runs in between, so setting the text must
    // work without waiting for a start.
    auto* text = GameObject::Create("DebugText", GameObject::Create("DebugPanel", object))->AddComponent<Text>();
    ASSERT_EQ(OnScreenDebug::GetInstance(), overlay);
    overlay->SetDebugText("Room_Kitchen_With_A_Long_Name");
    EXPECT_EQ(text->text, "Room_Kitchen_With_A_");
}

} // namespace
