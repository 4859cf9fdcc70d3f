/*
 * Drives the message overlay through a running test engine: a request to the menu manager loads
 * the WarningOverlay scene beside Level1, a builder makes its objects in code, and frames are
 * stepped so that loading and fading take place. The tests cover the text tags, the opening and
 * closing sequence, and the layout taken from a preset. The overlay pointer links the scene
 * builder to the tests and is null until the scene has been built.
 */
#include "core/analytics/ManagerRig.h"
#include "core/fade/FadeTool.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/level/InterfaceFadeTargets.h"
#include "ui/menus/MessageOverlay.h"

#include <gtest/gtest.h>

namespace {

using Type = MessageOverlay::MessageType;

class MessageOverlayTest : public ::testing::Test {
protected:
    MessageOverlayTest()
    {
        rig.AddMenuRow(MenuManager::MenuType::WarningOverlay, "WarningOverlay");
        rig.Start();
        engine.scenes().AddBuiltScene("Level1", [](const BuildScene&, LoadedScene&) { return GameError(); });
        // Runs when the scene is loaded, not here, and stores the new component in overlay for the
        // tests to reach. The scene owns the canvas after the move, so root is taken before it,
        // while canvas still holds the pointer.
        engine.scenes().AddBuiltScene("WarningOverlay", [this](const BuildScene&, LoadedScene& scene) {
            auto canvas = std::make_unique<GameObject>("Canvas");
            canvas->AddComponent<Canvas>();
            canvas->AddComponent<RectTransform>();
            GameObject* root = canvas.get();
            scene.AddRoot(std::move(canvas));
            GameObject* object = GameObject::Create("Overlay", root);
            object->AddComponent<RectTransform>();
            overlay = object->AddComponent<MessageOverlay>();
            auto addText = [&](const char* name, GameObject* parent) {
                GameObject* child = GameObject::Create(name, parent);
                child->AddComponent<RectTransform>();
                Text* text = child->AddComponent<Text>();
                child->AddComponent<TextFadeTarget>();
                child->AddComponent<FadeTool>();
                return text;
            };
            overlay->headline = addText("Headline", object);
            // The description is a child of the headline, so its anchored position counts from
            // there. The button below is a child of the overlay object instead.
            overlay->description = addText("Description", overlay->headline->gameObject());
            GameObject* button = GameObject::Create("Cancel", object);
            button->AddComponent<RectTransform>();
            overlay->cancelButton = button->AddComponent<Button>();
            return GameError();
        });
        SceneManager::LoadScene("Level1");
        // What the load manager does with every menu scene notice.
        loaded = SceneManager::sceneLoaded().Subscribe([this](Scene scene, LoadSceneMode) { rig.menus->MenuLoaded(scene); });
        unloaded = SceneManager::sceneUnloaded().Subscribe([this](Scene scene) { rig.menus->MenuUnloaded(scene); });
    }

    // Two frames are enough for the requested scene to be built and overlay to be set.
    void Open(Type type)
    {
        rig.menus->AddWarningOverlay(type);
        engine.RunFrames(2);
    }

