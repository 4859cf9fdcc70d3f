// Footsteps: the clip by the ground under the character (its tile, else its tile group, else the
// level's default ground) and its shoes, the pool of step sources that grows with overlapping
// steps, the random pitch put back after a step, and the names of grounds and shoes.

#include <gtest/gtest.h>

#include "characters/skeleton/SpineSkeletonController.h"
#include "core/audio/FootstepController.h"
#include "core/audio/FootstepManager.h"
#include "core/layer/GameLayer.h"
#include "core/layer/GameLayerSeams.h"
#include "platform/audio/AudioTestSupport.h"
#include "space/tiles/TileGroupScript.h"
#include "space/tiles/TileScript.h"

#include <fstream>
#include <string>

namespace {

// A character's skeleton controller reduced to the tile under its feet.
class StandingController : public SpineSkeletonController {
public:
    // Null means that the character stands on no tile, which selects the level's default ground.
    TileScript* tile = nullptr;
    // Stays null for the fixture's own character; the room test sets it before the first frame,
    // because the footstep controller takes it over at start.
    GameObject* homeRoom = nullptr;
    TileScript* GetCurrentGoundTile() override { return tile; }
    GameObject* HomeRoom() override { return homeRoom; }
    void StartAnimationWithMixTime(const AnimationReference&, bool, float, const AnimationReference*) override {}
    void StartDefaultIdleFromTimeline() override {}
    void StartTimelineAnimationControl() override {}
    void EndTimelineAnimationControl() override {}
    void TranslateInMoveDirection(Vector3, bool, bool) override {}
    void SetShaderColor(Color) override {}
    Color GetCurrentColor() override { return Color::white(); }
    void Turn() override {}
};

// The layer's room manager reduced to the room that holds the heroine.
class HeroineRooms : public Behaviour, public ILayerRoomManager {
public:
    // Tests move the heroine by assigning this; null stands for her being in no room.
    GameObject* room = nullptr;
    GameObject* HeroineRoom() override { return room; }
    void ExitLayer() override {}
    void EnterRoomOnLayerChange(GameObject*, float, float, float) override {}
    void StartUsingRoomCamera() override {}
    void CoverAllRooms() override {}
    void UseHeroineRoomCamera() override {}
    GameObject* RoomObjectAt(Vector3) override { return nullptr; }
};

// The layer controller reduced to its current layer.
class OneLayer : public Behaviour, public ILayerController {
public:
    // Serves as both the current and the next layer, which fits a controller that reports no shift
    // in progress.
    GameLayer* layer = nullptr;
    GameLayer* CurrentGameLayer() const override { return layer; }
    GameLayer* NextGameLayer() const override { return layer; }
    bool LayerShiftInProgress() const override { return false; }
    void ChangeGameLayerFromTimeline(GameLayer*, float, TimelinePlayer*) override {}
};

// Gives each test a level with a small sound table and a default clip, and one character whose
// ground is set through its controller.
class Footsteps : public AudioTest {
protected:
    Footsteps()
    {
        // Each file lasts a tenth of a second, about 6 frames at 60 frames a second; the frame
        // counts in the tests depend on this length. The files are written before the clip
        // references below are set, and each of those must report no error.
        for (const char* name : {"Default", "Wood2", "MetalHeavy", "Stone"}) {
            std::ofstream(folder.path() + "/" + name + ".wav", std::ios::binary)
                << WavBytes(AudioClip::kOutputRate, 1, 16, AudioClip::kOutputRate / 10, 0.2f);
        }
        GameObject* level = GameObject::Create("LevelManager");
        level->SetTag("MainGameObject");
        manager = level->AddComponent<FootstepManager>();
        EXPECT_FALSE(manager->defaultClip.Set("Default.wav"));
        // The gaps matter as much as the entries: there is no row for None ground or for Metal
        // with Light shoes, so those combinations have to fall back to the default clip.
        manager->footstepSounds = {Entry(GroundType::Wood2, ShoeType::Medium, "Wood2.wav"),
                                   Entry(GroundType::Metal, ShoeType::Heavy, "MetalHeavy.wav"),
                                   Entry(GroundType::Concrete1, ShoeType::Medium, "Stone.wav")};
        GameObject* o = GameObject::Create("Skeleton");
        controller = o->AddComponent<StandingController>();
        steps = o->AddComponent<FootstepController>();
        // Lets the new components start before a test sends the first step.
        engine.Frame();
    }
    static FootstepManager::FootstepData Entry(GroundType ground, ShoeType shoe, const char* clip)
    {
        FootstepManager::FootstepData d;
        d.ground = ground;
        d.shoe = shoe;
        EXPECT_FALSE(d.sound.Set(clip));
        return d;
    }
    // A tile of that ground kind and mixer group, in a group of its own kind and group when given.
    TileScript* Tile(GroundType own, const char* ownMixer, const GroundType* group, const char* groupMixer)
    {
        // The group is passed by pointer so that null can mean "no group at all", which differs
        // from a group whose ground is None. With null, groupMixer is ignored and the tile has no
        // parent.
        GameObject* parent = nullptr;
        if (group) {
            parent = GameObject::Create("GroundGroup");
            auto* g = parent->AddComponent<GroundGroupScript>();
            g->GroundType = static_cast<int>(*group);
            g->groundAudioMixer = groupMixer;
        }
        // The tile is tied to its group only by being created as its child.
        GameObject* o = parent ? GameObject::Create("Ground_0", parent) : GameObject::Create("Ground_0");
        auto* tile = o->AddComponent<TileGround>();
        tile->GroundType = static_cast<int>(own);
        tile->groundAudioMixer = ownMixer;
        return tile;
    }
    // The pool's sources sit on child objects of the skeleton, so a search from there finds them
    // whether they are free or in use.
    std::vector<AudioSource*> StepSources() const { return steps->gameObject()->GetComponentsInChildren<AudioSource>(true); }

