/*
 * Tests the icon drawn over an item in the scene and the manager that supplies its pictures and
 * size. The fixture builds both by hand in an otherwise empty scene, without a level. The tests
 * then go through the icon's life: choosing a picture and an arrow side, fading in and out,
 * staying hidden during a video, answering hits and following the size preset. Fades advance only
 * through engine.RunFrames, so the frame counts in the tests are times, with 9 frames making 0.15
 * s.
 */
#include "items/scene/IconManager.h"
#include "items/ItemIconParts.h"
#include "items/scene/SceneItemIcon.h"
#include "platform/base/GameError.h"
#include "platform/engine/Engine.h"
#include "platform/log/Console.h"
#include "ui/settings/IngameUISettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Type = SceneItemIcon::ActionIconType;
using Side = SceneItemIcon::ActionIconArrow;

class IconTest : public ::testing::Test {
protected:
    IconTest()
    {
        // The scene is empty, and its name is the word that the size error in the last test ends
        // with.
        engine.scenes().AddBuiltScene("Test", [](const BuildScene&, LoadedScene&) { return GameError(); });
        engine.scenes().LoadNow("Test", LoadSceneMode::Single);
        engine.RunFrames(2);
        manager = GameObject::Create("GameUI")->AddComponent<IconManager>();
        struct Picture {
            SpriteAsset* field;
            const char* path;
        };
        // Set returns an error that counts as false on success, so a picture that cannot be set
        // fails the test with its path.
        for (const Picture& p : {Picture{&manager->actionIconLookAt, "images/icons/LookAt.png"},
                                 Picture{&manager->actionIconPickUp, "images/icons/PickUp.png"},
                                 Picture{&manager->actionIconOperate, "images/icons/Operate.png"},
                                 Picture{&manager->actionIconOpenDoor, "images/icons/OpenDoor.png"},
                                 Picture{&manager->actionIconTalk, "images/icons/Talk.png"},
                                 Picture{&manager->actionIconDoubleArrow, "images/icons/DoubleArrow.png"},
                                 Picture{&manager->actionIconArrow, "images/icons/Arrow.png"},
                                 Picture{&manager->actionIconInventory, "images/icons/Inventory.png"}})
            EXPECT_FALSE(p.field->Set(p.path)) << p.path;
        parts = MakeIconParts(GameObject::Create("Icon"), true, true);
    }
    // The picture's centre from the icon's pivot, in the icon's canvas units.
    Vector2 PictureOffset()
    {
        // CanvasRect gives a corner and a size, so the centre is the corner plus half the size.
        // For an arrow pointing down the pivot is (0.5, 0) and the expected offset (0, 0.6), which
        // puts the picture's centre at (0.5, 0.6).
        const Rect r = parts.picture->CanvasRect();
        const RectTransform* icon = parts.icon->GetComponent<RectTransform>();
        return Vector2(r.x + r.width * 0.5f - icon->pivot.x, r.y + r.height * 0.5f - icon->pivot.y);
    }
    float Alpha() { return parts.picture->color.a; }

    Engine engine;
    LogCapture log;
    IconManager* manager = nullptr;
    IconParts parts;
};

