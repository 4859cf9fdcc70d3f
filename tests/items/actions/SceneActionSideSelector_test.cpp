// The side selectors: the heroine's camera target against the divider picks the side; either side
// used up switches the whole selector off.

#include "core/layer/GameLayerSeams.h"
#include "items/CompositeProbe.h"
#include "items/actions/SceneActionSideSelector.h"

namespace {

// Her camera target, as the selectors read it.
class FakeRoomHeroine : public Behaviour, public IRoomHeroine {
public:
    void SetPosition(Vector3 p) override { target = p; }
    Vector3 CameraTargetPos() override { return target; }
    Color GetColor() override { return {}; }
    void SetShaderColor(Color) override {}
    void ChangeColor(Color, float) override {}

    // Tests write this directly to place her; the selectors read it through CameraTargetPos.
    Vector3 target;
};

// Holds one door with a selector, its two sides and a divider, and a heroine whose camera target a
// test can move. The sides are probes that record focus and begin calls, so Take shows which side
// was reached and in what order.
class Selectors : public CompositeWorld {
protected:
    Selectors() { she = heroine->gameObject()->AddComponent<FakeRoomHeroine>(); }

    // A door whose selector has its divider at (2, 1) and the sides "First" and "Second".
    template <class S>
    S* MakeSelector()
    {
        // Each call builds a new door and points the fixture's members at its parts. What an
        // earlier call built stays in the world, so a test that still needs it must keep its own
        // pointer.
        handler = Item("Door");
        S* s = Action<S>(handler, "SideSelector");
        first = Probe(s->gameObject(), "First");
        second = Probe(s->gameObject(), "Second");
        divider = GameObject::Create("Divider", s->gameObject());
        // The position is relative to the selector, so it matches the targets in the tests as long
        // as the selector and its parents stand at the origin.
        divider->transform().SetLocalPosition({2.0f, 1.0f, 0.0f});
        return s;
    }
    std::string Chosen(IActionSubHandler* s)
    {
        SceneAction* a = s->GetCurrentAction();
        return a ? a->name() : std::string("none");
    }