    FootstepManager* manager = nullptr;
    StandingController* controller = nullptr;
    FootstepController* steps = nullptr;
};

TEST_F(Footsteps, TheClipFollowsTheGroundUnderTheFeetAndTheShoes)
{
    const GroundType wood2 = GroundType::Wood2, metal = GroundType::Metal;
    // Metal with Heavy shoes has a table row, and the mixer name "Default" occurs in no tile or
    // group below, so the last case can show that both values came from here.
    manager->defaultGroundInfo = FootstepGroundInfo(GroundType::Metal, "Default");
    struct Case {
        const char* what;
        bool onTile;
        GroundType own;
        const char* ownMixer;
        const GroundType* group;
        const char* groupMixer;
        ShoeType shoes;
        const char* clip;
        const char* mixer;
    };
    // In the first case None gives way to the group's Wood2, which with Medium shoes matches the
    // Wood2 row. In the fourth the group's Metal is found, but Metal with Light has no row, so the
    // default clip plays. The third expects an empty mixer rather than "Default": a tile without
    // usable ground gets the default clip, not the level's default ground.
    const Case cases[] = {
        {"a None tile takes its group's ground and mixer", true, GroundType::None, "", &wood2, "Wood", ShoeType::Medium, "Wood2", "Wood"},
        {"a tile's own ground and mixer go first", true, GroundType::Metal, "Tile", &wood2, "Wood", ShoeType::Heavy, "MetalHeavy", "Tile"},
        {"a None tile without a group plays the default clip", true, GroundType::None, "", nullptr, "", ShoeType::Medium, "Default", ""},
        {"a pair missing from the table plays the default clip", true, GroundType::None, "", &metal, "", ShoeType::Light, "Default", ""},
        {"no tile: the level's default ground", false, GroundType::None, "", nullptr, "", ShoeType::Heavy, "MetalHeavy", "Default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        controller->tile = c.onTile ? Tile(c.own, c.ownMixer, c.group, c.groupMixer) : nullptr;
        steps->shoeType = c.shoes;
        steps->GotStepEvent("StepF");
        engine.Frame();
        // Taking the last source is enough because the pool holds just one here; clip and mixer
        // must therefore be assigned anew for each step.
        AudioSource* source = StepSources().back();
        ASSERT_TRUE(source->isPlaying());
        EXPECT_EQ(source->clipData()->name(), c.clip);
        EXPECT_EQ(source->outputGroup, c.mixer);
        // Ten frames are about 0.17 s. Even at the lowest pitch, 0.9, the 0.1 s clip lasts only
        // about 0.11 s, so the source is free again before the next case.
        engine.RunFrames(10); // the step has ended
    }
    EXPECT_EQ(StepSources().size(), 1u) << "one step at a time reuses one source";
}

TEST_F(Footsteps, OverlappingStepsGrowThePoolAndEachSourceGetsItsPitchBack)
{
    controller->tile = Tile(GroundType::Concrete1, "", nullptr, "");
    // The steps come one frame apart, so all three fall within about 0.05 s. The first is still
    // sounding when the third arrives, no source can be reused, and the pool has to reach three.
    // Both event names, StepF and StepB, count as steps.
    for (int i = 0; i < 3; ++i) {
        steps->GotStepEvent(i % 2 ? "StepB" : "StepF");
        engine.Frame();
    }
    std::vector<AudioSource*> pool = StepSources();
    ASSERT_EQ(pool.size(), 3u);
    for (AudioSource* source : pool) {
        EXPECT_EQ(source->gameObject()->name(), "Footstep");
        EXPECT_TRUE(source->isPlaying());
        EXPECT_GE(source->pitch, 0.9f);
        EXPECT_LE(source->pitch, 1.1f);
    }
    // Twelve frames are 0.2 s, enough for the last and slowest step to end and for its pitch to be
    // restored. Without the reset, a reused source would start from the previous step's random
    // pitch.
    engine.RunFrames(12);
    for (AudioSource* source : pool) {
        EXPECT_FALSE(source->isPlaying());
        EXPECT_FLOAT_EQ(source->pitch, 1.0f) << "the step's pitch is put back once it has finished";
    }
    steps->GotStepEvent("StepF");
    EXPECT_EQ(StepSources().size(), 3u) << "a later step reuses a free source";
}

TEST_F(Footsteps, StepsHeardOnlyFromTheirRoomsAreHeardFromTheNpcsOwnRoomAndTheListedOnes)
{
    // The audibility check depends on this chain: the layer controller names the current layer,
    // and the room manager below that layer knows the heroine's room.
    GameObject* layers = GameObject::Create("GameLayers");
    GameObject* layerObject = GameObject::Create("Layer0", layers);
    auto* layer = layerObject->AddComponent<GameLayer>();
    auto* rooms = GameObject::Create("Rooms", layerObject)->AddComponent<HeroineRooms>();
    layers->AddComponent<OneLayer>()->layer = layer;
    GameObject* home = GameObject::Create("GuardRoom");
    GameObject* listed = GameObject::Create("Gallery");
    GameObject* elsewhere = GameObject::Create("Store");

    // An NPC's controller on a fresh object: its room joins the list at start.
    GameObject* o = GameObject::Create("GuardSkeleton");
    // Room, flag and list are all set before the frame that starts the controller. The list then
    // grows from the one listed room to two.
    o->AddComponent<StandingController>()->homeRoom = home;
    auto* guardSteps = o->AddComponent<FootstepController>();
    guardSteps->audibleInAllRoomsOnLayer = false;
    guardSteps->audibleFromRooms = {listed};
    engine.Frame();
    ASSERT_EQ(guardSteps->audibleFromRooms.size(), 2u);
    // The cast gives the null entry the same type as the others, which the braced list needs to
    // deduce its element type. A heroine in no room hears nothing, just as in a room that is not
    // listed.
    for (GameObject* room : {home, listed, elsewhere, static_cast<GameObject*>(nullptr)}) {
        SCOPED_TRACE(room ? room->name() : "no room");
        rooms->room = room;
        EXPECT_EQ(guardSteps->IsAudible(), room == home || room == listed);
    }
    rooms->room = elsewhere;
    guardSteps->GotStepEvent("StepF");
    // Not even a silent source may exist, so audibility has to be decided before the pool is
    // touched.
    EXPECT_TRUE(o->GetComponentsInChildren<AudioSource>(true).empty()) << "an unheard step makes no sound";
    // The heroine is still in the unlisted room, so this shows that the flag overrides the room
    // list.
    guardSteps->audibleInAllRoomsOnLayer = true;
    EXPECT_TRUE(guardSteps->IsAudible());
}

TEST_F(Footsteps, GroundAndShoeNamesAndAVolumeOutOfRange)
{
    struct Name {
        const char* text;
        GroundType ground;
        ShoeType shoe;
        bool known;
    };
    // Each text goes through both lookups, but "known" refers to the shoe name alone. Matching is
    // case-sensitive: "medium" is unknown and gives Light. As it follows the Heavy row, it also
    // shows that an unknown name replaces the current shoe instead of keeping it.
    const Name names[] = {{"Wood2", GroundType::Wood2, ShoeType::Light, false}, {"None", GroundType::None, ShoeType::Light, false},
                          {"Heavy", GroundType::None, ShoeType::Heavy, true}, {"medium", GroundType::None, ShoeType::Light, false},
                          {"X", GroundType::None, ShoeType::Light, false}};
    for (const Name& n : names) {
        SCOPED_TRACE(n.text);
        EXPECT_EQ(FootstepManager::FindGroundTypeFromString(n.text), n.ground);
        steps->ChangeShoeType(n.text);
        EXPECT_EQ(steps->shoeType, n.shoe);
        // The log keeps earlier messages, so this works only because no text appears twice in the
        // table.
        EXPECT_EQ(log.Contains(std::string("Could not find shoetype ") + n.text), !n.known);
    }
    // An unknown ground and the name "None" both return None; the message is what reveals the
    // failed lookup.
    EXPECT_TRUE(log.Contains("Could not find groundtype medium"));
    EXPECT_FALSE(log.Contains("Could not find groundtype Wood2"));

    // A tile's ground kind changes by name, an unknown one to None.
    TileScript* tile = Tile(GroundType::Concrete1, "", nullptr, "");
    tile->ChangeGroundType("Metal");
    EXPECT_EQ(tile->GroundType, static_cast<int>(GroundType::Metal));
    tile->ChangeGroundType("Gravel");
    EXPECT_EQ(tile->GroundType, static_cast<int>(GroundType::None));

    steps->ChangeFootStepVolume(0.4f);
    EXPECT_FLOAT_EQ(steps->footStepVolume, 0.4f);
    // A value above 1 is not clamped to 1; it replaces the 0.4 set before with 0.
    steps->ChangeFootStepVolume(1.2f);
    EXPECT_TRUE(log.Contains("Wrong Footstep volume 1.2 will be sat to 0"));
    // The controller still has no tile, since the one made above was never assigned to it, so this
    // step uses the level's default ground. A step at volume 0 still takes a source from the pool,
    // unlike an inaudible one.
    steps->GotStepEvent("StepF");
    engine.Frame();
    EXPECT_EQ(StepSources().back()->volume, 0.0f) << "the steps are silent";
}

} // namespace
