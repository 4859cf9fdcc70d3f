/*
 * Loads one layer with two scene items, a lamp that has a trigger area, a handler, an icon and two
 * sprite sets, and a bare item that has none of these. Tile reports go in through the layer's
 * manager and come out as the icon's fade and its button, while the light is switched on the item
 * itself. Fades advance only as frames run, so each test gives the engine enough frames before it
 * reads an alpha.
 */
#include "core/layer/LayerWorld.h"
#include "items/ItemIconParts.h"
#include "items/actions/SceneAction.h"
#include "items/scene/SceneItem.h"
#include "items/actions/SceneItemActionHandler.h"
#include "items/scene/TriggerArea.h"

namespace {

class ItemSide : public LayerWorld {
protected:
    void SetUp() override
    {
        Load({0}, {}, [this](int, GameObject& rooms) {
            GameObject* object = GameObject::Create("Lamp_01", &rooms);
            GameObject* trigger = GameObject::Create("Trigger", object);
            trigger->transform().SetPosition(TileCentre(kItemTile));
            // Two tiles wide, the area covers kItemTile and kItemTile + 1; the walks below report
            // the second one, so the width counts too.
            Add<TriggerArea>(trigger)->tileSize = {2, 1};
            Add<SceneItemActionHandler>(GameObject::Create("ActionHandler", object));
            Add<SceneAction>(GameObject::Create("LookAtState", object->FindChild("ActionHandler")));
            icon = MakeIconParts(GameObject::Create("Icon", object), false, true);
            GameObject* lit = GameObject::Create("Sprites", object);
            litSprite = MakeFaded(lit, 1.0f);
            GameObject* dark = GameObject::Create("DarkSprites", object);
            darkSprite = MakeFaded(dark, 0.0f);
            dark->SetActive(false);
            bare = Add<SceneItem>(GameObject::Create("Bare_02", &rooms));
            item = Add<SceneItem>(object);
        });
        controller->StartLevelOnLayer(layers[0]);
        manager = items[0];
    }
    // The starting alphas, 1 for the lit set and 0 for the dark one, match an item whose light is
    // on. The image is returned so that tests can follow its alpha.
    Image* MakeFaded(GameObject* set, float alpha)
    {
        GameObject* o = GameObject::Create("Sprite", set);
        Add<RectTransform>(o);
        Image* image = Add<Image>(o);
        image->color.a = alpha;
        Add<ImageFadeTarget>(o);
        Add<FadeTool>(o);
        return image;
    }
    float Alpha() { return icon.picture->color.a; }

    SceneItemManager* manager = nullptr;
    SceneItem* item = nullptr;
    SceneItem* bare = nullptr;
    IconParts icon;
    Image* litSprite = nullptr;
    Image* darkSprite = nullptr;
};

TEST_F(ItemSide, WalkingOntoTheTilesFadesTheIconInAndLeavingFadesItOut)
{
    manager->UpdateCurrentIndexBeginSelected(kItemTile + 1, false);
    EXPECT_TRUE(icon.button->interactable);
    // Nine frames are half of the fade. One frame moves alpha by about 0.056, more than the
    // tolerance, so a fade that is a frame early or late fails here.
    engine.RunFrames(9);
    EXPECT_NEAR(Alpha(), 0.5f, 0.02f) << "half of the 0.3 s fade";
    engine.RunFrames(12);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(item->IsIconVisible());

    // No tile, or the same tile again without force: nothing starts, the icon stays as it is.
    const FadeTool* fade = icon.picture->gameObject()->GetComponent<FadeTool>();
    for (int report : {kItemTile + 1, -1}) {
        SCOPED_TRACE(report);
        manager->UpdateCurrentIndexBeginSelected(report, false);
        EXPECT_FALSE(fade->FadeInProgress());
        EXPECT_FLOAT_EQ(Alpha(), 1.0f);
        EXPECT_TRUE(icon.button->interactable);
        EXPECT_TRUE(icon.picture->gameObject()->activeSelf());
    }
    manager->UpdateCurrentIndexBeginSelected(kItemTile + 1, false);

    manager->UpdateCurrentIndexBeginSelected(kItemTile + 20, false);
    EXPECT_FALSE(icon.button->interactable) << "unclickable as soon as she leaves";
    engine.RunFrames(9);
    EXPECT_NEAR(Alpha(), 0.5f, 0.02f);
    engine.RunFrames(12);
    // The button goes dead at once, but the picture's object stays active until the fade has
    // ended.
    EXPECT_FALSE(icon.picture->gameObject()->activeSelf());
    EXPECT_FALSE(item->IsIconVisible());
}

TEST_F(ItemSide, MissingPartsAreAnsweredWithoutFailing)
{
    EXPECT_FALSE(bare->ContainsTrigger(kItemTile));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Cannot find trigger Bare_02"));
    EXPECT_TRUE(bare->GetTriggerIndexes().empty());
    EXPECT_FALSE(bare->ShouldShowIcon());
    EXPECT_TRUE(bare->CanLeaveItem());
    EXPECT_FALSE(bare->ShouldRemove());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "currentActionHandler is null in ShouldRemove(). Item: Bare_02"));
    bare->ShowIcon();
    EXPECT_TRUE(log.Contains("ShowIcon No IconBare_02"));
    // Lamp_01 sorts after Bare_02 although its number is lower, since the text before the number
    // decides.
    EXPECT_GT(item->CompareTo(bare), 0) << "by name, in text order";
    EXPECT_LT(bare->CompareTo(item), 0);
}

TEST_F(ItemSide, ChangeLightOnWithoutADarkHandlerKeepsItsHandlersAndSwapsTheSprites)
{
    SceneItemActionHandler* light = item->LightActionHandler();
    item->ChangeLightOn(false);
    EXPECT_EQ(item->currentActionHandler.Get(), light);
    engine.RunFrames(40); // 0.5 s
    // The dark set was inactive with alpha 0, so the change has to switch its object on as well as
    // fade it in.
    EXPECT_TRUE(darkSprite->gameObject()->activeInHierarchy());
    EXPECT_FLOAT_EQ(darkSprite->color.a, 1.0f);
    EXPECT_FLOAT_EQ(litSprite->color.a, 0.0f);

    item->ChangeLightOn(true);
    engine.RunFrames(40);
    EXPECT_FLOAT_EQ(litSprite->color.a, 1.0f);
    EXPECT_FLOAT_EQ(darkSprite->color.a, 0.0f);
}

} // namespace