TEST_F(IconTest, ChangeIconSetsThePictureByKindAndPlacesItByArrowSide)
{
    struct KindCase {
        Type type;
        const char* sprite;
        float rotation;
    };
    // Kinds that share a picture differ only in their turn: the double arrow stands at 180 or 90
    // degrees, the single one at 0 or 180. SingleArrowUp has to stay last, because the check after
    // the loop relies on its sprite and its turn being left over.
    const KindCase kinds[] = {
        {Type::LookAt, "images/icons/LookAt.png", 0}, {Type::PickUp, "images/icons/PickUp.png", 0},
        {Type::Operate, "images/icons/Operate.png", 0}, {Type::OpenDoor, "images/icons/OpenDoor.png", 0},
        {Type::Talk, "images/icons/Talk.png", 0}, {Type::DobbeltArrowHorizontal, "images/icons/DoubleArrow.png", 180},
        {Type::DobbeltArrowVertical, "images/icons/DoubleArrow.png", 90}, {Type::Inventory, "images/icons/Inventory.png", 0},
        {Type::SingleArrowDown, "images/icons/Arrow.png", 0}, {Type::SingleArrowUp, "images/icons/Arrow.png", 180},
    };
    for (const KindCase& c : kinds) {
        SCOPED_TRACE(c.sprite);
        parts.icon->ChangeIcon(c.type, Side::None);
        EXPECT_EQ(parts.picture->sprite.path(), c.sprite);
        EXPECT_FLOAT_EQ(parts.picture->transform().localEulerAngles().z, c.rotation);
        EXPECT_EQ(parts.icon->iconType, c.type);
    }
    // A value outside the kinds keeps the sprite and clears the turn.
    parts.icon->ChangeIcon(static_cast<Type>(6), Side::None);
    EXPECT_EQ(parts.picture->sprite.path(), "images/icons/Arrow.png");
    // The last kind in the table left 180 degrees, so 0 shows that the turn was really reset.
    EXPECT_FLOAT_EQ(parts.picture->transform().localEulerAngles().z, 0.0f);

    struct SideCase {
        Side side;
        Vector2 pivot;
        Vector2 picture;
        float arrowRotation;
    };
    // The picture moves 0.6 units away from the edge that holds the pivot. None must follow Right:
    // the 90 degrees and the anchor (1, 0.5) expected for it are what Right left behind.
    const SideCase sides[] = {
        {Side::Down, {0.5f, 0.0f}, {0.0f, 0.6f}, 0}, {Side::Up, {0.5f, 1.0f}, {0.0f, -0.6f}, 180},
        {Side::Left, {0.0f, 0.5f}, {0.6f, 0.0f}, -90}, {Side::Right, {1.0f, 0.5f}, {-0.6f, 0.0f}, 90},
        {Side::None, {0.5f, 0.5f}, {0.0f, 0.0f}, 90}, // None leaves the arrow's anchors and turn
    };
    const RectTransform* arrowRect = parts.arrow->GetComponent<RectTransform>();
    for (const SideCase& c : sides) {
        SCOPED_TRACE(static_cast<int>(c.side));
        parts.icon->ChangeIcon(Type::LookAt, c.side);
        EXPECT_EQ(parts.icon->GetComponent<RectTransform>()->pivot, c.pivot);
        EXPECT_NEAR(PictureOffset().x, c.picture.x, 1e-5f);
        EXPECT_NEAR(PictureOffset().y, c.picture.y, 1e-5f);
        EXPECT_EQ(parts.icon->iconArrow, c.side);
        EXPECT_FLOAT_EQ(parts.arrow->transform().localEulerAngles().z, c.arrowRotation);
        if (c.side == Side::None) {
            // With no side the arrow is made fully transparent, while its place stays that of the
            // case before.
            EXPECT_EQ(parts.arrow->color, Color(0, 0, 0, 0));
            EXPECT_EQ(arrowRect->anchorMin, Vector2(1.0f, 0.5f));
        } else {
            EXPECT_EQ(parts.arrow->color, Color::white());
            // Both anchors equal the icon's pivot, so the arrow is pinned to one point and does
            // not stretch.
            EXPECT_EQ(arrowRect->anchorMin, c.pivot);
            EXPECT_EQ(arrowRect->anchorMax, c.pivot);
            // The arrow sits on the icon's position, the point it touches.
            EXPECT_EQ(arrowRect->anchoredPosition, Vector2(0.0f, 0.0f));
        }
    }

    // The two cases as the level shows them.
    parts.icon->ChangeIcon(Type::SingleArrowUp, Side::None);
    EXPECT_FLOAT_EQ(parts.picture->transform().localEulerAngles().z, 180.0f);
    EXPECT_EQ(parts.picture->transform().localPosition(), Vector3(0, 0, 0));
    parts.icon->ChangeIcon(Type::LookAt, Side::Down);
    EXPECT_EQ(parts.icon->GetComponent<RectTransform>()->pivot, Vector2(0.5f, 0.0f));
    EXPECT_EQ(parts.picture->transform().localPosition(), Vector3(0, 0.6f, 0));
}

TEST_F(IconTest, ShowFadesInHideFadesOutAndSwitchesOff)
{
    parts.icon->ChangeIcon(Type::LookAt, Side::Down);
    // Dead beforehand, so that the next check proves that ShowIcon itself brings the button to
    // life.
    parts.button->interactable = false;
    parts.icon->ShowIcon();
    EXPECT_TRUE(parts.button->interactable);
    EXPECT_TRUE(parts.picture->gameObject()->activeSelf());
    EXPECT_TRUE(parts.arrow->gameObject()->activeSelf());
    engine.RunFrames(9); // 0.15 s of 0.3 s: half way on the smoothstep
    EXPECT_NEAR(Alpha(), 0.5f, 0.02f);
    // 21 frames in all are 0.35 s, just past the 0.3 s fade.
    engine.RunFrames(12);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(parts.arrow->color.a, 1.0f);
    EXPECT_TRUE(parts.icon->IsVisible());

    // Entered only so that HideIcon has a selected state to end.
    parts.icon->StartSelectedState();
    parts.icon->HideIcon();
    EXPECT_FALSE(parts.button->interactable);
    EXPECT_FALSE(parts.icon->InSelectedState());
    // The button and the selected state change at once, but the picture needs the whole fade
    // before its object goes off.
    engine.RunFrames(9);
    EXPECT_NEAR(Alpha(), 0.5f, 0.02f);
    engine.RunFrames(12);
    EXPECT_FALSE(parts.picture->gameObject()->activeSelf());
    EXPECT_FALSE(parts.arrow->gameObject()->activeSelf());
    EXPECT_FALSE(parts.icon->IsVisible());

    // A picture that is not fading and sits at its lowest alpha starts no fade and stays on,
    // but the button still goes dead.
    parts.picture->gameObject()->SetActive(true);
    parts.picture->gameObject()->GetComponent<FadeTool>()->SetToMinAlpha();
    parts.button->interactable = true;
    parts.icon->HideIcon();
    engine.RunFrames(30);
    EXPECT_TRUE(parts.picture->gameObject()->activeSelf());
    EXPECT_FALSE(parts.button->interactable);

    // A picture in the middle of fading in fades out.
    parts.icon->ShowIcon();
    // Three frames are 0.05 s of the 0.3 s, so the hide meets a fade that is still running.
    engine.RunFrames(3);
    parts.icon->HideIcon();
    engine.RunFrames(30);
    EXPECT_FALSE(parts.picture->gameObject()->activeSelf());
}

