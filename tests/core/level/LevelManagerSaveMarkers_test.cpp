// The level's marker pass (LevelManager::UpdateSaveObjects) on a small level: every marker comes
// off, and the layers put back exactly those the text asks for: the objects a non-looping timeline
// drives, the objects its signals switch, those carrying a DeactivateObject; the hand-placed ones
// are listed; the lists the level save reads are filled again.

#include "core/layer/GameLayer.h"
#include "core/level/LevelManager.h"
#include "core/level/SaveFinderGameObject.h"
#include "core/level/SaveFinderManuel.h"
#include "core/shared/DeactivateObject.h"
#include "flow/layer/GameLayerController.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ContentRoot.h"
#include "platform/engine/Engine.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/timeline/SignalReceiver.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/timeline/TimelinePlayer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// Hands a new component to the object, which owns it from then on; the returned pointer is only
// borrowed. The downcast holds because the attached component was made as a T one step earlier.
template <class T>
T* Add(GameObject* object)
{
    return static_cast<T*>(object->AttachComponent(std::make_unique<T>(), false));
}

// Keeps the list's order and writes "none" for a handle whose marker is gone, so a stale entry
// fails the comparison instead of vanishing from it.
template <class Marker>
std::vector<std::string> Names(const std::vector<Handle<Marker>>& markers)
{
    std::vector<std::string> out;
    for (const Handle<Marker>& marker : markers) out.push_back(marker ? marker->gameObject()->name() : "none");
    return out;
}

// The exact marker kind an object carries; "" for none.
std::string MarkerOf(GameObject* object)
{
    std::string out;
    // rfind with position 0 is a starts-with test. Kinds are joined with a space, so an object
    // marked twice yields a text such as "SaveFinderGameObject SaveFinderMusicObject", which
    // equals no expected single kind.
    for (const auto& c : object->components())
        if (c->TypeName().rfind("SaveFinder", 0) == 0) out += (out.empty() ? "" : " ") + c->TypeName();
    return out;
}