    // Members are destroyed in reverse order, so the subscriptions go before the rig that their
    // callbacks use, and the rig before the engine.
    Engine engine;
    ManagerRig rig;
    MessageOverlay* overlay = nullptr;
    Subscription loaded, unloaded;
};

TEST_F(MessageOverlayTest, EachKindHasItsTexts)
{
    struct Case {
        Type type;
        const char* headline;
        const char* description;
    };
    // TagsForType reads the store at call time, so it has to be set before the table is checked.
    // With GOG the achievements kinds get no Steam text.
    rig.build->pcStore = BuildSettings::PC_Store::GOG;
    const Case cases[] = {
        {Type::MemoryFull, "AlertMemoryHeadline", "AlertMemoryDescription"},
        {Type::AchievementsNotAvailable, "AlertAchievementsLoginHeadline", "AlertAchievementsDefault"},
        {Type::AchievementsNotSignedIn, "AlertAchievementsLoginHeadline", "AlertAchievementsDefault"},
        {Type::AchievementsOfflineError, "AlertAchievementsLoginHeadline", "AlertAchievementsOfflineIOS"},
        {Type::SteamOverlayDisabled, "AlertSteamOverlayHeadline", "AlertSteamOverlayDescription"},
        {Type::DefaultError, "AlertDefaultHeadline", "AlertDefaultDescription"},
        {static_cast<Type>(99), "AlertDefaultHeadline", "AlertDefaultDescription"},
    };
    for (const Case& c : cases) {
        const auto [headline, description] = MessageOverlay::TagsForType(c.type);
        EXPECT_EQ(headline, c.headline) << static_cast<int>(c.type);
        EXPECT_EQ(description, c.description) << static_cast<int>(c.type);
    }
    rig.build->pcStore = BuildSettings::PC_Store::Steam; // a Steam build names Steam
    EXPECT_EQ(MessageOverlay::TagsForType(Type::AchievementsNotAvailable).second, "AlertAchievementsSteam");
}

TEST_F(MessageOverlayTest, OpensOnTheFirstKindFadesInAndClosesOnce)
{
    // Both requests come before any frame runs, so the second arrives while the first is still
    // pending and must not replace its kind.
    rig.menus->AddWarningOverlay(Type::MemoryFull);
    rig.menus->AddWarningOverlay(Type::DefaultError);
    engine.RunFrames(2);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->alertType, Type::MemoryFull);
    // Without a text table the tags themselves show.
    EXPECT_EQ(overlay->headline->text, "AlertMemoryHeadline");
    EXPECT_EQ(overlay->description->text, "AlertMemoryDescription");
    engine.RunFrames(20); // 0.2 s fade in
    EXPECT_FLOAT_EQ(overlay->headline->color.a, 1.0f);

    overlay->RemoveAlert();
    overlay->RemoveAlert(); // during the fade-out: ignored
    engine.RunFrames(8);
    EXPECT_TRUE(SceneManager::GetSceneByName("WarningOverlay").IsValid()); // still fading out over 0.2 s
    // Sixteen frames in all cover the fade and the unload. The fixture does not clear overlay, so
    // it must not be read from here on. The one scene left is Level1.
    engine.RunFrames(8);
    EXPECT_FALSE(SceneManager::GetSceneByName("WarningOverlay").IsValid());
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(MessageOverlayTest, StacksHeadlineTextAndButtonFromThePreset)
{
    Open(Type::MemoryFull);
    ASSERT_NE(overlay, nullptr);
    overlay->headline->text = "One line";
    overlay->description->text = "Another line";
    SettingsMessageOverlay preset;
    preset.textWidth = 500;
    preset.buttonSize = 70;
    preset.fontSizeHeadline = 40;
    preset.fontSizeText = 20;
    overlay->UpdateDeviceUISettings(&preset);
    auto* head = overlay->headline->GetComponent<RectTransform>();
    auto* body = overlay->description->GetComponent<RectTransform>();
    auto* button = overlay->cancelButton->GetComponent<RectTransform>();
    // The rect is 0.001 taller than the height used for stacking, so that is taken off. With
    // heights of 50 and 30 and gaps of 400, 40 and 40, the body sits at -(50 + 40) = -90 from the
    // headline and the button at -(400 + 50 + 40 + 30 + 40) = -560 from the overlay.
    const float h1 = head->sizeDelta.y - 0.001f;
    const float h2 = body->sizeDelta.y - 0.001f;
    EXPECT_GT(h1, 0.0f);
    EXPECT_GT(h2, 0.0f);
    EXPECT_EQ(overlay->headline->fontSize, 40);
    EXPECT_FLOAT_EQ(body->sizeDelta.x, 500.0f);
    EXPECT_FLOAT_EQ(head->anchoredPosition.y, -preset.topToHeadlineY);
    EXPECT_FLOAT_EQ(body->anchoredPosition.y, -(h1 + preset.headlineToTextY));
    EXPECT_FLOAT_EQ(button->anchoredPosition.y,
                    -(preset.topToHeadlineY + h1 + preset.headlineToTextY + h2 + preset.textToButtonY));
    EXPECT_FLOAT_EQ(button->sizeDelta.x, 70.0f);
}

} // namespace
