/*
 * Checks how the EventSystem turns pointer and finger input into hover, selection, press and click
 * on the topmost graphic. The helpers feed input into a frame, and the tests then read the system,
 * the button and two click counters. A click needs a press and a release on the same button; the
 * press frame alone is reported as consumed, so that the game can ignore it. Only one system acts
 * at a time, and another takes over when it is disabled.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/content/Binding.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

namespace {

// A bindable target that counts the clicks it receives.
class ClickCounter : public Behaviour {
public:
    int clicks = 0;
    int lastArg = 0;
    void Clicked(int arg)
    {
        ++clicks;
        lastArg = arg;
    }
    // Publishes the method under the name that the fixture passes to Bind.
    static void Describe(FieldTable<ClickCounter>& t) { t.Method("Clicked", &ClickCounter::Clicked); }
};

HUSH_REGISTER_COMPONENT(ClickCounter);

// Builds one button that reports each click by two routes, a bound method with a stored argument
// and a subscription from code, so the tests can tell whether both run once.
class EventSystemTest : public UiInputTest {
protected:
    EventSystemTest()
    {
        // Created before any other system, so this is the current one until it is disabled.
        system = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        canvas = MakeCanvas();
        // The button covers x 100..200, y 50..100 in bottom-left screen pixels.
        button = MakeImage(canvas->gameObject(), "Button", {100, 50, 100, 50})->gameObject()->AddComponent<Button>();
        counter = GameObject::Create("Counter")->AddComponent<ClickCounter>();
        Binding b;
        // The argument 7 is stored in the binding and comes back as lastArg when the click runs.
        EXPECT_TRUE(b.Bind(counter, "Clicked", BindingArg(7)));
        button->onClick.push_back(b);
        subscription = button->clicked.Subscribe([this] { ++eventClicks; });
    }

    // Points are given from the bottom left, but the input counts y from the top of the 200-pixel
    // screen: (150, 75) is sent as (150, 125). The move comes before the press so that the press
    // belongs to the new place.
    void PressAt(Vector2 at)
    {
        FrameWith([at](InputState& in) {
            in.PointerMove(at.x, 200.0f - at.y);
            in.PointerPress(0);
        });
    }
    // Runs a frame of its own, so a press and a release made with these helpers are always a frame
    // apart.
    void ReleaseAt(Vector2 at)
    {
        FrameWith([at](InputState& in) {
            in.PointerMove(at.x, 200.0f - at.y);
            in.PointerRelease(0);
        });
    }

    EventSystem* system = nullptr;
    Canvas* canvas = nullptr;
    Button* button = nullptr;
    ClickCounter* counter = nullptr;
    int eventClicks = 0;
    // Keeps the subscription for as long as the fixture. Being declared last, it is destroyed
    // before the counter its lambda writes to.
    Subscription subscription;
};

} // namespace

TEST_F(EventSystemTest, PressAndReleaseOverAButtonClicksItAndTheGameSeesThePressTaken)
{
    ASSERT_EQ(EventSystem::current(), system);
    PressAt({150, 75});
    EXPECT_TRUE(system->PressConsumedThisFrame());
    EXPECT_EQ(system->currentSelectedGameObject(), button->gameObject());
    EXPECT_TRUE(system->IsPointerOverGameObject());
    EXPECT_TRUE(button->pressed());
    EXPECT_EQ(button->graphic()->tint, button->pressedColor);
    EXPECT_EQ(counter->clicks, 0) << "the click waits for the release";

    ReleaseAt({150, 75});
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(counter->lastArg, 7);
    EXPECT_EQ(eventClicks, 1);
    EXPECT_FALSE(system->PressConsumedThisFrame()) << "only the press frame is consumed";
    EXPECT_EQ(button->graphic()->tint, button->highlightedColor) << "let go, with the mouse still over it";
}

TEST_F(EventSystemTest, TheMouseHighlightsTheButtonUnderItAndAFingerNever)
{
    // Moves the mouse without pressing, with the same flip of y as PressAt.
    auto moveTo = [&](Vector2 at) { FrameWith([at](InputState& in) { in.PointerMove(at.x, 200.0f - at.y); }); };
    moveTo({150, 75});
    EXPECT_EQ(system->hoveredButton(), button);
    EXPECT_EQ(button->currentState(), Button::State::Highlighted);
    EXPECT_EQ(button->graphic()->tint, button->highlightedColor);
    moveTo({20, 20});
    EXPECT_EQ(system->hoveredButton(), nullptr);
    EXPECT_EQ(button->graphic()->tint, button->normalColor) << "the highlight goes with the pointer";

    // A panel on a later canvas covers the button: the pointer is over the panel, not the button.
    Image* panel = MakeImage(MakeCanvas("Over", 1)->gameObject(), "Panel", {150, 0, 250, 200});
    // x 175 lies in both the button (100 to 200) and the panel (from 150), so the canvas order
    // decides.
    moveTo({175, 75});
    EXPECT_EQ(system->hoveredButton(), nullptr);
    panel->gameObject()->SetActive(false);
    button->interactable = false;
    moveTo({150, 75});
    EXPECT_EQ(system->hoveredButton(), nullptr) << "a button that cannot be used does not light up";
    button->interactable = true;
    // The pointer has not moved since the last frame: hover is worked out again every frame, so a
    // button that becomes usable lights up under a resting mouse.
    engine.Frame();
    EXPECT_EQ(system->hoveredButton(), button);

    system->SetEnabled(false);
    // No frame runs in between, so the highlight has to be dropped as the system is disabled.
    EXPECT_FALSE(button->highlighted()) << "an event system that stops lets go of its highlight";
    system->SetEnabled(true);
    engine.input().SetTouchSupported(true);
    moveTo({150, 75});
    EXPECT_FALSE(button->highlighted()) << "on a touch screen nothing hovers";
    // Finger positions also count y from the top. The finger goes straight to Pressed without a
    // highlight, and its release ends in Normal, where the mouse would leave Highlighted.
    FrameWith([](InputState& in) { in.FingerDown(1, 150, 200 - 75); });
    EXPECT_EQ(button->currentState(), Button::State::Pressed);
    FrameWith([](InputState& in) { in.FingerUp(1, 150, 200 - 75); });
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(button->currentState(), Button::State::Normal) << "a lifted finger leaves no highlight behind";
}

TEST_F(EventSystemTest, PressesOutsideOrReleasedElsewhereDoNotClick)
{
    PressAt({20, 20});
    EXPECT_FALSE(system->PressConsumedThisFrame());
    EXPECT_EQ(system->currentSelectedGameObject(), nullptr);
    EXPECT_FALSE(system->IsPointerOverGameObject());
    // The release is over the button, but what counts is where the press began.
    ReleaseAt({150, 75});
    EXPECT_EQ(counter->clicks, 0) << "a press that began outside does not click on release";

    PressAt({150, 75});
    // The reverse case: the press was the button's, but (300, 150) is outside it. The button must
    // still be let go, or it would stay drawn as pressed.
    ReleaseAt({300, 150});
    EXPECT_EQ(counter->clicks, 0) << "dragged off before release";
    EXPECT_FALSE(button->pressed());

    // A tap pressed and released within one frame still clicks (the release arrives next frame).
    FrameWith([](InputState& in) {
        in.PointerMove(150, 200 - 75);
        in.PointerPress(0);
        in.PointerRelease(0);
    });
    // The release left over from the last frame is handled here, so the click can only be counted
    // after this second frame.
    engine.Frame();
    EXPECT_EQ(counter->clicks, 1);
}

TEST_F(EventSystemTest, TheTopmostTargetTakesThePressAndLockedButtonsDoNothing)
{
    // A panel on a later canvas covers the button's right half.
    Canvas* over = MakeCanvas("Over", 1);
    Image* panel = MakeImage(over->gameObject(), "Panel", {150, 0, 250, 200});
    PressAt({175, 75});
    ReleaseAt({175, 75});
    EXPECT_TRUE(counter->clicks == 0);
    // The panel has no Button, yet it takes the press and the selection; any graphic that accepts
    // presses shields what lies below it.
    EXPECT_EQ(system->currentSelectedGameObject(), panel->gameObject());
    // The panel stays in place and only stops taking presses, so the same point now reaches the
    // button.
    panel->raycastTarget = false;
    PressAt({175, 75});
    EXPECT_TRUE(system->PressConsumedThisFrame());
    ReleaseAt({175, 75});
    EXPECT_EQ(counter->clicks, 1) << "a graphic that takes no presses lets them through";

    // The group locks the button but leaves its graphic a target: the press is still consumed,
    // while the count stays at 1 and the tint turns to the disabled colour.
    canvas->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
    PressAt({150, 75});
    EXPECT_TRUE(system->PressConsumedThisFrame()) << "a locked button still blocks the tap below it";
    ReleaseAt({150, 75});
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(button->graphic()->tint, button->disabledColor);
}

TEST_F(EventSystemTest, OnlyTheCurrentSystemActsAndTheNextTakesOverWhenItGoes)
{
    // Both systems are enabled and see the same input. The later one has to stay passive, or each
    // tap would count twice.
    auto* second = GameObject::Create("EventSystem2")->AddComponent<EventSystem>();
    EXPECT_EQ(EventSystem::current(), system);
    PressAt({150, 75});
    EXPECT_FALSE(second->PressConsumedThisFrame());
    ReleaseAt({150, 75});
    EXPECT_EQ(counter->clicks, 1) << "one click, not one per system";

    system->SetEnabled(false);
    // The handover happens as the first system is disabled, without a frame in between, so the
    // very next press is not lost.
    EXPECT_EQ(EventSystem::current(), second);
    PressAt({150, 75});
    EXPECT_TRUE(second->PressConsumedThisFrame());
    ReleaseAt({150, 75});
    EXPECT_EQ(counter->clicks, 2);
}

TEST_F(EventSystemTest, ATouchPressesAndReleasesLikeTheMouse)
{
    // 200 - 75 turns the height from the bottom into the distance from the top that the input
    // expects.
    FrameWith([](InputState& in) { in.FingerDown(1, 150, 200 - 75); });
    EXPECT_TRUE(system->PressConsumedThisFrame());
    FrameWith([](InputState& in) { in.FingerUp(1, 150, 200 - 75); });
    EXPECT_EQ(counter->clicks, 1);
}
