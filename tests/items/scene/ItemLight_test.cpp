/*
 * Tests a light that swaps an item's action handlers, a sound player that picks its action text,
 * and an obstacle that changes the tiles under it. Build() makes all three in one layer and runs a
 * frame, so each test starts with the start-up work done. The light tests then follow the item's
 * current handler together with the overlay's alpha, while the other two toggle the radio or read
 * tiles through the layer's guide. Time is counted in frames, 60 to the second.
 */
#include "core/fade/FadeTool.h"
#include "core/layer/LayerWorld.h"
#include "items/scene/ItemLight.h"
#include "items/scene/ItemSoundPlayer.h"
#include "items/scene/Obstacle.h"
#include "items/actions/SceneAction.h"
#include "items/scene/SceneItem.h"
#include "items/actions/SceneItemActionHandler.h"
#include "items/scene/TriggerArea.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/graphics/SpriteRenderer.h"

namespace {

constexpr int W = 48;

class PlainAction : public SceneAction {};

// A layer with a lamp item (light and dark handlers) switched by a light whose dark overlay is a
// sprite, a radio with a sound player, and a crate obstacle two tiles wide over tiles kItemTile and kItemTile + 1.
class LightWorld : public LayerWorld {
protected:
    void Build(bool turnedOff)
    {
        Load({0}, {}, [this, turnedOff](int, GameObject& rooms) {
            GameObject* lamp = GameObject::Create("Lamp_01", &rooms);
            GameObject* trigger = GameObject::Create("Trigger", lamp);
            trigger->transform().SetPosition(TileCentre(kItemTile + 10));
            Add<TriggerArea>(trigger);
            // Nothing hands the two handlers to the item. It is added last, when the trigger and
            // both handlers already stand under it.
            light = Add<SceneItemActionHandler>(GameObject::Create("ActionHandler", lamp));
            Add<PlainAction>(GameObject::Create("LookAt", light->gameObject()));
            dark = Add<SceneItemActionHandler>(GameObject::Create("DarkActionHandler", lamp));
            Add<PlainAction>(GameObject::Create("Feel", dark->gameObject()));
            item = Add<SceneItem>(lamp);

            GameObject* overlayObject = GameObject::Create("DarkOverlay", &rooms);
            // The overlay starts transparent, so an alpha of 1 in the dark case can only come from
            // the light switching it on.
            Add<SpriteRenderer>(overlayObject)->color = Color(0.0f, 0.0f, 0.0f, 0.0f);
            overlay = Add<FadeTool>(overlayObject);

            GameObject* switchObject = GameObject::Create("LampSwitch", &rooms);
            lamp_ = Add<ItemLight>(switchObject);
            lamp_->items.push_back(item);
            lamp_->lightOff = overlay;
            lamp_->turnedOff = turnedOff;

            GameObject* radio = GameObject::Create("Radio", &rooms);
            source = Add<AudioSource>(radio);
            source->SetClip(AudioClip::Silence("radio", 0.1f));
            // If the source played by itself, the first text checked would already be the one for
            // turning it off.
            source->playOnAwake = false;
            player = Add<ItemSoundPlayer>(radio);
            player->sound = source;

            GameObject* crate = GameObject::Create("Crate", &rooms);
            GameObject* crateTrigger = GameObject::Create("Trigger", crate);
            crateTrigger->transform().SetPosition(TileCentre(kItemTile));
            Add<TriggerArea>(crateTrigger)->tileSize = {2, 1};
            obstacle = Add<Obstacle>(crate);

            TileMap* map = rooms.parent()->FindChild("Tilemap")->GetComponent<TileMap>();
            // The map gets one empty handle for each cell, so the guide can look up any index on
            // it and treats these cells as air.
            map->tiles.resize(static_cast<size_t>(map->CellCount()));
        });
        // The fields above must be set before this frame, in which the light applies turnedOff and
        // the obstacle adjusts the tiles below it.
        engine.RunFrames(1);
    }

    float Alpha() { return overlay->GetCurrentAlpha(); }

