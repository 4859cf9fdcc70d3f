// The hide action's side of hiding, with the heroine as a stand-in: the start tile beside the
// hiding place by the side she comes from, the phases through her hide state's change moments,
// the icons, and coming out on a second press.

#include "items/ActionWorld.h"

#include "core/shared/AnimationCustom.h"
#include "items/actions/SceneActionHide.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "space/tiles/TileMap.h"
#include "space/tiles/TileMapGuide.h"

namespace {

constexpr int kHideMapWidth = 20;
// Column turns a column into an index on this row: column 10 is 1 * 20 + 10 = 30.
constexpr int kRow = 1;

class Hiding : public ActionWorld {
protected:
    Hiding()
    {
        GameObject* tilemap = GameObject::Create("Tilemap", layerObject);
        TileMap* map = tilemap->AddComponent<TileMap>();
        map->mapSize = {static_cast<float>(kHideMapWidth), 5.0f};
        map->tiles.assign(static_cast<std::size_t>(kHideMapWidth * 5), Handle<GameObject>());
        guide = tilemap->AddComponent<TileMapGuide>();
        handler = Item("Curtain");
        hide = Action<SceneActionHide>(handler, "Hide");
        // The hiding place is at column 10 with free columns on both sides, so the start tiles are
        // columns 9 and 11. It is placed before the first frame runs.
        hide->transform().SetPosition(Column(10));
        engine.Frame();
    }
    Vector3 Column(int column) { return guide->getTilePositionAtIndex(kRow * kHideMapWidth + column, 0.0f); }
    void HeroineAt(int column) { heroine->transform().SetPosition(Column(column)); }