// The constructor does all the setup: it writes a timeline into a temporary content root,
// registers a builder for the scene "Level" and loads it. The raw pointers below are filled by
// that builder and belong to the loaded scene, so they are valid only while the scene is.
class LevelMarkerPass : public ::testing::Test {
protected:
    LevelMarkerPass()
    {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string and not
        // a literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "hush-markers-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) root = made;
        // The content root is shared by the whole process; the old value is kept so that the
        // destructor can put it back.
        previousRoot = ContentRoot::Get();
        ContentRoot::Set(root);
        std::filesystem::create_directories(std::filesystem::path(root) / "timelines");
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before a player reads it. The track "Unbound" gets no binding further down, which later
        // produces the "sourceObject null" log line.
        std::ofstream(std::filesystem::path(root) / "timelines/door.json") << R"({"duration": 2, "tracks": [
            {"type": "ActivationTrack", "name": "Leaf", "clips": [{"start": 0, "duration": 1}]},
            {"type": "ActivationTrack", "name": "Lamp", "clips": [{"start": 0, "duration": 1}]},
            {"type": "ActivationTrack", "name": "Sting", "clips": [{"start": 0, "duration": 1}]},
            {"type": "ActivationTrack", "name": "Unbound", "clips": [{"start": 0, "duration": 1}]}]})";
        // Done here and again in the destructor, so that a timeline loaded under the same relative
        // path from another content root is not reused.
        TimelineAsset::ClearCache();

        // Nothing runs yet: the builder is called by the LoadNow at the end of the constructor,
        // and only then do the fixture's pointers get their values.
        engine.scenes().AddBuiltScene("Level", [this](const BuildScene&, LoadedScene& scene) {
            auto main = std::make_unique<GameObject>("LevelManager");
            main->SetTag("MainGameObject");
            manager = Add<LevelManager>(main.get());
            auto layers = std::make_unique<GameObject>("GameLayers");
            controller = Add<GameLayerController>(layers.get());
            GameObject* layerObject = GameObject::Create("Layer0", layers.get());
            layer = Add<GameLayer>(layerObject);
            controller->layers.emplace_back(layer);
            auto music = std::make_unique<GameObject>("Music");
            auto street = std::make_unique<GameObject>("Street");

            // Markers from an earlier pass: nothing switches these any more.
            Add<SaveFinderGameLayerObject>(GameObject::Create("Old", layerObject));
            Add<SaveFinderGameObject>(GameObject::Create("OldSign", street.get()));
            GameObject* oldSong = GameObject::Create("OldSong", music.get());
            Add<AudioSource>(oldSong);
            Add<SaveFinderMusicObject>(oldSong);

            // Where an object hangs decides its marker kind. Sign is below Street, outside the
            // layers; Sting is below Music; Leaf and Lamp are below Layer0. The three places lead
            // to three different markers in the table of cases.
            sign = GameObject::Create("Sign", street.get());
            sting = GameObject::Create("Sting", music.get());
            Add<AudioSource>(sting);
            leaf = GameObject::Create("Leaf", layerObject);
            lamp = GameObject::Create("Lamp", layerObject);
            auto* lampSprite = Add<SpriteRenderer>(lamp);
            pendulum = GameObject::Create("Pendulum", layerObject);
            speaker = GameObject::Create("Speaker", layerObject);
            auto* speakerSource = Add<AudioSource>(speaker);

            // The door's timeline drives the leaf, the lamp's sprite and the sting; its signal
            // shows the street's sign, pauses the game and plays the speaker.
            GameObject* door = GameObject::Create("Door", layerObject);
            auto* player = Add<TimelinePlayer>(door);
            EXPECT_FALSE(player->timeline.Set("timelines/door.json"));
            player->wrapMode = TimelineWrapMode::None;
            // Bindings are keyed by track name. Leaf and Sting are bound as objects but Lamp
            // through its sprite renderer, so the pass has to go from the component to the object
            // that carries it.
            player->bindings = {{"Leaf", {Handle<Object>(leaf)}}, {"Lamp", {Handle<Object>(lampSprite)}},
                                {"Sting", {Handle<Object>(sting)}}};
            auto* receiver = Add<SignalReceiver>(door);
            // One reaction covers three outcomes: Sign is an object that can be marked, the
            // manager is saved another way, and the speaker's audio source is a kind the pass
            // cannot save.
            SignalReaction reaction{"Open", std::vector<Binding>(3)};
            EXPECT_TRUE(reaction.bindings[0].Bind(sign, "SetActive", BindingArg(true)));
            EXPECT_TRUE(reaction.bindings[1].Bind(manager, "PauseGame"));
            EXPECT_TRUE(reaction.bindings[2].Bind(speakerSource, "Play"));
            // push_back takes a copy, so the three bindings must be filled in before this point.
            receiver->reactions.push_back(reaction);
            // A looping timeline's objects are not marked.
            auto* clock = Add<TimelinePlayer>(GameObject::Create("Clock", layerObject));
            EXPECT_FALSE(clock->timeline.Set("timelines/door.json"));
            clock->wrapMode = TimelineWrapMode::Loop;
            // The clock plays the same file as the door and binds a track in the same way, so the
            // wrap mode is what leaves the pendulum unmarked.
            clock->bindings = {{"Leaf", {Handle<Object>(pendulum)}}};

            smoke = GameObject::Create("Smoke", layerObject);
            Add<DeactivateObject>(smoke);
            // Note and Hidden carry the same hand-placed marker and differ only in being active,
            // which is what the "active ones only" check relies on.
            Add<SaveFinderManuel>(GameObject::Create("Note", layerObject));
            GameObject* hidden = GameObject::Create("Hidden", layerObject);
            Add<SaveFinderManuel>(hidden);
            hidden->SetActive(false);

            // Moving the unique_ptr passes on ownership without moving the object, so the
            // component pointers taken above stay good.
            scene.AddRoot(std::move(main));
            scene.AddRoot(std::move(layers));
            scene.AddRoot(std::move(music));
            scene.AddRoot(std::move(street));
            return GameError();
        });
        // A default GameError converts to false and means success. The scene is complete when this
        // returns, so the tests need no frame before they use the pointers.
        EXPECT_FALSE(engine.scenes().LoadNow("Level", LoadSceneMode::Single));
    }
    // The root is restored before its directory is deleted. remove_all takes an error_code because
    // an exception leaving a destructor would end the test program.
    ~LevelMarkerPass() override
    {
        TimelineAsset::ClearCache();
        ContentRoot::Set(previousRoot);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    std::string root, previousRoot;
    Engine engine;
    LogCapture log;
    LevelManager* manager = nullptr;
    GameLayerController* controller = nullptr;
    GameLayer* layer = nullptr;
    GameObject *sign = nullptr, *sting = nullptr, *leaf = nullptr, *lamp = nullptr, *pendulum = nullptr, *speaker = nullptr,
               *smoke = nullptr;
};

