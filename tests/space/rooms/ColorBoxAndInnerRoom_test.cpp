/*
 * Exercises two things a room can do to the heroine: tint her from a colour box, and narrow the
 * floor she can walk on while she is inside an inner room. The tint tests build a room with a box,
 * move her, then enter the room or switch the box and compare the resulting colour. The inner room
 * tests lay a row of floor tiles, scan it into groups, place a booth, and compare edges, shared
 * spans and recorded calls after Enter and again after Exit. The scan has to come before the
 * booth, and Enter before Exit.
 */
#include "RoomFixture.h"

#include "space/rooms/ColorBox.h"
#include "space/rooms/InnerRoom.h"
#include "space/tiles/TileGroupScript.h"
#include "space/tiles/WalkableGroup.h"

#include <gtest/gtest.h>

namespace {

// The corners differ in alpha as well as in hue, so a swapped corner or a dropped alpha channel
// shows. All four average to (0.5, 0.5, 0.5, 0.625), the value expected at a box's centre.
const Color kTopLeft{1, 0, 0, 1}, kTopRight{0, 1, 0, 0.5f}, kBottomLeft{0, 0, 1, 1}, kBottomRight{1, 1, 1, 0};

// Compares the squared distance over all four channels, so 1e-10 allows a distance of 1e-5 in
// total: enough for float rounding, too little for a wrong blend.
bool Near(const Color& a, const Color& b)
{
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

// The running sum goes above 1 before the division (red reaches 2 for the four corners), which
// relies on Color keeping its components unclamped. An empty list would divide zero by zero.
Color Mean(std::initializer_list<Color> cs)
{
    Color m(0, 0, 0, 0);
    for (const Color& c : cs) m = Color(m.r + c.r, m.g + c.g, m.b + c.b, m.a + c.a);
    const float n = static_cast<float>(cs.size());
    return Color(m.r / n, m.g / n, m.b / n, m.a / n);
}

class Tint : public RoomTest {
protected:
    // A colour box centred at c with size s, below room's "ColorBoxes".
    ColorBox* Box(RoomScript* room, Vector2 c, Vector2 s)
    {
        // A second box in the same room goes below the parent the first one created, so the boxes
        // stay siblings under one "ColorBoxes" object.
        GameObject* parent = room->gameObject()->FindChild("ColorBoxes");
        if (!parent) parent = GameObject::Create("ColorBoxes", room->gameObject());
        GameObject* o = GameObject::Create("Box", parent);
        o->transform().SetPosition({c.x, c.y, 0});
        o->transform().SetLocalScale({s.x, s.y, 1});
        auto* box = o->AddComponent<ColorBox>();
        box->topLeft = kTopLeft;
        box->topRight = kTopRight;
        box->bottomLeft = kBottomLeft;
        box->bottomRight = kBottomRight;
        // The box is added to a room that already exists, so the room has to refresh its boxes
        // before a test asks it for a colour.
        room->UpdateColorBoxes();
        return box;
    }
};

TEST_F(Tint, TheCornersBlendByPosition)
{
    RoomScript* room = Room("Lit", {0, 0}, {8, 8});
    ColorBox* box = Box(room, {0, 0}, {4, 2});
    struct Case {
        Vector2 p;
        Color expected;
    };
    // The box spans x -2..2 and y -1..1, so the first four points are its exact corners. The last
    // one, x = -9, lies far to the left and is clamped to the left edge; at half height that gives
    // the mean of the two left corners, (0.5, 0, 0.5, 1).
    for (const Case& c : {Case{{-2, -1}, kBottomLeft}, Case{{2, 1}, kTopRight}, Case{{2, -1}, kBottomRight},
                          Case{{-2, 1}, kTopLeft}, Case{{0, 0}, Mean({kTopLeft, kTopRight, kBottomLeft, kBottomRight})},
                          Case{{-9, 0}, Mean({kTopLeft, kBottomLeft})}}) {
        SCOPED_TRACE(std::to_string(c.p.x) + " " + std::to_string(c.p.y));
        EXPECT_TRUE(Near(box->ColorForPos(c.p), c.expected));
    }
    // A box of zero width blends along y only (t = 0 across).
    ColorBox* line = Box(room, {3, 0}, {0, 2});
    // At y = 1 the point is on the top edge, and t = 0 across selects the left side, hence the top
    // left corner.
    EXPECT_TRUE(Near(line->ColorForPos({3, 1}), kTopLeft));
    // The room answers with the first box holding the point, else the fallback.
    EXPECT_TRUE(Near(room->ColorForPos({-2, -1}, Color::white()), kBottomLeft));
    // This point is inside the 8 by 8 room but outside both boxes, so the fallback comes from the
    // boxes and not from the room's borders.
    EXPECT_TRUE(Near(room->ColorForPos({-3.5f, 3}, Color::white()), Color::white()));
}

TEST_F(Tint, ALayerChangeFadesHerTintToHerBoxOverTheShiftDuration)
{
    engine.SetStep(0.1f);
    engine.RunFrames(1); // her first frame sets her tint
    RoomScript* room = Room("Lit", {0, 0}, {8, 8});
    Box(room, {0, 0}, {4, 4});
    // She stands at y = -1.1, yet the expected colour is that of the box's centre at y = 0: the
    // tint is looked up at a point above her position.
    mc->SetPosition({0, -1.1f, 0});
    mc->SetShaderColor(Color::white());
    rooms->EnterRoomOnLayerChange(nullptr, 0.8f, 0.8f, 0.8f);
    const Color target = Mean({kTopLeft, kTopRight, kBottomLeft, kBottomRight});
    EXPECT_TRUE(tint->IsFading());
    EXPECT_FALSE(Near(tint->CurrentColor(), target)) << "not at once";
    // Seven steps of 0.1 s end before the 0.8 s shift does. The two further frames below reach 0.9
    // s, which leaves a margin so the end does not hang on rounding at exactly 0.8.
    engine.RunFrames(7);
    EXPECT_TRUE(tint->IsFading()) << "still fading at 0.7 s";
    engine.RunFrames(2);
    EXPECT_FALSE(tint->IsFading());
    EXPECT_TRUE(Near(tint->CurrentColor(), target));

    // Out of every box, the next layer change fades her back to white.
    mc->SetPosition({3.5f, -1.1f, 0});
    rooms->EnterRoomOnLayerChange(nullptr, 0.8f, 0.8f, 0.8f);
    EXPECT_TRUE(tint->IsFading());
    engine.RunFrames(9);
    EXPECT_TRUE(Near(tint->CurrentColor(), Color::white()));
}

TEST_F(Tint, SwitchingABoxInHerRoomRetintsHerAtOnce)
{
    RoomScript* room = Room("Lit", {0, 0}, {8, 8});
    ColorBox* box = Box(room, {0, 0}, {4, 4});
    mc->SetPosition({0, -1.1f, 0});
    rooms->EnterRoom(0, 0, 0);
    // With the box off and her colour reset to white, the expected tint can come from nothing but
    // the switch below. No frame runs between ChangeNow and the check, so the new tint has to be
    // set within that call.
    box->gameObject()->SetActive(false);
    mc->SetShaderColor(Color::white());
    auto* switcher = rooms->gameObject()->AddComponent<ActivationObject>();
    switcher->activateObjects.emplace_back(box->gameObject());
    switcher->ChangeNow("test");
    EXPECT_TRUE(Near(tint->CurrentColor(), Mean({kTopLeft, kTopRight, kBottomLeft, kBottomRight})));
}

// A scene item (below an inner room, or its door) and the layer's item manager, noting what they
// are asked.
class NotingItem : public Behaviour, public ILayerSceneItem {
public:
    explicit NotingItem(std::vector<std::string>* calls) : calls_(calls) {}
    void FinishActionsBefore(const std::string&) override {}
    void UpdateActions() override {}
    Vector2 GetMoveGoal() override { return {}; }
    bool CanUseInventoryOnItem() override { return false; }
    void UpdateAndShowIcon() override { calls_->push_back(name() + " shows"); }
    void HideIcon() override { calls_->push_back(name() + " hides"); }

private:
    // Borrowed from the test, so the vector must outlive any call made on the item. The items and
    // the item manager write to the same vector, which makes the order between them checkable.
    std::vector<std::string>* calls_;
};

class NotingItems : public Behaviour, public ILayerItems {
public:
    explicit NotingItems(std::vector<std::string>* calls) : calls_(calls) {}
    void InsertObstacles() override {}
    void TapOnLayer() override {}
    bool MustStayOnItem() override { return false; }
    void UpdateCurrentIndexBeginSelected(int mcIndex, bool forceUpdate) override
    {
        // The flag becomes part of the text, so comparing the list also checks that the update was
        // forced.
        calls_->push_back("tile " + std::to_string(mcIndex) + (forceUpdate ? " forced" : ""));
    }
    void UnactivateItems() override { calls_->push_back("selection dropped"); }

private:
    std::vector<std::string>* calls_;
};

// An inner room three cells wide over a floor of two groups (cells 0..4 and 5..9 of row 0).
class Inner : public RoomTest {
protected:
    // Columns are 1.2 wide and column 0 is centred at x = -5.4. Booth(5, 3) is therefore marked at
    // x = 0.6 and covers columns 4, 5 and 6.
    InnerRoom* Booth(int column, int width)
    {
        GameObject* o = GameObject::Create("Booth", rooms->gameObject());
        GameObject* mark = GameObject::Create("RoomBorderCenter", o);
        mark->transform().SetPosition({1.2f * column - 5.4f, -1.8f, 0});
        auto* inner = o->AddComponent<InnerRoom>();
        inner->sizeInTiles = {static_cast<float>(width), 1};
        inner->SetGuideForTests(guide);
        // Start is called by hand once the size, the centre mark and the guide are in place, so
        // groundIDs can be read without running a frame.
        inner->Start();
        return inner;
    }
};

TEST_F(Inner, InsideTheFloorRowHasEdgesAtBothEndsAndOneSpanAfterwardsItsOwnEdgesAgain)
{
    using E = TileScript::EdgeSide;
    Ground(0, E::Left);
    Floor(1, 3);
    Ground(4, E::Right);
    Ground(5, E::Left);
    Floor(6, 8);
    Ground(9, E::Right);
    Scan();
    // The booth straddles the seam between the two groups: tile 4 ends the first, tiles 5 and 6
    // begin the second. Entering has to clear the edge at the seam as well as set new ones at the
    // walls.
    InnerRoom* booth = Booth(5, 3);
    ASSERT_EQ(booth->groundIDs, (std::vector<int>{4, 5, 6}));

    booth->Enter();
    EXPECT_TRUE(booth->IsInside());
    EXPECT_EQ(map->TileAt(4)->edgeSide, E::Left);
    EXPECT_EQ(map->TileAt(5)->edgeSide, E::None);
    EXPECT_EQ(map->TileAt(6)->edgeSide, E::Right);
    TileGroupScript* left = map->TileAt(4)->GetTileGroup();
    TileGroupScript* right = map->TileAt(6)->GetTileGroup();
    // The groups must be two different ones, or the equal spans below would prove nothing about
    // joining.
    ASSERT_NE(left, right);
    ASSERT_TRUE(left->walkableGroup);
    EXPECT_EQ(left->walkableGroup.Get(), right->walkableGroup.Get()) << "one span over the row";

    booth->Exit();
    EXPECT_FALSE(booth->IsInside());
    EXPECT_EQ(map->TileAt(4)->edgeSide, E::Right);
    EXPECT_EQ(map->TileAt(5)->edgeSide, E::Left);
    EXPECT_EQ(map->TileAt(6)->edgeSide, E::None);
    EXPECT_FALSE(left->walkableGroup) << "no group keeps the merged span";
    EXPECT_FALSE(right->walkableGroup);
}

TEST_F(Inner, AFloorOfItsOwnInALongerSpanIsCutOffAtTheWallsInsideAndJoinedAgainAfterwards)
{
    using E = TileScript::EdgeSide;
    Ground(0, E::Left);
    Floor(1, 8);
    Ground(9, E::Right);
    // The booth's floor, cells 4..6, stored as a floor of its own: the scan builds the floors beside it.
    GameObject* own = GameObject::Create("GroundGroup_4", tilesObject);
    auto* boothFloor = own->AddComponent<GroundGroupScript>();
    boothFloor->firstTileIndex = 4;
    boothFloor->lastTileIndex = 6;
    // The tiles move below the stored floor before the scan, because the scan decides which tiles
    // still need a group. The row ends up as three floors: 0..3, 4..6 and 7..9.
    for (int i = 4; i <= 6; ++i) map->TileAt(i)->gameObject()->SetParent(own, true);
    Scan();
    // Gives null both for a tile without a group and for a group without a span, so a null result
    // does not tell the two apart.
    const auto spanOf = [&](int tile) -> WalkableGroup* {
        TileGroupScript* group = map->TileAt(tile)->GetTileGroup();
        return group ? group->walkableGroup.Get() : nullptr;
    };
    // Checked first because two missing spans would also compare equal.
    ASSERT_NE(spanOf(5), nullptr);
    ASSERT_EQ(spanOf(0), spanOf(5)) << "outside, one span runs across the booth's floor";
    InnerRoom* booth = Booth(5, 3);

    booth->Enter();
    EXPECT_EQ(spanOf(5), nullptr) << "inside, her path ends at the floor's own ends, the walls";
    EXPECT_EQ(spanOf(0), nullptr);

    booth->Exit();
    // The outer span is looked at after one more frame, which gives the floors time to be joined
    // again after Exit.
    engine.RunFrames(1);
    ASSERT_NE(spanOf(5), nullptr) << "outside again she walks past the booth";
    EXPECT_EQ(spanOf(0), spanOf(5));
    EXPECT_EQ(spanOf(9), spanOf(5));
    EXPECT_EQ(spanOf(5)->groups.size(), 3u);
}

TEST_F(Inner, TheItemsInsideShowTheirIconsWhileSheIsInAndHerTileIsLookedAtAfresh)
{
    using E = TileScript::EdgeSide;
    Ground(0, E::Left);
    Floor(1, 8);
    Ground(9, E::Right);
    Scan();
    std::vector<std::string> calls;
    rooms->gameObject()->AddComponent<NotingItems>(&calls);
    InnerRoom* booth = Booth(5, 3);
    GameObject::Create("Mirror", booth->gameObject())->AddComponent<NotingItem>(&calls);
    GameObject* stored = GameObject::Create("Stored", booth->gameObject());
    stored->AddComponent<NotingItem>(&calls);
    stored->SetActive(false);
    GameObject* door = GameObject::Create("BoothDoor", rooms->gameObject());
    door->AddComponent<NotingItem>(&calls);
    booth->doorToRoom = door;
    // The inactive "Stored" is left out, and so is the door, which is set by now but is not a
    // child of the booth.
    EXPECT_EQ(booth->GetSceneItems().size(), 1u) << "active items only";

    booth->Enter();
    // The order matters: the old selection is dropped before any icon appears, and the door
    // follows the items inside.
    EXPECT_EQ(calls, (std::vector<std::string>{"selection dropped", "Mirror shows", "BoothDoor shows"}));
    calls.clear();
    PlaceInCell(3, 1);
    // Read after she has been moved, so it shows that moving her alone does not refresh the index;
    // Exit does.
    const int stale = mc->GetCurrentTileIndex();
    booth->Exit();
    const int tile = mc->GetCurrentTileIndex();
    EXPECT_NE(tile, stale) << "her tile is found again where she now stands";
    // The door gets no "hides" on the way out, although it was shown on the way in.
    EXPECT_EQ(calls, (std::vector<std::string>{"Mirror hides", "tile " + std::to_string(tile) + " forced"}));
}

TEST_F(Inner, AnEvenWidthCentresOnAGridLineAndOneCellGetsALeftEdge)
{
    Floor(0, 9);
    Scan();
    InnerRoom* narrow = Booth(3, 1);
    EXPECT_EQ(narrow->groundIDs, (std::vector<int>{3}));
    narrow->Enter();
    // A single cell is both the left and the right end of the booth, but a tile holds one edge
    // side, and Left wins.
    EXPECT_EQ(map->TileAt(3)->edgeSide, TileScript::EdgeSide::Left);
    InnerRoom* wide = Booth(3, 2);
    // An even width has no middle cell, so the centre shifts half a cell to the right: -1.8 + 0.6
    // = -1.2, the line between cells 3 and 4.
    EXPECT_FLOAT_EQ(wide->bounds.center.x, 1.2f * 3 - 5.4f + 0.6f);
    EXPECT_EQ(wide->groundIDs, (std::vector<int>{3, 4}));
}

} // namespace