    TileMapGuide* guide = nullptr;
    SceneItemActionHandler* handler = nullptr;
    SceneActionHide* hide = nullptr;
};

// The side is chosen by comparing her x with the two start tiles: from column 3 the nearer one is
// 9 and she faces right, from column 16 it is 11 and she faces left. On a tie the right one wins.
TEST_F(Hiding, SheStartsBesideThePlaceOnHerSideFacingIt)
{
    struct Case {
        const char* what;
        float x;
        int column;
        LookDirection facing;
    };
    const float halfway = (Column(9).x + Column(11).x) / 2.0f;
    const Case cases[] = {
        {"from the left", Column(3).x, 9, LookDirection::Right},
        {"from the right", Column(16).x, 11, LookDirection::Left},
        {"halfway between the start tiles", halfway, 11, LookDirection::Left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hide->ChooseStartPosition(c.x);
        EXPECT_FLOAT_EQ(hide->StopPoint().x, Column(c.column).x);
        EXPECT_EQ(hide->viewDirection, c.facing);
    }
    // The tiles beside the place are used with the default distance. With {2, 0} no side is
    // chosen, so the view direction set on the next line must come through unchanged.
    hide->startDistanceInTiles = {2.0f, 0.0f};
    hide->viewDirection = LookDirection::Both;
    hide->ChooseStartPosition(Column(3).x);
    EXPECT_FLOAT_EQ(hide->StopPoint().x, Column(10).x) << "any other distance: the action's own position";
    EXPECT_EQ(hide->viewDirection, LookDirection::Both);
}

// One action runs the whole round trip. The begin and the change moment are each used twice, and
// the state tells them apart: a begin in NotStarted walks her there, a begin in Hidden brings her
// out.
TEST_F(Hiding, APressHidesHerThroughHerHideStateAndTheNextPressBringsHerOut)
{
    HeroineAt(3);
    handler->AddFocus();
    EXPECT_EQ(hide->iconType, SceneItemIcon::ActionIconType::SingleArrowUp);
    handler->ActionBegin();
    EXPECT_TRUE(Called("stop Hide"));
    EXPECT_EQ(hide->state, SceneActionHide::State::WalkToStart);

    hide->ArrivedAtPoint();
    EXPECT_EQ(hide->state, SceneActionHide::State::ArrivedAtStart);
    // Arrival alone does not hide her; the hide starts when she leaves StopAtPoint. Control is
    // taken and her move goal cleared at that point, so an older goal cannot pull her away.
    heroine->stateChanged.Raise(MC_StateType::StopAtPoint, MC_StateType::StandMove);
    EXPECT_EQ(events, std::vector<std::string>{"control taken"}) << "leaving the stop in any direction starts the hide";
    EXPECT_TRUE(Called("reset goal"));
    EXPECT_TRUE(Called("hide Hide"));
    EXPECT_EQ(hide->state, SceneActionHide::State::GoingToHide);
    EXPECT_FALSE(hide->CanLeaveAction());

    // Called in place of her hide state. In GoingToHide it means she is now hidden, and further
    // down, in Hidden, it means she is out again.
    hide->MakeActionChanges();
    EXPECT_EQ(hide->state, SceneActionHide::State::Hidden);
    EXPECT_EQ(Count("control back"), 1) << "she may press to come out";
    EXPECT_EQ(hide->iconType, SceneItemIcon::ActionIconType::SingleArrowDown);

    handler->ActionBegin();
    EXPECT_TRUE(Called("unhide"));
    EXPECT_EQ(hide->state, SceneActionHide::State::Hidden) << "her state comes out and reports its change moment";
    // The second change moment returns the action to NotStarted and hands control back again,
    // hence a count of two.
    hide->MakeActionChanges();
    EXPECT_EQ(hide->state, SceneActionHide::State::NotStarted);
    EXPECT_EQ(Count("control back"), 2);
    EXPECT_TRUE(hide->gameObject()->activeSelf()) << "a hiding place is used any number of times";
}

TEST_F(Hiding, HideDataOnTheNextAnimationGivesTheIcon)
{
    GameObject* out = GameObject::Create("EndHide", hide->gameObject());
    // The data sits on a child of the action and no animation field is set here, so the child has
    // to be enough for it to be found.
    auto* data = out->AddComponent<SceneActionHideData>();
    data->iconType = SceneItemIcon::ActionIconType::DobbeltArrowVertical;
    data->iconArrow = SceneItemIcon::ActionIconArrow::Left;
    hide->SetIconType();
    EXPECT_EQ(hide->iconType, SceneItemIcon::ActionIconType::SingleArrowUp) << "no data on the hide-in";
    // The icon shows what the next press would do, so once she is hidden the data for coming out
    // applies.
    hide->state = SceneActionHide::State::Hidden;
    hide->SetIconType();
    EXPECT_EQ(hide->iconType, SceneItemIcon::ActionIconType::DobbeltArrowVertical);
    EXPECT_EQ(hide->iconArrow, SceneItemIcon::ActionIconArrow::Left);
}

// The phase picks the animation whose sound plays: startHide while she goes in, endHide while she
// is hidden.
TEST_F(Hiding, EachAnimationsSoundPlaysAfterItsDelayInWholeSeconds)
{
    struct Case {
        const char* child;
        SceneActionHide::State phase;
        std::uint64_t delay;
    };
    const Case cases[] = {{"StartHide", SceneActionHide::State::GoingToHide, 2},
                          {"EndHide", SceneActionHide::State::Hidden, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.child);
        GameObject* o = GameObject::Create(c.child, hide->gameObject());
        auto* animation = o->AddComponent<AnimationCustom>();
        animation->audioDelay = c.delay;
        auto* source = o->AddComponent<AudioSource>();
        source->playOnAwake = false;
        // At 5 seconds the clip outlasts the longest wait, so a sound that has started is still
        // playing at the last check.
        source->SetClip(AudioClip::Silence("rustle", 5.0f));
        (c.phase == SceneActionHide::State::GoingToHide ? hide->startHide : hide->endHide) = animation;
        hide->state = c.phase;
        hide->PlaySound(0.0f);
        EXPECT_EQ(source->isPlaying(), c.delay == 0);
        // At 60 frames a second a delay of 2 gives 118 frames, just short of the 120 it needs; the
        // 3 frames after the check bring it to 121.
        engine.RunFrames(static_cast<int>(c.delay) * 60 - 2);
        EXPECT_EQ(source->isPlaying(), c.delay == 0) << "not before its delay";
        engine.RunFrames(3);
        EXPECT_TRUE(source->isPlaying());
    }
}

} // namespace