    FakeRoomHeroine* she = nullptr;
    SceneItemActionHandler* handler = nullptr;
    ProbeAction* first = nullptr;
    ProbeAction* second = nullptr;
    GameObject* divider = nullptr;
};

TEST_F(Selectors, TheSideFollowsHerTargetAndTheDividerItselfTakesTheSecondSide)
{
    struct Case {
        const char* what;
        bool vertical;
        Vector3 target;
        const char* expected;
    };
    // The first side needs x below 2 or y above 1, strictly: 1.9 gives First, while 2.0 already
    // gives Second. The other coordinate often lies far off, such as y at 5 and -5 or x at -9 and
    // 9, to show that it plays no part.
    const Case cases[] = {
        {"left of the divider", true, {1.9f, 5.0f, 0.0f}, "First"},
        {"exactly at its x: right", true, {2.0f, -5.0f, 0.0f}, "Second"},
        {"right of it", true, {2.1f, 1.0f, 0.0f}, "Second"},
        {"above the divider", false, {-9.0f, 1.1f, 0.0f}, "First"},
        {"exactly at its y: bottom", false, {9.0f, 1.0f, 0.0f}, "Second"},
        {"below it", false, {2.0f, 0.9f, 0.0f}, "Second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The two selectors name their sides and divider differently, so they are filled in
        // through casts to the type just made. The choice itself is read through the interface
        // they share.
        IActionSubHandler* s = nullptr;
        if (c.vertical) s = MakeSelector<SceneActionSelectorVertical>();
        else s = MakeSelector<SceneActionSelectorHorizontal>();
        if (c.vertical) {
            auto* v = static_cast<SceneActionSelectorVertical*>(s);
            v->leftAction = first;
            v->rightAction = second;
            v->leftRightDivider = divider;
        } else {
            auto* h = static_cast<SceneActionSelectorHorizontal*>(s);
            h->topAction = first;
            h->bottomAction = second;
            h->horizontalDivider = divider;
        }
        she->target = c.target;
        EXPECT_EQ(Chosen(s), c.expected);
    }
}

TEST_F(Selectors, CrossingTheDividerBetweenFocusAndBeginMovesTheIcon)
{
    auto* s = MakeSelector<SceneActionSelectorVertical>();
    s->leftAction = first;
    s->rightAction = second;
    s->leftRightDivider = divider;
    she->target = {0.0f, 0.0f, 0.0f};
    // The handler's current entry is the selector itself, not the side it has chosen; the side can
    // therefore still change after this.
    EXPECT_EQ(handler->UpdateActionsAndFindCurrent(), s);
    handler->AddFocus();
    // She moves from x 0 to 4, across the divider at 2, with the focus still on the first side.
    // The begin chooses again, and the focus must move before the second side begins.
    she->target = {4.0f, 0.0f, 0.0f};
    handler->ActionBegin();
    EXPECT_EQ(Take(), (std::vector<std::string>{"focus First", "unfocus First", "focus Second", "begin Second"}));
}

TEST_F(Selectors, OnceOneSideHasRunTheSelectorIsOffAndTheOtherSideNeverOffered)
{
    auto* s = MakeSelector<SceneActionSelectorVertical>();
    s->leftAction = first;
    s->rightAction = second;
    s->leftRightDivider = divider;
    // A plain action after the selector on the same handler, to show what is offered once the
    // selector is off.
    ProbeAction* after = Probe(handler->gameObject(), "LookAtState");
    she->target = {0.0f, 0.0f, 0.0f};
    handler->AddFocus();
    handler->ActionBegin();
    // Finishing the selector switches off the side that ran, and with one side gone the selector
    // follows in the same call.
    s->FinishAction();
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_FALSE(s->gameObject()->activeSelf()) << "the finished side is off, so the selector goes off at once";

    // Seen from the other side it is the handler's next entry that runs, not the right side.
    she->target = {4.0f, 0.0f, 0.0f};
    EXPECT_EQ(handler->UpdateActionsAndFindCurrent(), after);

    // A side that finished on its own: the next refresh switches the selector off.
    auto* again = MakeSelector<SceneActionSelectorVertical>();
    again->leftAction = first;
    again->rightAction = second;
    again->leftRightDivider = divider;
    // Only the second side is off here, and the first could still run. One missing side is enough
    // to switch off the selector, and as this door has no other entry, the handler finds nothing.
    second->gameObject()->SetActive(false);
    EXPECT_EQ(handler->UpdateActionsAndFindCurrent(), nullptr);
    EXPECT_FALSE(again->gameObject()->activeSelf());

    again->Restart(false);
    EXPECT_TRUE(second->gameObject()->activeSelf()) << "a restart brings the sides back";
    EXPECT_FALSE(again->gameObject()->activeSelf()) << "but not the selector";
}

TEST_F(Selectors, AMissingSideOrDividerChoosesNothing)
{
    auto* s = MakeSelector<SceneActionSelectorHorizontal>();
    // The bottom side stays unset as well as the divider, so neither a full pair of sides nor a
    // line to judge by is there.
    s->topAction = first;
    s->horizontalDivider = nullptr;
    // A side that is missing counts like one that is used up.
    EXPECT_TRUE(s->IsWaitingToBeDeactivated());
    EXPECT_EQ(s->GetCurrentAction(), nullptr);
    // A focus with nothing to choose must not fail; it leaves a message made of the selector's
    // type, the text and its name.
    s->AddFocus();
    EXPECT_TRUE(log.Contains("SceneActionSelectorHorizontalCould not choose an action SideSelector"));
    EXPECT_EQ(handler->UpdateActionsAndFindCurrent(), nullptr) << "the handler passes over it";
}

} // namespace