TEST_F(LevelMarkerPass, TakesEveryMarkerOffAndPutsBackWhatTheLayersTimelinesSignalsAndDeactivatorsChange)
{
    // Read once before the pass, as a level save would: the old markers.
    EXPECT_EQ(Names(manager->SaveableOutsideLayer()), (std::vector<std::string>{"OldSign"}));
    EXPECT_EQ(Names(manager->SaveableMusic()), (std::vector<std::string>{"OldSong"}));
    EXPECT_EQ(Names(layer->GetSaveables()), (std::vector<std::string>{"Old"}));

    manager->UpdateSaveObjects();

    struct Case {
        GameObject* object;
        const char* marker;
    };
    // Each row pairs an object with the full text expected from MarkerOf; the empty string means
    // that it carries no marker at all.
    const Case cases[] = {
        {leaf, "SaveFinderGameLayerObject"},  {lamp, "SaveFinderGameLayerObject"}, // bound, or bound by a component
        {sting, "SaveFinderMusicObject"},     {sign, "SaveFinderGameObject"},      // below "Music"; a signal's object
        {smoke, "SaveFinderGameLayerObject"},                                      // carries a DeactivateObject
        {pendulum, ""},                                                            // a looping timeline's
        {speaker, ""},                                                             // a signal target of no saved kind
        {manager->gameObject(), ""},                                               // saved another way
    };
    for (const Case& c : cases) EXPECT_EQ(MarkerOf(c.object), c.marker) << c.object->name();
    // All three lists were read before the pass, so a list kept from that first read would still
    // name OldSign, OldSong or Old here.
    EXPECT_EQ(Names(manager->SaveableOutsideLayer()), (std::vector<std::string>{"Sign"}));
    EXPECT_EQ(Names(manager->SaveableMusic()), (std::vector<std::string>{"Sting"}));
    // The comparison is ordered: the objects driven by the timeline come before Smoke, which is
    // also their order below Layer0.
    EXPECT_EQ(Names(layer->GetSaveables()), (std::vector<std::string>{"Leaf", "Lamp", "Smoke"}));
    EXPECT_EQ(Names(layer->SaveFindersManuelAdded()), (std::vector<std::string>{"Note"})) << "active ones only";

    // Each line is searched for on its own, so the order in the log is not checked, only that
    // every step reported itself.
    for (const char* line : {"Added number savables 0", "Added number savables from GameLayerController 1", "Found music root ",
                             "Destroy Old", "End RemoveAllSaveObjects", "GameLayerControllerMakeGameObjectsSavable",
                             "GameLayer MakeGameObjectsSavable Layer0", "Door MakeGameObjectsSavable",
                             "Binding Type ActivationTrack sourceObject Leaf", "Binding Type ActivationTrack sourceObject null",
                             "Added SaveDataOnGameObject Leaf timeline Door", "Added SaveDataOnGameObject Sign timeline Door",
                             "Is saved another way Type LevelManager methodName PauseGame type LevelManager",
                             "Added SaveDataOnGameObject Smoke", "AddSaveablesOutsideLayer"})
        EXPECT_TRUE(log.Contains(line)) << line;
    // A signal target that cannot be saved has to show up as a warning, since its state would
    // otherwise be missing from the save without notice.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Could not save signal.Speaker methodName Play type AudioSource"));
    EXPECT_FALSE(log.Contains("Clock MakeGameObjectsSavable"));

    // Run again, it changes nothing.
    manager->UpdateSaveObjects();
    // If the second pass put a marker beside the first, MarkerOf would give the kind twice for
    // Leaf and the saveables would list names twice.
    for (const Case& c : cases) EXPECT_EQ(MarkerOf(c.object), c.marker) << c.object->name();
    EXPECT_EQ(Names(layer->GetSaveables()), (std::vector<std::string>{"Leaf", "Lamp", "Smoke"}));
}

} // namespace
