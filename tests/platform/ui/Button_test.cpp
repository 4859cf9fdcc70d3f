/*
 * Checks how a Button turns its own flags and the CanvasGroups above it into a state and a tint,
 * and when a click makes a sound. The fixture puts the button on the same object as an Image, and
 * the tests read the tint back from that image. Changes made through the button's setters show at
 * once, while changes to groups, parents and graphics are read after the next frame.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"

namespace {

class ButtonTest : public UiTest {
protected:
    ButtonTest()
    {
        image = MakeImage(MakeCanvas()->gameObject(), "Button", {0, 0, 50, 20});
        button = image->gameObject()->AddComponent<Button>();
    }

    Image* image = nullptr;
    Button* button = nullptr;
};

} // namespace

TEST_F(ButtonTest, TheTintFollowsTheStateAndDisabledThenPressedWin)
{
    // Four different colours, in the order normal, highlighted, pressed, disabled, so that a wrong
    // state cannot pass by having the right tint.
    const Button::ColorBlock colors{Color::red(), Color::green(), Color::blue(), Color(1, 1, 1, 0.25f)};
    button->SetColors(colors);
    EXPECT_EQ(button->colors(), colors);
    EXPECT_EQ(Button::DefaultColorBlock(), Button::ColorBlock{});

    using S = Button::State;
    // The rows with several flags set fix the precedence: disabled beats pressed, and pressed
    // beats highlighted. A new state needs rows against each of these.
    struct Case {
        const char* what;
        bool interactable, groupLocks, highlighted, pressed;
        S state;
        Color tint;
    } const cases[] = {
        {"normal", true, false, false, false, S::Normal, Color::red()},
        {"the mouse over it", true, false, true, false, S::Highlighted, Color::green()},
        {"held down", true, false, false, true, S::Pressed, Color::blue()},
        {"held down with the mouse over it", true, false, true, true, S::Pressed, Color::blue()},
        {"switched off, the mouse over it", false, false, true, false, S::Disabled, Color(1, 1, 1, 0.25f)},
        {"held down but switched off", false, false, false, true, S::Disabled, Color(1, 1, 1, 0.25f)},
        {"locked by a group above", true, true, true, false, S::Disabled, Color(1, 1, 1, 0.25f)},
    };
    // The group sits on the button's parent, so it can lock the button while the button's own
    // interactable flag stays true.
    auto* group = button->gameObject()->parent()->AddComponent<CanvasGroup>();
    for (const Case& c : cases) {
        // Every round writes all four inputs, so no row inherits a flag from the one before. The
        // two plain fields come first, so they are in place when the setters run.
        button->interactable = c.interactable;
        group->interactable = !c.groupLocks;
        button->SetHighlighted(c.highlighted);
        button->SetPressed(c.pressed);
        EXPECT_EQ(button->currentState(), c.state) << c.what;
        EXPECT_EQ(image->tint, c.tint) << c.what;
    }
}

TEST_F(ButtonTest, EveryClickThatRunsPlaysTheClickSoundAndNoOtherDoes)
{
    auto* sound = GameObject::Create("Sounds")->AddComponent<AudioSource>();
    // With this off, only a click can make the source play.
    sound->playOnAwake = false;
    sound->SetClip(AudioClip::Silence("click", 1.0f));
    button->clickSound = Handle<AudioSource>(sound);
    bool soundingWhenListRan = false;
    // The listener notes whether the sound had already begun when the click reached it, which pins
    // the order inside Click.
    Subscription s = button->clicked.Subscribe([&] { soundingWhenListRan = sound->isPlaying(); });

    button->Click();
    EXPECT_TRUE(sound->isPlaying()) << "a click from code sounds too";
    EXPECT_TRUE(soundingWhenListRan) << "the sound starts before the click is handled";

    // The clip lasts a second and no frame has run, so without this stop the first click's sound
    // would still be playing and the next check would fail.
    sound->Stop();
    button->interactable = false;
    button->Click();
    EXPECT_FALSE(sound->isPlaying()) << "a button that cannot be used stays silent";
    button->interactable = true;
    // The button is usable again but its component is off, which must silence a click by itself.
    button->SetEnabled(false);
    button->Click();
    EXPECT_FALSE(sound->isPlaying());
}

TEST_F(ButtonTest, TheTintFollowsGroupsAndGraphicsThatComeAndGoBetweenFrames)
{
    button->normalColor = Color::red();
    button->disabledColor = Color::blue();
    engine.Frame();
    EXPECT_EQ(image->tint, Color::red());

    // Moved under a locked group, and the group destroyed again.
    GameObject* locked = GameObject::Create("Locked", image->gameObject()->parent());
    auto* group = locked->AddComponent<CanvasGroup>();
    group->interactable = false;
    engine.Frame();
    EXPECT_EQ(image->tint, Color::red()) << "a group beside it locks nothing";
    image->gameObject()->SetParent(locked);
    engine.Frame();
    EXPECT_EQ(image->tint, Color::blue()) << "moved under the locked group";
    // Only the group goes; the button stays under the same parent, so the tint must come from
    // looking at the groups again.
    engine.DestroyImmediate(group);
    engine.Frame();
    EXPECT_EQ(image->tint, Color::red()) << "the group gone";

    // Its own graphic replaced: the new one takes the tint.
    engine.DestroyImmediate(image);
    // The fixture's image pointer is dead from here on, so the object is reached through the
    // button.
    auto* second = button->gameObject()->AddComponent<Image>();
    engine.Frame();
    EXPECT_EQ(second->tint, Color::red());
}