TEST_F(IconTest, WhileHiddenForVideoIconsStayInvisible)
{
    manager->SetHideIconsForVideo(true);
    parts.button->interactable = false;
    parts.icon->ShowIcon();
    engine.RunFrames(30);
    // The picture's object is on but fully transparent, so here activeSelf alone does not tell
    // whether an icon can be seen.
    EXPECT_TRUE(parts.picture->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(parts.button->interactable) << "the button is left as it was";
    EXPECT_FALSE(parts.arrow->gameObject()->activeSelf());

    manager->SetHideIconsForVideo(false);
    parts.icon->ShowIconNoFade();
    EXPECT_TRUE(parts.icon->IsVisible());
    manager->SetHideIconsForVideo(true);
    // No frames run between this call and the checks, so a fade of any length would fail them.
    parts.icon->HideIcon();
    EXPECT_FALSE(parts.picture->gameObject()->activeSelf()) << "off at once, no fade";
    EXPECT_FALSE(parts.arrow->gameObject()->activeSelf());
}

TEST_F(IconTest, IsHitTakesThePictureRectangleWithItsLeftAndBottomEdges)
{
    parts.icon->ShowIconNoFade();
    parts.icon->transform().SetPosition(Vector3(10.0f, 5.0f, 0.0f));
    parts.icon->transform().SetLocalScale(Vector3(2.0f, 2.0f, 1.0f)); // the 1 x 1 picture spans 2 world units
    struct Case {
        Vector2 point;
        bool hit;
    };
    // Scaled by 2 around (10, 5) the picture runs from 9 to 11 across and from 4 to 6 up. The
    // corner (9, 4) belongs to it, while x = 11 and y = 6 are already outside, so two icons side
    // by side never both claim a shared edge.
    for (const Case& c : {Case{{10.0f, 5.0f}, true}, Case{{9.0f, 4.0f}, true}, Case{{10.99f, 5.99f}, true},
                          Case{{11.0f, 5.0f}, false}, Case{{10.0f, 6.0f}, false}, Case{{8.9f, 5.0f}, false}}) {
        SCOPED_TRACE(std::to_string(c.point.x) + " " + std::to_string(c.point.y));
        EXPECT_EQ(parts.icon->IsHit(c.point), c.hit);
    }
    EXPECT_EQ(parts.icon->ImageCenter(), Vector2(10.0f, 5.0f));
}

TEST_F(IconTest, IconSizeFollowsThePresetAndAFailingWorldSizeKeepsTheLastScale)
{
    int raised = 0;
    Subscription s = manager->onIconSizeChanged.Subscribe([&](Vector2 size) {
        ++raised;
        EXPECT_EQ(size, Vector2(80.0f, 80.0f));
    });
    IngameUISettings preset;
    preset.buttonSize = 80.0f;
    manager->UpdateDeviceUISettings(&preset);
    // A second preset object with an equal size: the manager has to compare the sizes, not the
    // presets, to stay quiet.
    IngameUISettings same;
    same.buttonSize = 80.0f;
    manager->UpdateDeviceUISettings(&same);
    EXPECT_EQ(raised, 1) << "the same button size raises nothing";
    EXPECT_EQ(manager->iconSize, Vector2(80.0f, 80.0f));

    // No level interface here: the size cannot be worked out.
    try {
        manager->DesiredGameWorldSize();
        ADD_FAILURE() << "expected an error";
    } catch (const GameError& e) {
        EXPECT_EQ(e.message(), "DesiredGameWorldSize Test");
        // The outer error names the operation and the scene; the reason stays reachable as its
        // cause.
        EXPECT_NE(e.cause(), nullptr);
    }
    // A scale set by hand serves as a marker. A frame that wrote a size of its own would replace
    // it, so finding it after 20 frames shows that a failed calculation leaves the scale alone.
    parts.icon->transform().SetLocalScale(Vector3(0.5f, 0.5f, 0.0f));
    engine.RunFrames(20);
    EXPECT_EQ(parts.icon->transform().localScale(), Vector3(0.5f, 0.5f, 0.0f));
    EXPECT_EQ(log.Count("DesiredGameWorldSize Test"), 1) << "one line, not one a frame";
}

} // namespace