    SceneItem* item = nullptr;
    SceneItemActionHandler* light = nullptr;
    SceneItemActionHandler* dark = nullptr;
    FadeTool* overlay = nullptr;
    ItemLight* lamp_ = nullptr;
    AudioSource* source = nullptr;
    ItemSoundPlayer* player = nullptr;
    Obstacle* obstacle = nullptr;
};

TEST_F(LightWorld, ALightOffAtStartUsesTheDarkHandlersAndToggleFadesTheOverlayOut)
{
    Build(true);
    EXPECT_EQ(item->currentActionHandler.Get(), dark);
    // The normal handler is switched along with the current one, so the item does not fall back to
    // the light handler later.
    EXPECT_EQ(item->NormalActionHandler(), dark);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f) << "the overlay is shown at once";
    EXPECT_FALSE(overlay->FadeInProgress());

    lamp_->ToggleLight();
    EXPECT_FALSE(lamp_->TurnedOff());
    EXPECT_EQ(item->currentActionHandler.Get(), light);
    EXPECT_EQ(item->NormalActionHandler(), light);
    EXPECT_TRUE(overlay->FadeOutInProgress());
    engine.RunFrames(9); // 0.15 s of 0.3 s
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_LT(Alpha(), 1.0f);
    // That makes 20 frames, or about 0.33 s, just past the 0.3 s the fade takes.
    engine.RunFrames(11);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(overlay->FadeInProgress());

    // Twice brings the dark handler back and the overlay in.
    lamp_->ToggleLight();
    EXPECT_EQ(item->currentActionHandler.Get(), dark);
    EXPECT_TRUE(overlay->FadeInInProgress());
}

TEST_F(LightWorld, ALightOnAtStartKeepsTheLightHandlersAndHidesTheOverlay)
{
    Build(false);
    EXPECT_EQ(item->currentActionHandler.Get(), light);
    // The overlay is at 0 with no fade running, so a lit room never starts with a dark flash.
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(overlay->FadeInProgress());
}

TEST_F(LightWorld, TheSoundPlayerNamesTheTextForItsStateAndWatchesThePlay)
{
    Build(false);
    // The text names what the next toggle will do, not the present state: a silent radio offers to
    // turn on.
    EXPECT_EQ(player->ActionTextTag(), "RadioTurnOn");
    player->Toggle();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(player->IsWatching());
    EXPECT_EQ(player->ActionTextTag(), "RadioTurnOff");
    player->Toggle();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(player->IsWatching());
    EXPECT_EQ(player->ActionTextTag(), "RadioTurnOn");

    // A sound stopped from elsewhere ends the watch on the next frame.
    player->Toggle();
    source->Stop();
    // The player notices the stop only when it looks at the source in its own frame update, so the
    // watch outlives Stop() until a frame has run.
    EXPECT_TRUE(player->IsWatching());
    engine.RunFrames(1);
    EXPECT_FALSE(player->IsWatching());
}

TEST_F(LightWorld, TheLayersFirstFrameRaisesTheTilesBelowAnObstacle)
{
    Build(false);
    TileMapGuide* guide = layers[0]->TileMapGuide<TileMapGuide>();
    ASSERT_NE(guide, nullptr);
    // Rows count upwards from the bottom, so taking one row width off an index gives the cell
    // directly below. The crate covers two tiles, and just the two cells under them go to 1, while
    // the next cell along and the crate's own cells keep -1.
    struct Case {
        int index;
        int minTileLayer;
    };
    // The cells are empty: the untouched ones are air tiles, which keep their -1.
    const Case cases[] = {{kItemTile - W, 1}, {kItemTile + 1 - W, 1}, {kItemTile + 2 - W, -1}, {kItemTile, -1}, {kItemTile + 1, -1}};
    for (const Case& c : cases) EXPECT_EQ(guide->GetTileAtIndex(c.index)->minTileLayer, c.minTileLayer) << c.index;

    // An area on the lowest row has no tile below it: it is skipped with one warning.
    obstacle->gameObject()->FindChild("Trigger")->transform().SetPosition(TileCentre(5));
    // The area keeps the tile indexes it worked out earlier, so after the move they have to be
    // reset or the obstacle would still use the old tiles.
    obstacle->gameObject()->FindChild("Trigger")->GetComponent<TriggerArea>()->ResetIndexes();
    // The first frame has already made its adjustment, so it is called by hand here. Tile 5 would
    // need tile 5 - 48 = -43 below it, and the warning covers both tiles of the area at once.
    obstacle->AdjustTileMap();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Obstacle Crate: the tile below lies off the tile map for 2 tiles from 5 to 6"));
}

} // namespace
